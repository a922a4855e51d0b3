// Quantiles of the normal and χ² distributions for the engine's critical values.
//
// NormalQuantile(p): x with Φ(x) = p, p in (0, 1): Acklam's rational approximation (1.2e-9
// relative) refined by one Halley step on std::erfc, to about 1e-15. ChiSquareQuantile(p, f):
// x with P(f/2, x/2) = p for f ≥ 1 degrees of freedom: the Wilson–Hilferty start refined by
// Newton steps on the regularized incomplete gamma function (series below a + 1, Lentz's
// continued fraction above), to 1e-12 relative.
// References: P. J. Acklam, An algorithm for computing the inverse normal cumulative
// distribution function (2003); W. H. Press et al., Numerical Recipes, 3rd ed. (2007), 6.2.
#pragma once

namespace adjustengine {

double NormalQuantile(double p);
double ChiSquareQuantile(double p, int degreesOfFreedom);
// The regularized lower incomplete gamma function P(a, x), a > 0, x ≥ 0.
double RegularizedGamma(double a, double x);

}  // namespace adjustengine
