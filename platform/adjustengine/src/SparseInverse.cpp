// Notation: Z = P·N⁻¹·Pᵀ. Supernode S holds the columns J = [j0, j1); column j0 + b of L holds
// the rows j0 + b + 1 … j1 − 1 and then R, the rows of its last column, and Z takes the same
// places (kept per supernode as the dense block of its columns over the rows J, then R).
// Z_RR is gathered from the blocks of the supernodes R's rows fall in: the rows of R below
// such a supernode K stand among K's own rows (the fill of the factor), found by one merge
// walk per K instead of a search per element.
#include "SparseInverse.h"

#include <algorithm>
#include <stdexcept>

#include <Eigen/Dense>

namespace adjustengine {
namespace {

[[noreturn]] void ThrowWithoutFill() {
  throw std::logic_error("factor pattern without its fill");
}

}  // namespace

SparseInverse::SparseInverse(const Factor& factor)
    : supernodes_(factor.matrixL().nestedExpression()),
      z_(supernodes_.TotalSize(), 0.0),
      position_(factor.permutationP().indices()) {
  const Eigen::SparseMatrix<double>& l = factor.matrixL().nestedExpression();
  const Eigen::VectorXd& d = factor.vectorD();
  const int* rows = l.innerIndexPtr();
  const double* lValues = l.valuePtr();
  const Supernodes& nodes = supernodes_;

  const int widest = nodes.WidestSize(), deepest = nodes.DeepestBelow();
  std::vector<double> jj(std::size_t(widest) * widest), inverse(jj.size());
  std::vector<double> rj(std::size_t(deepest) * widest), y(rj.size()), zy(rj.size());
  std::vector<double> rr(std::size_t(deepest) * deepest);
  std::vector<int> local(deepest);  // row a of R → its row in the block of its column's node
  for (int s = nodes.Count() - 1; s >= 0; --s) {
    const int j0 = nodes.First(s), size = nodes.Size(s), m = nodes.Below(s);
    const int* below = nodes.BelowBegin(s);
    Eigen::Map<Eigen::MatrixXd> lJJ(jj.data(), size, size), lRJ(rj.data(), m, size);
    for (int b = 0; b < size; ++b) {
      const auto [begin, end] = ColumnOf(l, j0 + b);
      const int inside = size - 1 - b;
      if (end - begin != inside + m) ThrowWithoutFill();
      for (int a = 0; a < inside; ++a) {
        if (rows[begin + a] != j0 + b + 1 + a) ThrowWithoutFill();
        lJJ(b + 1 + a, b) = lValues[begin + a];
      }
      for (int a = 0; a < m; ++a) {
        if (rows[begin + inside + a] != below[a]) ThrowWithoutFill();
        lRJ(a, b) = lValues[begin + inside + a];
      }
    }
    Eigen::Map<Eigen::MatrixXd> block(z_.data() + nodes.Offset(s), size + m, size);
    Eigen::Map<Eigen::MatrixXd> lInverse(inverse.data(), size, size);
    lInverse.setIdentity();
    lJJ.triangularView<Eigen::UnitLower>().solveInPlace(lInverse);
    block.topRows(size).noalias() =
        lInverse.transpose() * d.segment(j0, size).cwiseInverse().asDiagonal() * lInverse;
    if (m == 0) continue;

    // Z_RR, lower triangle, from the blocks of the supernodes R falls in.
    Eigen::Map<Eigen::MatrixXd> zRR(rr.data(), m, m);
    for (int b0 = 0; b0 < m;) {
      const int k = nodes.Of(below[b0]), k0 = nodes.First(k), k1 = k0 + nodes.Size(k);
      int b1 = b0;
      while (b1 < m && below[b1] < k1) ++b1;
      for (int a = b0; a < b1; ++a) local[a] = below[a] - k0;
      const int *kBelow = nodes.BelowBegin(k), *kEnd = nodes.BelowEnd(k), *p = kBelow;
      for (int a = b1; a < m; ++a) {
        while (p < kEnd && *p < below[a]) ++p;
        if (p == kEnd || *p != below[a]) ThrowWithoutFill();
        local[a] = k1 - k0 + int(p - kBelow);
      }
      const double* zK = z_.data() + nodes.Offset(k);
      const std::size_t kHeight = std::size_t(nodes.Height(k));
      for (int b = b0; b < b1; ++b) {
        const double* column = zK + std::size_t(below[b] - k0) * kHeight;
        for (int a = b; a < m; ++a) zRR(a, b) = column[local[a]];
      }
      b0 = b1;
    }
    Eigen::Map<Eigen::MatrixXd> lRJSolved(y.data(), m, size), zRRY(zy.data(), m, size);
    lRJSolved = lRJ;
    lJJ.triangularView<Eigen::UnitLower>().solveInPlace<Eigen::OnTheRight>(lRJSolved);
    zRRY.noalias() = zRR.selfadjointView<Eigen::Lower>() * lRJSolved;
    block.bottomRows(m) = -zRRY;
    block.topRows(size).noalias() += lRJSolved.transpose() * zRRY;
  }
}

double SparseInverse::Permuted(int row, int column) const {
  const Supernodes& nodes = supernodes_;
  const int s = nodes.Of(column), j0 = nodes.First(s);
  const double* z = z_.data() + nodes.Offset(s) + std::size_t(column - j0) * nodes.Height(s);
  if (row < j0 + nodes.Size(s)) return z[row - j0];
  const int *begin = nodes.BelowBegin(s), *end = nodes.BelowEnd(s);
  const int* found = std::lower_bound(begin, end, row);
  if (found == end || *found != row) throw std::out_of_range("element off the factor's pattern");
  return z[nodes.Size(s) + (found - begin)];
}

double SparseInverse::operator()(int i, int j) const {
  int a = position_(i), b = position_(j);
  return Permuted(std::max(a, b), std::min(a, b));
}

}  // namespace adjustengine
