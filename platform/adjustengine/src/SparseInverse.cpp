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

// Places [begin, end) of column j's rows and values in L.
struct LowerColumn {
  int begin, end;
};

LowerColumn ColumnOf(const Eigen::SparseMatrix<double>& l, int j) {
  int begin = l.outerIndexPtr()[j];
  int end = l.isCompressed() ? l.outerIndexPtr()[j + 1] : begin + l.innerNonZeroPtr()[j];
  return {begin, end};
}

[[noreturn]] void ThrowWithoutFill() {
  throw std::logic_error("factor pattern without its fill");
}

}  // namespace

const int* SparseInverse::BelowBegin(int s) const {
  return l_.innerIndexPtr() + ColumnOf(l_, first_[s + 1] - 1).begin;
}

const int* SparseInverse::BelowEnd(int s) const {
  return l_.innerIndexPtr() + ColumnOf(l_, first_[s + 1] - 1).end;
}

SparseInverse::SparseInverse(const Factor& factor)
    : l_(factor.matrixL().nestedExpression()), position_(factor.permutationP().indices()) {
  const Eigen::VectorXd& d = factor.vectorD();
  const int n = int(l_.cols());
  const int* rows = l_.innerIndexPtr();
  const double* lValues = l_.valuePtr();

  // Column j continues j − 1's supernode where j − 1's rows are j and then j's.
  supernodeOf_.resize(n);
  for (int j = 0; j < n; ++j) {
    if (j > 0) {
      const auto [begin, end] = ColumnOf(l_, j - 1);
      const auto [jBegin, jEnd] = ColumnOf(l_, j);
      if (end - begin == jEnd - jBegin + 1 && rows[begin] == j) {
        supernodeOf_[j] = supernodeOf_[j - 1];
        continue;
      }
    }
    supernodeOf_[j] = int(first_.size());
    first_.push_back(j);
  }
  const int supernodes = int(first_.size());
  first_.push_back(n);
  offset_.resize(supernodes + 1, 0);
  int widest = 0, deepest = 0;
  for (int s = 0; s < supernodes; ++s) {
    offset_[s + 1] = offset_[s] + std::size_t(Height(s)) * Size(s);
    widest = std::max(widest, Size(s));
    deepest = std::max(deepest, Height(s) - Size(s));
  }
  z_.assign(offset_[supernodes], 0.0);

  std::vector<double> jj(std::size_t(widest) * widest), inverse(jj.size());
  std::vector<double> rj(std::size_t(deepest) * widest), y(rj.size()), zy(rj.size());
  std::vector<double> rr(std::size_t(deepest) * deepest);
  std::vector<int> local(deepest);  // row a of R → its row in the block of its column's node
  for (int s = supernodes - 1; s >= 0; --s) {
    const int j0 = first_[s], size = Size(s);
    const int* below = BelowBegin(s);
    const int m = int(BelowEnd(s) - below);
    Eigen::Map<Eigen::MatrixXd> lJJ(jj.data(), size, size), lRJ(rj.data(), m, size);
    for (int b = 0; b < size; ++b) {
      const auto [begin, end] = ColumnOf(l_, j0 + b);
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
    Eigen::Map<Eigen::MatrixXd> block(z_.data() + offset_[s], size + m, size);
    Eigen::Map<Eigen::MatrixXd> lInverse(inverse.data(), size, size);
    lInverse.setIdentity();
    lJJ.triangularView<Eigen::UnitLower>().solveInPlace(lInverse);
    block.topRows(size).noalias() =
        lInverse.transpose() * d.segment(j0, size).cwiseInverse().asDiagonal() * lInverse;
    if (m == 0) continue;

    // Z_RR, lower triangle, from the blocks of the supernodes R falls in.
    Eigen::Map<Eigen::MatrixXd> zRR(rr.data(), m, m);
    for (int b0 = 0; b0 < m;) {
      const int k = supernodeOf_[below[b0]], k0 = first_[k], k1 = first_[k + 1];
      int b1 = b0;
      while (b1 < m && below[b1] < k1) ++b1;
      for (int a = b0; a < b1; ++a) local[a] = below[a] - k0;
      const int *kBelow = BelowBegin(k), *kEnd = BelowEnd(k), *p = kBelow;
      for (int a = b1; a < m; ++a) {
        while (p < kEnd && *p < below[a]) ++p;
        if (p == kEnd || *p != below[a]) ThrowWithoutFill();
        local[a] = k1 - k0 + int(p - kBelow);
      }
      const double* zK = z_.data() + offset_[k];
      const std::size_t kHeight = std::size_t(Height(k));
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
  const int s = supernodeOf_[column], j0 = first_[s];
  const double* z = z_.data() + offset_[s] + std::size_t(column - j0) * Height(s);
  if (row < first_[s + 1]) return z[row - j0];
  const int *begin = BelowBegin(s), *end = BelowEnd(s);
  const int* found = std::lower_bound(begin, end, row);
  if (found == end || *found != row) throw std::out_of_range("element off the factor's pattern");
  return z[Size(s) + (found - begin)];
}

double SparseInverse::operator()(int i, int j) const {
  int a = position_(i), b = position_(j);
  return Permuted(std::max(a, b), std::min(a, b));
}

}  // namespace adjustengine
