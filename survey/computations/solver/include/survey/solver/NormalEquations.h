// The least-squares helpers that the free station and the station height adjustments share:
// weights, normal equations of at most four unknowns, their Cholesky inverse, and the
// bookkeeping of misclosures, residuals and outliers.
//
// Model: for one kind of observation (directions, or distances and height differences) the k-th
// equation has a design row A_k (four columns: Easting, Northing, orientation, scale), a
// misclosure l_k (observed minus computed) and an a-priori standard deviation: one sigma for the
// kind, or for directions a sigma_k of the equation's own tie point. Normals N = sum A'pA and
// b = sum A'pl; the increment is dx = N^-1 b (Gauss-Newton). Robust mode reweights an equation
// whose misclosure exceeds its sigma with 1/l^2 (iteratively reweighted least squares).
// Reference: Ghilani and Wolf, "Adjustment Computations", chapters on nonlinear least squares.
#pragma once

#include <array>
#include <cstdint>

#include "survey/solver/SolverRecords.h"

namespace survey::StationSolver {

using Vector4 = std::array<double, 4>;
using Matrix4 = std::array<Vector4, 4>;  // row-major
using DesignRows = std::array<Vector4, kMaxTiePoints>;
using EquationValues = std::array<double, kMaxTiePoints>;

enum class ObservationKind {
  kDirection,  // per-equation sigmas
  kDistance,   // one sigma; also the kind of height differences
};

// Weights of `count` equations: 1/sigma^2 (sigmas[k] for directions, `sigma` otherwise); in robust
// mode 1/l^2 instead where |l| is not below that sigma.
void ComputeWeights(int count, bool robust, EquationValues& weights, double sigma,
                    const EquationValues& sigmas, const EquationValues& misclosures,
                    ObservationKind kind);

// Adds the `count` equations to the normals: N += A'pA, b += A'pl.
void AccumulateNormals(int count, const DesignRows& design, const EquationValues& weights,
                       const EquationValues& misclosures, Matrix4& normals, Vector4& rightSide);

// Takes unknown k out of the system: its row and column become 0, its diagonal 1, b[k] 0.
void FixUnknown(int k, Vector4& rightSide, Matrix4& normals);

// Inverts the symmetric positive definite `normals` in place by a Cholesky factorisation. 0 on
// success; non-zero (the column where it failed; 1 also for the first) when a pivot or the
// running determinant falls below 1e-12, leaving `normals` unchanged.
int CholeskyInverse4(Matrix4& normals);

// dx = Q b.
void SolveIncrement(Vector4& increment, const Vector4& rightSide, const Matrix4& inverse);

// Whether the step is still large: 0.0005 m in the position, 1e-5 rad in the orientation,
// `scaleLimit` in the scale.
bool NotConverged(const Vector4& increment, double scaleLimit);

// Adds to `counter` the number of misclosures with |l| > limit, the limit being 3*sigmas[k] for
// directions and `limit` otherwise.
void CountRejected(int count, const EquationValues& misclosures, double limit, int& counter,
                   const EquationValues& sigmas, ObservationKind kind);

// sum += sum of p*l^2 with the weights, or else of l^2*w with w = 1/sigmas[k]^2 for directions
// and `plainWeight` otherwise.
void WeightedSquareSum(double& sum, int count, const EquationValues& weights, double plainWeight,
                       const EquationValues& misclosures, bool useWeights,
                       const EquationValues& sigmas, ObservationKind kind);

// Writes the misclosures of the equations into the residual table by tie point: kUndefined where
// the tie point's computed value is undefined (it has no equation), else its equation's value.
// The outlier flags are left alone.
void ExpandResiduals(SolverResidual* residuals, const EquationValues& computed, int n,
                     const EquationValues& misclosures);

// Flags the defined residuals with |v| > 2*sigma (the tie point's own sigma for directions) and
// clears the other flags. Answers the number flagged.
int FlagOutliers(SolverResidual* residuals, double sigma, int n, const EquationValues& pointSigmas,
                 ObservationKind kind);

}  // namespace survey::StationSolver
