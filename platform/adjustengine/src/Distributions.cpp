/*
 * Computes critical values without shared state or argument checks. ChiSquareQuantile takes its
 * start from NormalQuantile and then inverts RegularizedGamma numerically, so the accuracy of its
 * result rests on RegularizedGamma while NormalQuantile only affects how many steps it needs.
 */
#include "Distributions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace adjustengine {

double NormalQuantile(double p) {
  static const double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                             1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
  static const double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                             6.680131188771972e+01, -1.328068155288572e+01};
  static const double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                             -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
  static const double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                             3.754408661907416e+00};
  double x;
  // The central fit holds only between the two tail limits; p = 0.01 gives q ≈ 3.035 here and x ≈
  // -2.326.
  if (p < 0.02425) {
    double q = std::sqrt(-2 * std::log(p));
    x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
        ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
  } else if (p > 1 - 0.02425) {
    double q = std::sqrt(-2 * std::log(1 - p));
    // By symmetry the lower tail's formula with its sign turned: p = 0.99 gives ≈ +2.326.
    x = -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
        ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
  } else {
    double q = p - 0.5, r = q * q;
    x = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
        (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
  }
  // Halley's step: e = Φ(x) − p.
  double e = 0.5 * std::erfc(-x / std::numbers::sqrt2) - p;
  // e divided by the normal density at x, which is the plain Newton step.
  double u = e * std::sqrt(2 * std::numbers::pi) * std::exp(x * x / 2);
  return x - u / (1 + x * u / 2);
}

double RegularizedGamma(double a, double x) {
  if (x <= 0) return 0;
  double logPrefix = a * std::log(x) - x - std::lgamma(a);
  // Below a + 1 the factor x / (a + n) is under 1 from n = 1 on, so the terms shrink at once.
  if (x < a + 1) {
    double term = 1 / a, sum = term;
    for (int n = 1; n < 1000 && std::abs(term) > 1e-16 * std::abs(sum); ++n) {
      term *= x / (a + n);
      sum += term;
    }
    return sum * std::exp(logPrefix);
  }
  // Q(a, x) by the continued fraction (modified Lentz).
  const double tiny = 1e-300;
  double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
  for (int i = 1; i < 1000; ++i) {
    double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    if (std::abs(d) < tiny) d = tiny;
    c = b + an / c;
    if (std::abs(c) < tiny) c = tiny;
    d = 1 / d;
    double step = d * c;
    h *= step;
    if (std::abs(step - 1) < 1e-16) break;
  }
  // The fraction yields the upper tail, hence the complement.
  return 1 - std::exp(logPrefix) * h;
}

double ChiSquareQuantile(double p, int f) {
  double a = f / 2.0;
  double z = NormalQuantile(p), k = 2.0 / (9 * f);
  // The cube can turn negative, as for p = 0.01, f = 1 (about -0.03), and the logarithm below
  // needs x > 0.
  double x = std::max(f * std::pow(1 - k + z * std::sqrt(k), 3), 1e-3);
  for (int i = 0; i < 50; ++i) {
    // Density of χ²(f) at x.
    double density = std::exp((a - 1) * std::log(x / 2) - x / 2 - std::lgamma(a)) / 2;
    double step = (RegularizedGamma(a, x / 2) - p) / density;
    // Falling to no less than a tenth per step keeps x positive when Newton overshoots.
    double next = std::max(x - step, x / 10);
    bool done = std::abs(next - x) < 1e-12 * x;
    x = next;
    if (done) break;
  }
  return x;
}

}  // namespace adjustengine
