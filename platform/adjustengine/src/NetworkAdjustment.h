// NetworkAdjustment: the least-squares adjustment of the network by Gauss–Newton iteration on
// sparse normal equations.
//
// Unknowns: per free point its east, north and up corrections in metres (in the point's own
// horizon; 2-D east and north, 1-D up), per setup with directions its orientation in radians,
// less what the held components and the datum fix. Observations: the components of the
// records (ObservationModel) with weights 1/σ², and, for a held component whose record carries
// M0 and cofactors, its record value observed with covariance M0²·Q. Each iteration solves
// Nx = b by an LDLᵀ factorization in the order of METIS's nested dissection or of minimum
// degree, whichever leaves the less work (FillReducingOrdering; ordering and symbolic factor
// found once, the pattern being the same at every state), so the fill stays near n·log n on a
// network spread over an area and near linear on a band. A pivot below 1e-10 of the larger
// diagonal of its point's east and north (its own diagonal for a height or an orientation) is a
// datum defect or a point without enough observations; the unknown named is then found from the
// cofactors, so that it does not depend on the order of elimination. Once the largest correction
// falls below 0.1 the steps reuse the last factor; iterations stop when it falls below 1e-7
// (metres, radians), or below 1e-6 of every unknown's standard deviation, at most 30; the normal
// equations are then factored once more at the adjusted state for the cofactors.
//
// Reference: P. J. G. Teunissen, Adjustment Theory (2003), ch. 4 (Gauss–Newton).
#pragma once

#include <array>
#include <string>
#include <vector>

#include <Eigen/Core>
#include <Eigen/SparseCholesky>

#include "Network.h"
#include "ObservationModel.h"
#include "SparseInverse.h"

namespace adjustengine {

// A held component observed with a covariance: the point's east/north (2-D, 3-D) and up (1-D,
// 3-D) record values, those of `axes` taking part.
struct HeldObservation {
  int point = 0;
  std::vector<int> axes;     // 0 east, 1 north, 2 up
  Eigen::MatrixXd weight;    // (M0²·Q)⁻¹ over `axes`, 1/m²
  Eigen::VectorXd residual;  // adjusted − record, metres
};

class NetworkAdjustment {
 public:
  NetworkAdjustment(const Network& network, const Datum& datum, NetworkState provisional);

  // Throws EngineError when a height no chain of height differences reaches, or slope
  // distances alone reach it along lines level there, the iterations do not converge or a pivot
  // vanishes, naming the unknown's point or setup (the one of the largest last correction where
  // the iterations do not converge).
  void Run();

  const NetworkState& State() const { return state_; }
  const Unknowns& UnknownIndexes() const { return unknowns_; }
  // At the adjusted state; an equation's misclosure is then its residual v (adjusted − observed).
  const std::vector<Equation>& Equations() const { return equations_; }
  const std::vector<HeldObservation>& HeldObservations() const { return held_; }
  int ObservedComponents() const;
  double WeightedSquareSum() const;  // vᵀPv
  double LargestCorrection() const { return largestCorrection_; }
  const std::vector<std::string>& Log() const { return log_; }
  // The normal matrix at the adjusted state (lower triangle) and its factor.
  const Eigen::SparseMatrix<double>& NormalMatrix() const { return normal_; }
  const SparseInverse::Factor& Factorization() const { return factor_; }

  static constexpr int kMaxIterations = 30;
  static constexpr double kConvergence = 1e-7;  // metres, radians
  // Or: the correction below this many of every unknown's a-priori standard deviation, √(xᵀNx).
  // An ill-conditioned network (a height weakly tied over lines of 100 km) cannot reach the
  // absolute limit: rounding alone moves such a height by more at every step.
  static constexpr double kRelativeConvergence = 1e-6;
  // A height that slope distances alone tie, with no zenith angle, is determined only where it
  // lies at least its standard deviation from the height at which their lines run level:
  // nearer, the distances' slope turns within it and the linear model, and the standard
  // deviation it gives, no longer hold.
  static constexpr double kTurnSigmas = 1;
  static constexpr double kReuseFactor = 0.1;  // corrections below it keep the factor
  static constexpr double kSingular = 1e-10;   // pivot limit, relative to its scale
  static constexpr double kShift = 1e-12;      // diagonal shift when judging cofactors

 private:
  // Unknowns whose every pair stands in the normal matrix's pattern (those of a record, those
  // of a held point), with where each pair's sum lies among the matrix's values.
  struct PatternBlock {
    std::array<int, 7> unknown{};
    int count = 0;
    std::array<int, 28> place{};  // pair (a, b), b <= a, at a·(a+1)/2 + b

    void Add(int index) {
      if (index >= 0) unknown[count++] = index;
    }
    int Local(int index) const;
    int Place(int a, int b) const { return a >= b ? place[a * (a + 1) / 2 + b] : Place(b, a); }
  };

  void Linearize();
  // Heights are judged by the records that reach them, not by a pivot's size: a height is
  // determined when a chain of records that tie heights (a zenith angle, a slope distance, a
  // 1-D height difference) joins its point to a held height. Directions alone never do,
  // however the rounding of the normals falls on long lines; a point that its ties reach but
  // do not fix (one slope distance) is left to the pivot test. Throws EngineError naming the
  // first point, in input order, of an undetermined height.
  void CheckHeightsReached() const;
  // After convergence: a height that slope distances alone tie (S² = horizontal² + Δh²) fits
  // them as well mirrored about the height at which their lines run level at the point; where
  // it lies within its standard deviation of that height (kTurnSigmas), the distances cannot
  // tell the two apart and the linear model does not hold over its standard deviation: it is
  // undetermined, whichever way the errors fall (the iterations might settle on either).
  // Throws EngineError naming the first such point, in input order.
  void CheckHeightsUnambiguous();
  // By point: whether a zenith angle ties its height.
  std::vector<bool> TiedByAngle() const;
  // Whether `unknown` is a height that no zenith angle ties and no observation of it holds: slope
  // distances alone reach it.
  bool HeightTiedByDistancesAlone(int unknown) const;
  // Notes in the log how many setups joined records that the caller gave no setup number.
  void LogJoinedSetups();
  // Lays out the normal matrix's pattern, the blocks' places in it, the ordering and the
  // symbolic factor: all stand on the records alone.
  void AnalyzePattern();
  // Builds and factors the normal equations at the state; gives their right-hand side.
  Eigen::VectorXd Factorize();
  Eigen::VectorXd RightHandSide() const;  // −AᵀPw at the state
  // Per unknown the scale its pivot is measured against.
  Eigen::VectorXd PivotScales() const;
  // After a vanishing pivot: the undetermined unknown to name, whatever the elimination order.
  int FirstUndetermined(const Eigen::VectorXd& scale);
  void Update(const Eigen::VectorXd& correction);
  std::string UnknownName(int unknown) const;

  const Network& network_;
  Unknowns unknowns_;
  ObservationModel model_;
  NetworkState state_;
  std::vector<Equation> equations_;
  std::vector<HeldObservation> held_;
  Eigen::SparseMatrix<double> normal_;
  SparseInverse::Factor factor_;
  bool analyzed_ = false;  // factor_ holds the ordering and symbolic factor of normal_
  std::vector<PatternBlock> recordBlocks_;  // per observation record
  std::vector<PatternBlock> heldBlocks_;    // per held observation, its axes in order
  double largestCorrection_ = 0;
  std::vector<std::string> log_;
};

}  // namespace adjustengine
