// Notation: A the design matrix (rows: Equation coefficients), P the weights, w the
// misclosures (computed − observed); each iteration solves AᵀPA x = −AᵀPw and moves the state
// by x. Held observations add their weight blocks the same way with w = adjusted − record.
#include "NetworkAdjustment.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <Eigen/LU>

#include "EngineError.h"

namespace adjustengine {

NetworkAdjustment::NetworkAdjustment(const Network& network, const Datum& datum,
                                     NetworkState provisional)
    : network_(network),
      unknowns_(network, datum),
      model_(network, unknowns_, provisional),
      state_(std::move(provisional)) {}

void NetworkAdjustment::Run() {
  LogJoinedSetups();
  CheckHeightsReached();
  Linearize();
  bool refactor = true;
  for (int iteration = 1; unknowns_.count > 0; ++iteration) {
    const Eigen::VectorXd rhs = refactor ? Factorize() : RightHandSide();
    Eigen::VectorXd correction = factor_.solve(rhs);
    Eigen::Index largest = 0;
    largestCorrection_ = correction.cwiseAbs().maxCoeff(&largest);
    // The correction's length in standard deviations, √(xᵀNx): no unknown moves by more than
    // this many of its own a-priori standard deviations.
    const double inSigmas = std::sqrt(std::max(0.0, correction.dot(rhs)));
    Update(correction);
    Linearize();
    log_.push_back(
        fmt::format("Iteration {}: largest correction {:.6g}", iteration, largestCorrection_));
    if (largestCorrection_ < kConvergence || inSigmas < kRelativeConvergence) {
      Factorize();
      break;
    }
    if (iteration == kMaxIterations) {
      // A height that slope distances alone tie keeps moving where they run level at it: it is
      // undetermined, and said so, as after convergence.
      if (HeightTiedByDistancesAlone(int(largest)))
        throw EngineError(fmt::format(
            "The adjustment cannot determine {}: the slope distances that reach it run nearly "
            "level there, so that no height fits them (its corrections do not settle within {} "
            "iterations).",
            UnknownName(int(largest)), kMaxIterations));
      throw EngineError(
          fmt::format("The adjustment cannot determine {}: its corrections do not settle within {} "
                      "iterations (the last {:.6g}).",
                      UnknownName(int(largest)), kMaxIterations, largestCorrection_));
    }
    // Near the solution the normal matrix hardly moves from one state to the next: the steps
    // solve with the factor at hand (each shrinking the correction by about the relative
    // change of the geometry) and the last one is factored afresh for the cofactors.
    refactor = largestCorrection_ >= kReuseFactor;
  }
  CheckHeightsUnambiguous();
}

void NetworkAdjustment::CheckHeightsReached() const {
  if (!network_.HasHeights()) return;
  const std::size_t points = network_.stations.size();
  std::vector<std::vector<int>> joined(points);
  for (const ObservationInput& o : network_.observations) {
    const std::vector<Component> used = model_.UsedComponents(o);
    if (std::all_of(used.begin(), used.end(), [](Component c) { return c == kDirection; }))
      continue;
    joined[o.from].push_back(o.to);
    joined[o.to].push_back(o.from);
  }
  std::vector<bool> reached(points, false);
  std::vector<int> open;
  for (std::size_t p = 0; p < points; ++p) {
    if (unknowns_.point[p][2] < 0 || network_.stations[p].heightObserved) {
      reached[p] = true;
      open.push_back(int(p));
    }
  }
  while (!open.empty()) {
    const int p = open.back();
    open.pop_back();
    for (int q : joined[p]) {
      if (!reached[q]) {
        reached[q] = true;
        open.push_back(q);
      }
    }
  }
  for (std::size_t p = 0; p < points; ++p) {
    if (!reached[p]) {
      throw EngineError(fmt::format(
          "The adjustment cannot determine {}: too few observations or nothing holds it.",
          UnknownName(unknowns_.point[p][2])));
    }
  }
}

void NetworkAdjustment::CheckHeightsUnambiguous() {
  if (!network_.HasPositions() || !network_.HasHeights()) return;
  const std::size_t points = network_.stations.size();
  const std::vector<bool> tiedByAngle = TiedByAngle();
  // A slope distance is shortest at the height where its line runs level at the point,
  // |∂S/∂h|·S from the point's height, and as long again as far beyond it.
  std::vector<double> turn(points, -1.0);
  for (const Equation& eq : equations_) {
    if (eq.component != kDistance) continue;
    const ObservationInput& o = network_.observations[eq.record];
    for (int p : {o.from, o.to}) {
      const int height = unknowns_.point[p][2];
      if (height < 0 || tiedByAngle[p] || network_.stations[p].heightObserved) continue;
      for (int a = 0; a < eq.terms; ++a) {
        if (eq.unknown[a] == height)
          turn[p] = std::max(turn[p], std::abs(eq.coefficient[a]) * eq.observed);
      }
    }
  }
  if (std::all_of(turn.begin(), turn.end(), [](double t) { return t < 0; })) return;
  // The cofactors on the factor's pattern, once, whatever the number of such heights.
  const SparseInverse q(factor_);
  for (std::size_t p = 0; p < points; ++p) {
    if (turn[p] < 0) continue;
    const int height = unknowns_.point[p][2];
    const double sigma = std::sqrt(std::max(0.0, q(height, height)));
    if (turn[p] < kTurnSigmas * sigma) {
      throw EngineError(fmt::format(
          "The adjustment cannot determine {}: the slope distances that reach it run nearly "
          "level there, so that they fit a height as far below that level as above it (the "
          "level {:.3g} m away, the height's standard deviation {:.3g} m).",
          UnknownName(height), turn[p], sigma));
    }
  }
}

std::vector<bool> NetworkAdjustment::TiedByAngle() const {
  // A zenith angle ties the heights of its line's ends to first order.
  std::vector<bool> tied(network_.stations.size(), false);
  for (const Equation& eq : equations_) {
    if (eq.component != kZenith) continue;
    const ObservationInput& o = network_.observations[eq.record];
    tied[o.from] = tied[o.to] = true;
  }
  return tied;
}

bool NetworkAdjustment::HeightTiedByDistancesAlone(int unknown) const {
  if (!network_.HasPositions()) return false;
  for (std::size_t p = 0; p < unknowns_.point.size(); ++p) {
    if (unknowns_.point[p][2] != unknown) continue;
    return !network_.stations[p].heightObserved && !TiedByAngle()[p];
  }
  return false;
}

void NetworkAdjustment::LogJoinedSetups() {
  int joined = 0;
  for (const Setup& setup : network_.setups) {
    if (setup.end - setup.first > 1 && network_.observations[setup.first].setupNumber == 0)
      ++joined;
  }
  if (joined > 0) {
    log_.push_back(fmt::format(
        "Records without setup numbers were joined into setups, the consecutive ones from one "
        "station with one instrument height taken as one setup with one orientation: {} "
        "setups so joined.",
        joined));
  }
}

void NetworkAdjustment::Linearize() {
  model_.Linearize(state_, equations_);
  held_.clear();
  for (std::size_t p = 0; p < network_.stations.size(); ++p) {
    const StationInput& station = network_.stations[p];
    HeldObservation held;
    held.point = int(p);
    if (network_.HasPositions() && station.positionObserved) held.axes = {0, 1};
    if (network_.HasHeights() && station.heightObserved) held.axes.push_back(2);
    if (held.axes.empty()) continue;
    GeodeticPosition record{station.latitude, station.longitude, station.height};
    Eigen::Vector3d offset =
        Geocentric::Horizon(record) *
        (network_.geocentric.Forward(state_.positions[p]) - network_.geocentric.Forward(record));
    offset.z() = state_.positions[p].height - station.height;
    std::size_t k = held.axes.size();
    Eigen::MatrixXd covariance(k, k);
    held.residual.resize(k);
    for (std::size_t a = 0; a < k; ++a) {
      held.residual(a) = offset(held.axes[a]);
      for (std::size_t b = 0; b < k; ++b) {
        covariance(a, b) = station.covariance(held.axes[a], held.axes[b]);
      }
    }
    held.weight = covariance.inverse();
    held_.push_back(std::move(held));
  }
}

int NetworkAdjustment::PatternBlock::Local(int index) const {
  return int(std::find(unknown.begin(), unknown.begin() + count, index) - unknown.begin());
}

void NetworkAdjustment::AnalyzePattern() {
  // Every pair of unknowns of one record, and of one point, stands in the pattern (as an
  // explicit zero where no equation couples them), so that the factor's pattern holds every
  // cofactor the tests and ellipses read (SparseInverse). With their diagonals, the pattern
  // stands on the records alone, whatever coefficient vanishes at a state.
  recordBlocks_.assign(network_.observations.size(), PatternBlock{});
  for (std::size_t r = 0; r < network_.observations.size(); ++r) {
    const ObservationInput& o = network_.observations[r];
    for (int point : {o.from, o.to}) {
      for (int axis = 0; axis < 3; ++axis) recordBlocks_[r].Add(unknowns_.point[point][axis]);
    }
    if (network_.HasPositions()) recordBlocks_[r].Add(unknowns_.orientation[o.setup]);
  }
  heldBlocks_.assign(held_.size(), PatternBlock{});
  for (std::size_t h = 0; h < held_.size(); ++h) {
    for (int axis : held_[h].axes) heldBlocks_[h].Add(unknowns_.point[held_[h].point][axis]);
  }
  std::size_t pairs = std::size_t(unknowns_.count);
  for (const auto* blocks : {&recordBlocks_, &heldBlocks_}) {
    for (const PatternBlock& block : *blocks)
      pairs += std::size_t(block.count) * (block.count + 1) / 2;
  }
  std::vector<Eigen::Triplet<double>> triplets;
  triplets.reserve(pairs);  // some megabytes on a large network: laid out once, not regrown
  for (int i = 0; i < unknowns_.count; ++i) triplets.emplace_back(i, i, 0.0);
  for (const auto* blocks : {&recordBlocks_, &heldBlocks_}) {
    for (const PatternBlock& block : *blocks) {
      for (int a = 0; a < block.count; ++a) {
        for (int b = 0; b <= a; ++b) {
          triplets.emplace_back(std::max(block.unknown[a], block.unknown[b]),
                                std::min(block.unknown[a], block.unknown[b]), 0.0);
        }
      }
    }
  }
  normal_.resize(unknowns_.count, unknowns_.count);
  normal_.setFromTriplets(triplets.begin(), triplets.end());
  const int* rows = normal_.innerIndexPtr();
  const int* columns = normal_.outerIndexPtr();
  for (auto* blocks : {&recordBlocks_, &heldBlocks_}) {
    for (PatternBlock& block : *blocks) {
      for (int a = 0; a < block.count; ++a) {
        for (int b = 0; b <= a; ++b) {
          int row = std::max(block.unknown[a], block.unknown[b]),
              column = std::min(block.unknown[a], block.unknown[b]);
          block.place[a * (a + 1) / 2 + b] =
              int(std::lower_bound(rows + columns[column], rows + columns[column + 1], row) - rows);
        }
      }
    }
  }
  factor_.analyzePattern(normal_);
  analyzed_ = true;
}

Eigen::VectorXd NetworkAdjustment::Factorize() {
  if (!analyzed_) AnalyzePattern();
  double* values = normal_.valuePtr();
  std::fill(values, values + normal_.nonZeros(), 0.0);
  for (const Equation& eq : equations_) {
    const PatternBlock& block = recordBlocks_[eq.record];
    std::array<int, 7> local;
    for (int a = 0; a < eq.terms; ++a) local[a] = block.Local(eq.unknown[a]);
    for (int a = 0; a < eq.terms; ++a) {
      double wa = eq.weight * eq.coefficient[a];
      for (int b = 0; b <= a; ++b)
        values[block.Place(local[a], local[b])] += wa * eq.coefficient[b];
    }
  }
  for (std::size_t h = 0; h < held_.size(); ++h) {
    const HeldObservation& held = held_[h];
    const PatternBlock& block = heldBlocks_[h];
    for (std::size_t a = 0; a < held.axes.size(); ++a) {
      int ia = unknowns_.point[held.point][held.axes[a]];
      if (ia < 0) continue;  // fixed by the datum
      for (std::size_t b = 0; b <= a; ++b) {
        int ib = unknowns_.point[held.point][held.axes[b]];
        if (ib >= 0) values[block.Place(block.Local(ia), block.Local(ib))] += held.weight(a, b);
      }
    }
  }
  factor_.factorize(normal_);
  const Eigen::VectorXd scale = PivotScales();
  const Eigen::VectorXd& pivots = factor_.vectorD();
  const auto& original = factor_.permutationPinv().indices();
  for (int k = 0; k < unknowns_.count; ++k) {
    if (factor_.info() != Eigen::Success || !(pivots(k) > kSingular * scale(original(k)))) {
      throw EngineError(
          fmt::format("The adjustment cannot determine {}: too few observations or "
                      "nothing holds it.",
                      UnknownName(FirstUndetermined(scale))));
    }
  }
  return RightHandSide();
}

Eigen::VectorXd NetworkAdjustment::RightHandSide() const {
  Eigen::VectorXd rhs = Eigen::VectorXd::Zero(unknowns_.count);
  for (const Equation& eq : equations_) {
    for (int a = 0; a < eq.terms; ++a) {
      rhs(eq.unknown[a]) -= eq.weight * eq.coefficient[a] * eq.misclosure;
    }
  }
  for (const HeldObservation& held : held_) {
    Eigen::VectorXd weighted = held.weight * held.residual;
    for (std::size_t a = 0; a < held.axes.size(); ++a) {
      int ia = unknowns_.point[held.point][held.axes[a]];
      if (ia >= 0) rhs(ia) -= weighted(a);  // else fixed by the datum
    }
  }
  return rhs;
}

Eigen::VectorXd NetworkAdjustment::PivotScales() const {
  // An east or north pivot is measured against the largest diagonal of its point's east and
  // north (both in metres). A height's is measured against its own diagonal: a height that only
  // directions reach is refused before (CheckHeightsReached), and one a precise distance reaches
  // along a line that falls away only with the earth's curvature has a diagonal far below its
  // point's other two however well it is determined. An unknown no observation reaches is
  // measured against 1.
  Eigen::VectorXd scale = normal_.diagonal();
  for (const auto& point : unknowns_.point) {
    double largest = 0;
    for (int axis = 0; axis < 2; ++axis)
      largest = point[axis] >= 0 ? std::max(largest, scale(point[axis])) : largest;
    for (int axis = 0; axis < 2; ++axis) {
      if (point[axis] >= 0) scale(point[axis]) = largest;
    }
  }
  for (double& s : scale) s = s > 0 ? s : 1.0;
  return scale;
}

int NetworkAdjustment::FirstUndetermined(const Eigen::VectorXd& scale) {
  // Which pivot vanishes first depends on the elimination order; the cofactor of an unknown
  // does not: it is the inverse of the unknown's pivot when eliminated last. Cofactors are
  // taken with a slight shift of the diagonal (1e-12 of the scale, above the rounding of the
  // factorization), so that an unknown nothing holds gets a large finite one. Points are
  // judged in their input order, then the setups; of the first whose largest cofactor exceeds
  // the inverse of the pivot limit, the unknown with that cofactor is named (else the largest
  // of all).
  Eigen::SparseMatrix<double> shifted = normal_;
  for (int i = 0; i < unknowns_.count; ++i) shifted.coeffRef(i, i) += kShift * scale(i);
  factor_.factorize(shifted);
  SparseInverse q(factor_);
  auto cofactor = [&](int unknown) {
    double c = q(unknown, unknown) * scale(unknown);
    return std::isnan(c) ? HUGE_VAL : c;
  };
  std::vector<std::vector<int>> groups;  // per point, then per setup
  for (const auto& point : unknowns_.point) groups.emplace_back(point.begin(), point.end());
  for (int unknown : unknowns_.orientation) groups.push_back({unknown});
  int largest = -1;
  for (const auto& group : groups) {
    int worst = -1;
    for (int unknown : group) {
      if (unknown >= 0 && (worst < 0 || cofactor(unknown) > cofactor(worst))) worst = unknown;
    }
    if (worst < 0) continue;
    if (cofactor(worst) >= 1 / kSingular) return worst;
    if (largest < 0 || cofactor(worst) > cofactor(largest)) largest = worst;
  }
  return largest;
}

void NetworkAdjustment::Update(const Eigen::VectorXd& x) {
  const Geocentric& g = network_.geocentric;
  for (std::size_t p = 0; p < unknowns_.point.size(); ++p) {
    const auto& index = unknowns_.point[p];
    Eigen::Vector3d delta;
    for (int axis = 0; axis < 3; ++axis) delta(axis) = index[axis] >= 0 ? x(index[axis]) : 0.0;
    if (delta.isZero()) continue;
    GeodeticPosition& position = state_.positions[p];
    if (!network_.HasPositions()) {
      position.height += delta.z();
      continue;
    }
    GeodeticPosition moved =
        g.Reverse(g.Forward(position) + Geocentric::Horizon(position).transpose() * delta);
    if (!network_.HasHeights()) moved.height = position.height;
    position = moved;
  }
  for (std::size_t s = 0; s < unknowns_.orientation.size(); ++s) {
    if (unknowns_.orientation[s] >= 0) state_.orientations[s] += x(unknowns_.orientation[s]);
  }
}

std::string NetworkAdjustment::UnknownName(int unknown) const {
  static const char* axes[3] = {"east", "north", "height"};
  for (std::size_t p = 0; p < unknowns_.point.size(); ++p) {
    for (int axis = 0; axis < 3; ++axis) {
      if (unknowns_.point[p][axis] == unknown) {
        return fmt::format("the {} of \"{}\"", axes[axis], network_.Name(p));
      }
    }
  }
  for (std::size_t s = 0; s < unknowns_.orientation.size(); ++s) {
    if (unknowns_.orientation[s] == unknown) {
      return fmt::format("the orientation of setup {} at \"{}\"", s + 1,
                         network_.Name(network_.setups[s].station));
    }
  }
  return fmt::format("unknown {}", unknown);
}

int NetworkAdjustment::ObservedComponents() const {
  int count = int(equations_.size());
  for (const HeldObservation& held : held_) count += int(held.axes.size());
  return count;
}

double NetworkAdjustment::WeightedSquareSum() const {
  double sum = 0;
  for (const Equation& eq : equations_) sum += eq.weight * eq.misclosure * eq.misclosure;
  for (const HeldObservation& held : held_) sum += held.residual.dot(held.weight * held.residual);
  return sum;
}

}  // namespace adjustengine
