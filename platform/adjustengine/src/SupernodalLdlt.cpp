// Notation: the factor of A = P·N·Pᵀ, L·D·Lᵀ; supernode S holds the columns J = [j0, j1) and
// its rows are J then R (Supernodes). Its block F starts as A's columns J over those rows and
// receives, from each earlier supernode K with rows in J, −L_K(rows ≥ j0)·D_K·L_K(rows in J)ᵀ.
// Each K waits in the list of the supernode its next row lies in (K's rows from j0 on all
// stand among S's rows: the fill of the factor).
#include "SupernodalLdlt.h"

#include <algorithm>

#include <Eigen/Dense>

namespace adjustengine {

SupernodalLdlt& SupernodalLdlt::compute(const Eigen::SparseMatrix<double>& lower) {
  analyzePattern(lower);
  factorize(lower);
  return *this;
}

void SupernodalLdlt::analyzePattern(const Eigen::SparseMatrix<double>& lower) {
  supernodes_.reset();
  Simplicial::analyzePattern(lower);  // the ordering, elimination tree and column counts
  const int n = int(lower.cols());
  Eigen::SparseMatrix<double> upper(n, n);
  upper.selfadjointView<Eigen::Upper>() = lower.selfadjointView<Eigen::Lower>().twistedBy(m_P);
  // Row k of L: the nodes met walking up the elimination tree from A's entries in row k,
  // appended in k's order so that every column's rows ascend.
  const int* start = m_matrix.outerIndexPtr();
  int* rows = m_matrix.innerIndexPtr();
  std::vector<int> filled(n, 0), mark(n, -1);
  for (int k = 0; k < n; ++k) {
    mark[k] = k;
    for (Eigen::SparseMatrix<double>::InnerIterator it(upper, k); it; ++it) {
      for (int i = int(it.index()); i < k && mark[i] != k; i = m_parent[i]) {
        rows[start[i] + filled[i]++] = k;
        mark[i] = k;
      }
    }
  }
  supernodes_.emplace(m_matrix);
  blocks_.assign(supernodes_->TotalSize(), 0.0);
  m_diag.setZero(n);
}

void SupernodalLdlt::factorize(const Eigen::SparseMatrix<double>& lower) {
  const Supernodes& nodes = *supernodes_;
  const int n = int(lower.cols()), count = nodes.Count();
  Eigen::SparseMatrix<double>& a = permuted_;
  a.selfadjointView<Eigen::Lower>() = lower.selfadjointView<Eigen::Lower>().twistedBy(m_P);

  std::vector<int> place(n, -1);  // row → its row in the current block
  std::vector<int> waiting(count, -1), next(count, -1), from(count, 0);
  std::vector<double> scaled, product;  // L_K(rows ≥ j0)·D_K, then its product
  bool ok = true;
  for (int s = 0; s < count && ok; ++s) {
    const int j0 = nodes.First(s), size = nodes.Size(s), height = nodes.Height(s);
    const int* below = nodes.BelowBegin(s);
    Eigen::Map<Eigen::MatrixXd> f(blocks_.data() + nodes.Offset(s), height, size);
    f.setZero();
    for (int r = 0; r < size; ++r) place[j0 + r] = r;
    for (int r = size; r < height; ++r) place[below[r - size]] = r;
    for (int b = 0; b < size; ++b) {
      for (Eigen::SparseMatrix<double>::InnerIterator it(a, j0 + b); it; ++it) {
        f(place[it.index()], b) += it.value();
      }
    }
    for (int k = waiting[s]; k >= 0;) {
      const int following = next[k];
      const int kSize = nodes.Size(k), kBelow = nodes.Below(k);
      const int* kRows = nodes.BelowBegin(k);
      const int p = from[k];
      int q = p;
      while (q < kBelow && kRows[q] < j0 + size) ++q;
      const int tall = kBelow - p, wide = q - p;
      Eigen::Map<const Eigen::MatrixXd> lK(blocks_.data() + nodes.Offset(k), nodes.Height(k),
                                           kSize);
      scaled.resize(std::size_t(tall) * kSize);
      product.resize(std::size_t(tall) * wide);
      Eigen::Map<Eigen::MatrixXd> ld(scaled.data(), tall, kSize),
          update(product.data(), tall, wide);
      ld.noalias() = lK.bottomRows(kBelow - p) * m_diag.segment(nodes.First(k), kSize).asDiagonal();
      update.noalias() = ld * lK.middleRows(kSize + p, wide).transpose();
      for (int c = 0; c < wide; ++c) {
        const int column = kRows[p + c] - j0;
        for (int r = c; r < tall; ++r) f(place[kRows[p + r]], column) -= update(r, c);
      }
      from[k] = q;
      if (q < kBelow) {
        const int t = nodes.Of(kRows[q]);
        next[k] = waiting[t];
        waiting[t] = k;
      }
      k = following;
    }
    // The block's own LDLᵀ, a column at a time over all its rows.
    for (int k = 0; k < size; ++k) {
      const double d = f(k, k);
      if (d == 0) {
        ok = false;
        break;
      }
      m_diag(j0 + k) = d;
      const int rest = height - k - 1;
      f.block(k + 1, k + 1, rest, size - k - 1).noalias() -=
          f.col(k).tail(rest) * (f.col(k).segment(k + 1, size - k - 1).transpose() / d);
      f.col(k).tail(rest) /= d;
    }
    if (ok && height > size) {
      const int t = nodes.Of(below[0]);
      from[s] = 0;
      next[s] = waiting[t];
      waiting[t] = s;
    }
  }
  // Into the simplicial factor's places, for its solves and the sparse inverse.
  double* values = m_matrix.valuePtr();
  for (int s = 0; s < count; ++s) {
    const int j0 = nodes.First(s), size = nodes.Size(s), height = nodes.Height(s);
    Eigen::Map<const Eigen::MatrixXd> f(blocks_.data() + nodes.Offset(s), height, size);
    for (int b = 0; b < size; ++b) {
      const int begin = ColumnOf(m_matrix, j0 + b).begin;
      std::copy(f.col(b).data() + b + 1, f.col(b).data() + height, values + begin);
    }
  }
  m_info = ok ? Eigen::Success : Eigen::NumericalIssue;
  m_factorizationIsOk = true;
}

}  // namespace adjustengine
