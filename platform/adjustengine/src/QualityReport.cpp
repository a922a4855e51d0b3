/*
 * Turns a finished adjustment into its precision and reliability figures. The constructor does all
 * the work: it sets the global figures and critical values first, because the later tests compare
 * against them, then inverts the factorization on its pattern and hands that inverse to three
 * steps. These test the observations, test the held points and derive a relative ellipse for the
 * line of each observation. Both test steps share the pooled test of several components and
 * collect rejected ones in lists that are sorted and cut once complete. With no unknowns the steps
 * are skipped and their results stay zero.
 */
#include "QualityReport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <Eigen/Dense>

#include "Distributions.h"

namespace adjustengine {
namespace {

// a·Q·bᵀ over the terms of two equations.
double Cofactor(const SparseInverse& q, const Equation& a, const Equation& b) {
  // Only the cofactors between unknowns that occur in the two equations are read, so the full
  // inverse is never needed. With the same equation twice this is the variance factor of its
  // adjusted value.
  double sum = 0;
  for (int s = 0; s < a.terms; ++s) {
    for (int t = 0; t < b.terms; ++t) {
      sum += a.coefficient[s] * b.coefficient[t] * q(a.unknown[s], b.unknown[t]);
    }
  }
  return sum;
}

// Cofactors among a set of unknown indexes (-1: none, cofactor 0).
Eigen::MatrixXd Block(const SparseInverse* q, const std::vector<int>& unknowns) {
  // Rows and columns of an index -1 stay zero, so a coordinate without an unknown adds no
  // variance; the index must be checked before it reaches the lookup.
  std::size_t n = unknowns.size();
  Eigen::MatrixXd block = Eigen::MatrixXd::Zero(n, n);
  if (q == nullptr) return block;
  for (std::size_t a = 0; a < n; ++a) {
    for (std::size_t b = 0; b < n; ++b) {
      if (unknowns[a] >= 0 && unknowns[b] >= 0) block(a, b) = (*q)(unknowns[a], unknowns[b]);
    }
  }
  return block;
}

struct MultipleTest {
  double t = 0;
  Eigen::VectorXd estimatedErrors;
};

// T = yᵀM⁻¹y / b and the estimated errors −M⁻¹y, y = Pv, M = P·Qᵥ·P. M is scaled to a unit
// diagonal first (S·M·S, S = diag(1/√M_ii): T is unchanged), so that directions and distances
// compare; directions in which it all but vanishes are uncontrolled and left out (a
// pseudo-inverse), as a single component with r < 0.001 is.
MultipleTest TestTogether(const Eigen::VectorXd& y, const Eigen::MatrixXd& m) {
  MultipleTest result;
  result.estimatedErrors = Eigen::VectorXd::Zero(y.size());
  // A diagonal element that is not positive has no inverse root to scale by, so the result stays T
  // = 0 with zero errors.
  if ((m.diagonal().array() <= 0).any()) return result;
  Eigen::VectorXd scale = m.diagonal().cwiseSqrt().cwiseInverse();
  Eigen::MatrixXd scaled = scale.asDiagonal() * m * scale.asDiagonal();
  Eigen::VectorXd scaledY = scale.cwiseProduct(y);
  Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(scaled);
  const Eigen::VectorXd& values = eigen.eigenvalues();
  for (Eigen::Index i = 0; i < values.size(); ++i) {
    // The negated comparison also skips a NaN eigenvalue. Two fully correlated components scale to
    // [[1, 1], [1, 1]] with eigenvalues 0 and 2: only the 2 is used, and the 0 is never divided
    // by.
    if (!(values(i) > QualityReport::kUncontrolled)) continue;
    double projection = eigen.eigenvectors().col(i).dot(scaledY);
    result.t += projection * projection / values(i);
    result.estimatedErrors -= eigen.eigenvectors().col(i) * (projection / values(i));
  }
  // M⁻¹y = S·(S·M·S)⁻¹·S·y, so the scale applied to y is applied once more to bring the errors
  // back to the caller's units.
  result.estimatedErrors = scale.cwiseProduct(result.estimatedErrors);
  result.t /= double(y.size());
  return result;
}

void Keep(std::vector<_STATISTICS::Entry>& list) {
  // Element 1 is the ratio to the critical value in w and T entries alike. Sorting before the cut
  // keeps the largest, and equal ratios stay in input order.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.values[1] > b.values[1]; });
  if (list.size() > QualityReport::kListLength) list.resize(QualityReport::kListLength);
}

}  // namespace

QualityReport::QualityReport(const Network& network, const NetworkAdjustment& adjustment) {
  int unknowns = adjustment.UnknownIndexes().count;
  int components = adjustment.ObservedComponents();
  int redundancy = components - unknowns;
  if (redundancy > 0) sigmaZero_ = std::sqrt(adjustment.WeightedSquareSum() / redundancy);
  meanRedundancy_ = components > 0 ? double(redundancy) / components : 0.0;
  wTestLevel_ = network.settings.wTestLevel;
  // The level is split over both tails: 0.001 takes the quantile at 0.9995, about 3.29.
  criticalW_ = NormalQuantile(1 - wTestLevel_ / 2);
  if (redundancy > 0) {
    criticalVarianceFactor_ =
        ChiSquareQuantile(1 - network.settings.varianceTestLevel, redundancy) / redundancy;
  }
  // Sized before the early return, so that the accessors find a zero element for every record and
  // point even when nothing was estimated.
  records_.resize(network.observations.size());
  pointCofactors_.assign(network.stations.size(), Eigen::Matrix3d::Zero());
  if (unknowns == 0) return;

  SparseInverse q(adjustment.Factorization());
  for (std::size_t p = 0; p < network.stations.size(); ++p) {
    const auto& index = adjustment.UnknownIndexes().point[p];
    pointCofactors_[p] = Block(&q, {index[0], index[1], index[2]});
  }
  TestObservations(adjustment, q);
  TestHeldPoints(adjustment, q);
  RelativeEllipses(network, adjustment, q);
}

void QualityReport::TestObservations(const NetworkAdjustment& adjustment, const SparseInverse& q) {
  const std::vector<Equation>& equations = adjustment.Equations();
  // Relies on the equations of one record standing next to each other; a record split into two
  // runs would have its T overwritten by the second.
  for (std::size_t begin = 0; begin < equations.size();) {
    std::size_t end = begin;
    while (end < equations.size() && equations[end].record == equations[begin].record) ++end;
    int record = equations[begin].record;
    RecordQuality& quality = records_[record];
    std::vector<std::size_t> tested;
    for (std::size_t i = begin; i < end; ++i) {
      const Equation& eq = equations[i];
      double r = 1 - eq.weight * Cofactor(q, eq, eq);
      quality.redundancy[eq.component] = r;
      // The redundancy number is kept, but w and the estimated error stay 0, since dividing by an
      // r near zero, or slightly negative from rounding, would give meaningless values.
      if (r < kUncontrolled) continue;
      double v = eq.misclosure;
      // Misclosure and weight are both in the equation's own unit, so w needs no conversion. With
      // v = 0.004, weight 250000 and r = 0.64, w = 2 / 0.8 = 2.5, and the estimated error is
      // −0.00625 at toComponent 1.
      double w = v * std::sqrt(eq.weight) / std::sqrt(r);
      quality.w[eq.component] = w;
      quality.tested[eq.component] = true;
      quality.estimatedError[eq.component] = -v * eq.toComponent / r;
      tested.push_back(i);
      largestW_ = std::max(largestW_, std::abs(w));
      if (std::abs(w) > criticalW_) {
        ++rejected_[eq.component];
        _STATISTICS::Entry entry;
        // Number and kind count from 1 here, which keeps a real entry distinct from the zero entry
        // that ends a list.
        entry.number = uint32_t(record + 1);
        entry.kind = eq.component + 1;
        entry.values[0] = w;
        entry.values[1] = std::abs(w) / criticalW_;
        entry.values[2] = quality.estimatedError[eq.component];
        observations_.push_back(entry);
      }
    }
    // The record's controlled components tested together.
    std::size_t b = tested.size();
    Eigen::VectorXd y(b);
    Eigen::MatrixXd m(b, b);
    for (std::size_t i = 0; i < b; ++i) {
      const Equation& ei = equations[tested[i]];
      y(i) = ei.weight * ei.misclosure;
      for (std::size_t j = 0; j < b; ++j) {
        const Equation& ej = equations[tested[j]];
        // The components of a record are weighted independently, so P appears on the diagonal
        // only. For a single component M = p·r, which makes T equal to w².
        m(i, j) = (i == j ? ei.weight : 0.0) - ei.weight * ej.weight * Cofactor(q, ei, ej);
      }
    }
    if (b > 0) quality.tTest = TestTogether(y, m).t;
    begin = end;
  }
  // The rejection counts were taken before this cut, so they can exceed the length of the list.
  Keep(observations_);
}

void QualityReport::TestHeldPoints(const NetworkAdjustment& adjustment, const SparseInverse& q) {
  static const int kKind[3] = {1, 0, 2};  // east: Easting 1, north: Northing 0, up: height 2
  for (const HeldObservation& held : adjustment.HeldObservations()) {
    const auto& index = adjustment.UnknownIndexes().point[held.point];
    std::vector<int> unknowns;
    for (int axis : held.axes) unknowns.push_back(index[axis]);
    Eigen::MatrixXd covariance = held.weight.inverse();
    // A held coordinate is observed directly as its unknown, so A·Q·Aᵀ is just the block of Q. The
    // unknowns follow the order of held.axes, which the weight matrix and residual must share.
    Eigen::MatrixXd qv = covariance - Block(&q, unknowns);
    Eigen::MatrixXd m = held.weight * qv * held.weight;
    Eigen::VectorXd y = held.weight * held.residual;
    uint32_t station = uint32_t(held.point + 1);
    for (std::size_t a = 0; a < held.axes.size(); ++a) {
      double r = qv(a, a) / covariance(a, a);
      if (r < kUncontrolled || m(a, a) <= 0) continue;
      // Taken from y and M because the weight matrix may couple the axes; with a diagonal weight
      // it reduces to v/(σ·√r).
      double w = y(a) / std::sqrt(m(a, a));
      if (std::abs(w) <= criticalW_) continue;
      _STATISTICS::Entry entry;
      entry.number = station;
      entry.kind = kKind[held.axes[a]];
      entry.values[0] = w;
      entry.values[1] = std::abs(w) / criticalW_;
      entry.values[2] = -held.residual(a) / r;
      shortPoints_.push_back(entry);
    }
    if (held.axes.size() < 2) continue;  // a height alone has its short entry
    MultipleTest together = TestTogether(y, m);
    int b = int(held.axes.size());
    // For level 0.001 and two axes this is 13.82 / 2 = 6.91.
    double critical = ChiSquareQuantile(1 - wTestLevel_, b) / b;
    if (together.t <= critical) continue;
    _STATISTICS::Entry entry;
    entry.number = station;
    entry.kind = b == 3 ? 3 : 2;
    entry.values[0] = together.t;
    entry.values[1] = together.t / critical;
    // Northing, Easting, then height.
    entry.values[2] = together.estimatedErrors(1);
    entry.values[3] = together.estimatedErrors(0);
    if (b == 3) entry.values[4] = together.estimatedErrors(2);
    longPoints_.push_back(entry);
  }
  Keep(shortPoints_);
  Keep(longPoints_);
}

void QualityReport::RelativeEllipses(const Network& network, const NetworkAdjustment& adjustment,
                                     const SparseInverse& q) {
  const auto& points = adjustment.UnknownIndexes().point;
  for (std::size_t k = 0; k < network.observations.size(); ++k) {
    const ObservationInput& o = network.observations[k];
    std::vector<int> unknowns;
    for (int axis = 0; axis < 3; ++axis) unknowns.push_back(points[o.to][axis]);
    for (int axis = 0; axis < 3; ++axis) unknowns.push_back(points[o.from][axis]);
    Eigen::MatrixXd block = Block(&q, unknowns);
    // Differences to − from: D = [I, −I].
    Eigen::Matrix3d difference = block.topLeftCorner<3, 3>() + block.bottomRightCorner<3, 3>() -
                                 block.topRightCorner<3, 3>() - block.bottomLeftCorner<3, 3>();
    // Scaled by the estimated variance factor, unlike the tests, which use the a-priori one.
    difference *= sigmaZero_ * sigmaZero_;
    double ee = difference(0, 0), nn = difference(1, 1), en = difference(0, 1);
    // The semi-axes are the roots of the eigenvalues mean ± radius. With ee = 4, nn = 1 and en = 0
    // they are 2 and 1, and the azimuth is atan2(0, −3) / 2 = π/2, due east. Rounding can push the
    // smaller eigenvalue below zero, hence the clamp before its root.
    double mean = (ee + nn) / 2, radius = std::hypot((nn - ee) / 2, en);
    double azimuth = 0.5 * std::atan2(2 * en, nn - ee);
    if (azimuth < 0) azimuth += std::numbers::pi;
    records_[k].ellipse = {std::sqrt(mean + radius), std::sqrt(std::max(mean - radius, 0.0)),
                           azimuth, std::sqrt(std::max(difference(2, 2), 0.0))};
  }
}

}  // namespace adjustengine
