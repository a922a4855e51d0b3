// Least-squares helpers shared by the station adjustments.
#include "survey/solver/NormalEquations.h"

#include <cmath>

namespace survey::StationSolver {

namespace {
// A direction equation has its own sigma at index k. For the other kinds the array goes unread, so
// callers may pass an unused one.
double SigmaOf(int k, double sigma, const EquationValues& sigmas, ObservationKind kind) {
  return kind == ObservationKind::kDirection ? sigmas[k] : sigma;
}
}  // namespace

// In robust mode a misclosure of at least one sigma gets the weight 1/l², so its share w·l² of the
// square sum is held at 1. With s = 0.01 and l = 0.02 the weight is 2500 instead of 10000. At |l|
// = s both formulas agree, so the weight does not jump there. The sigma must not be zero, as it is
// a divisor.
void ComputeWeights(int count, bool robust, EquationValues& weights, double sigma,
                    const EquationValues& sigmas, const EquationValues& misclosures,
                    ObservationKind kind) {
  for (int k = 0; k < count; ++k) {
    const double s = SigmaOf(k, sigma, sigmas, kind);
    const double l = misclosures[k];
    weights[k] = robust && std::fabs(l) >= s ? 1.0 / (l * l) : 1.0 / (s * s);
  }
}

// Adds to what normals and rightSide already hold, so equations of several kinds can be summed in
// turn. The caller must clear both before the first call of a pass.
void AccumulateNormals(int count, const DesignRows& design, const EquationValues& weights,
                       const EquationValues& misclosures, Matrix4& normals, Vector4& rightSide) {
  for (int k = 0; k < count; ++k) {
    for (int i = 0; i < 4; ++i) {
      const double weighted = weights[k] * design[k][i];
      for (int j = 0; j < 4; ++j) normals[j][i] += design[k][j] * weighted;
      rightSide[i] += weighted * misclosures[k];
    }
  }
}

// Turns equation k into "1 · increment = 0", which holds unknown k at its present value. The unit
// diagonal keeps the matrix invertible. Equations accumulated afterwards would undo this.
void FixUnknown(int k, Vector4& rightSide, Matrix4& normals) {
  for (int i = 0; i < 4; ++i) {
    normals[k][i] = 0.0;
    normals[i][k] = 0.0;
  }
  normals[k][k] = 1.0;
  rightSide[k] = 0.0;
}

// Replaces normals by its inverse and returns 0. A nonzero return means a pivot was too small;
// normals is then unchanged, because the result is written back only at the very end. Only the
// diagonal and the lower triangle are read, so the matrix must be symmetric.
int CholeskyInverse4(Matrix4& normals) {
  double determinant = normals[0][0];
  if (determinant < 1e-12) return 1;
  Matrix4 factor{};  // L, lower triangular
  factor[0][0] = std::sqrt(normals[0][0]);
  for (int i = 1; i < 4; ++i) factor[i][0] = normals[i][0] / factor[0][0];
  for (int i = 1; i < 4; ++i) {
    double diagonal = normals[i][i];
    for (int j = 0; j < i; ++j) diagonal -= factor[i][j] * factor[i][j];
    determinant *= diagonal;
    // The running product of the pivots is the determinant of the leading block. Testing before
    // the square root keeps a negative or vanishing pivot out of the root and out of the divisions
    // below.
    if (diagonal < 1e-12 || std::fabs(determinant) < 1e-12) return i;
    factor[i][i] = std::sqrt(diagonal);
    for (int k = i + 1; k < 4; ++k) {
      double sum = normals[k][i];
      for (int j = 0; j < i; ++j) sum -= factor[k][j] * factor[i][j];
      factor[k][i] = sum / factor[i][i];
    }
  }
  // M = L^-1 by forward substitution, then N^-1 = M'M.
  Matrix4 inverse{};
  for (int i = 0; i < 4; ++i) inverse[i][i] = 1.0 / factor[i][i];
  for (int i = 0; i < 4; ++i) {
    for (int k = i + 1; k < 4; ++k) {
      double sum = 0.0;
      for (int j = i; j < k; ++j) sum += factor[k][j] * inverse[j][i];
      // inverse[k][k] already holds 1 / factor[k][k], so multiplying by it is the division of the
      // substitution. k must ascend, since the sum uses the column's earlier rows.
      inverse[k][i] = -sum * inverse[k][k];
    }
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += inverse[k][i] * inverse[k][j];
      normals[i][j] = sum;
    }
  }
  return 0;
}

void SolveIncrement(Vector4& increment, const Vector4& rightSide, const Matrix4& inverse) {
  for (int i = 0; i < 4; ++i) {
    increment[i] = 0.0;
    for (int j = 0; j < 4; ++j) increment[i] += inverse[i][j] * rightSide[j];
  }
}

// The comparisons are strict, so a scaleLimit of 0.0 still passes when the fourth increment is
// exactly zero, as in the height adjustment.
bool NotConverged(const Vector4& increment, double scaleLimit) {
  return std::fabs(increment[0]) > 0.0005 || std::fabs(increment[1]) > 0.0005 ||
         std::fabs(increment[2]) > 0.00001 || std::fabs(increment[3]) > scaleLimit;
}

// Adds to counter without clearing it, so the caller sets it to zero first. Directions are held to
// three times their own sigma, other kinds to the fixed limit.
void CountRejected(int count, const EquationValues& misclosures, double limit, int& counter,
                   const EquationValues& sigmas, ObservationKind kind) {
  for (int k = 0; k < count; ++k) {
    const double bound = kind == ObservationKind::kDirection ? 3.0 * sigmas[k] : limit;
    if (std::fabs(misclosures[k]) > bound) ++counter;
  }
}

void WeightedSquareSum(double& sum, int count, const EquationValues& weights, double plainWeight,
                       const EquationValues& misclosures, bool useWeights,
                       const EquationValues& sigmas, ObservationKind kind) {
  for (int k = 0; k < count; ++k) {
    const double l = misclosures[k];
    if (useWeights) {
      sum += weights[k] * l * l;
    } else {
      const double w =
          kind == ObservationKind::kDirection ? 1.0 / (sigmas[k] * sigmas[k]) : plainWeight;
      sum += l * l * w;
    }
  }
}

// misclosures is packed, one entry per equation, while computed has one entry per tie point. Both
// must come from the same pass, or k would pair residuals with the wrong points.
void ExpandResiduals(SolverResidual* residuals, const EquationValues& computed, int n,
                     const EquationValues& misclosures) {
  int k = 0;
  for (int i = 0; i < n; ++i)
    residuals[i].residual = IsUndefined(computed[i]) ? kUndefined : misclosures[k++];
}

// The index here runs over tie points and not over packed equations, so pointSigmas must be
// ordered by tie point. An undefined residual is never flagged, and its old flag is cleared.
int FlagOutliers(SolverResidual* residuals, double sigma, int n, const EquationValues& pointSigmas,
                 ObservationKind kind) {
  int flagged = 0;
  for (int i = 0; i < n; ++i) {
    const double bound = 2.0 * SigmaOf(i, sigma, pointSigmas, kind);
    const bool outlier =
        !IsUndefined(residuals[i].residual) && std::fabs(residuals[i].residual) > bound;
    residuals[i].outlier = outlier ? 1 : 0;
    if (outlier) ++flagged;
  }
  return flagged;
}

}  // namespace survey::StationSolver
