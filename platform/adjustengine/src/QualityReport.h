// QualityReport: the precision and reliability of an adjusted network, from the cofactors of
// the unknowns Q = N⁻¹ on the factor's pattern (SparseInverse).
//
// σ̂0 = √(vᵀPv/r) (1 at r = 0). For an observation i with weight p (1/σ²) and design row a:
// redundancy number rᵢ = 1 − p·a·Q·aᵀ; w-test (Baarda's data snooping, a-priori σ0 = 1)
// w = v/(σ·√r), not tested (0) where r < 0.001; estimated error −v/r (v = adjusted − observed).
// Several components tested together (a record's, a held point's): with y = Pv restricted to
// them and M = P·Qᵥ·P (Qᵥ = Q_l − A·Q·Aᵀ), T = yᵀM⁻¹y / b, which is w² for b = 1, and the
// estimated errors −M⁻¹y. Critical values: w the two-sided normal quantile at the w-test level;
// T χ²(b)/b at the same level (the settings hold no power to tie the levels together as
// Baarda's B-method does); the variance factor χ²(r)/r at its own level. Relative ellipse of
// a line: from the covariance σ̂0²·(Q_to + Q_from − Q_to,from − Q_from,to) of the coordinate
// differences (east, north, up in metres), its semi-axes, the azimuth of the major axis
// (radians from north, in [0, π)) and the σ of the height difference.
// Reference: W. Baarda, A testing procedure for use in geodetic networks (1968); P. J. G.
// Teunissen, Testing Theory (2000), ch. 3–4.
#pragma once

#include <array>
#include <vector>

#include <Eigen/Core>

#include "NetworkAdjustment.h"
#include "SparseInverse.h"
#include "adjustengine/Records.h"

namespace adjustengine {

class QualityReport {
 public:
  QualityReport(const Network& network, const NetworkAdjustment& adjustment);

  struct RecordQuality {
    std::array<double, 3> redundancy{};  // 0 to 1, by component
    std::array<double, 3> w{};
    std::array<double, 3> estimatedError{};  // radians or metres
    std::array<bool, 3> tested{};
    double tTest = 0;
    std::array<double, 4> ellipse{};  // major, minor (m), azimuth (rad), height σ (m)
  };

  double SigmaZero() const { return sigmaZero_; }
  // Cofactors (m²) of a point's east, north and up unknowns; 0 where it has none.
  const Eigen::Matrix3d& PointCofactors(int point) const { return pointCofactors_[point]; }
  const RecordQuality& Record(int record) const { return records_[record]; }
  double MeanRedundancy() const { return meanRedundancy_; }
  double CriticalW() const { return criticalW_; }
  double LargestW() const { return largestW_; }
  double CriticalVarianceFactor() const { return criticalVarianceFactor_; }
  // Rejected components by observation type (1 direction, 2 distance, 3 zenith angle).
  int Rejected(int type) const { return rejected_[type - 1]; }
  // The entry lists, the largest ratio to its critical value first, at most nine each so that
  // a zero entry always ends the list inside its ten places.
  const std::vector<_STATISTICS::Entry>& ObservationEntries() const { return observations_; }
  const std::vector<_STATISTICS::Entry>& ShortPointEntries() const { return shortPoints_; }
  const std::vector<_STATISTICS::Entry>& LongPointEntries() const { return longPoints_; }

  static constexpr std::size_t kListLength = 9;
  static constexpr double kUncontrolled = 0.001;

 private:
  void TestObservations(const NetworkAdjustment& adjustment, const SparseInverse& q);
  void TestHeldPoints(const NetworkAdjustment& adjustment, const SparseInverse& q);
  void RelativeEllipses(const Network& network, const NetworkAdjustment& adjustment,
                        const SparseInverse& q);

  double sigmaZero_ = 1;
  double meanRedundancy_ = 0;
  double criticalW_ = 0;
  double largestW_ = 0;
  double criticalVarianceFactor_ = 0;
  double wTestLevel_ = 0;
  std::array<int, 3> rejected_{};
  std::vector<Eigen::Matrix3d> pointCofactors_;
  std::vector<RecordQuality> records_;
  std::vector<_STATISTICS::Entry> observations_, shortPoints_, longPoints_;
};

}  // namespace adjustengine
