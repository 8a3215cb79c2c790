#include "engine/supernodal_cholesky.h"

#include <Eigen/Cholesky>
#include <algorithm>
#include <cmath>

namespace fe {

namespace {

/// The compressed columns of P A P', both triangles (rows unsorted).
struct Permuted {
    std::vector<int> start, rows;
    std::vector<double> values;
};

Permuted permute(const SupernodalCholesky::Sparse& a, const std::vector<int>& order, const std::vector<int>& perm)
{
    const int n = static_cast<int>(order.size());
    Permuted b;
    b.start.resize(static_cast<std::size_t>(n) + 1);
    b.rows.reserve(static_cast<std::size_t>(a.nonZeros()));
    b.values.reserve(static_cast<std::size_t>(a.nonZeros()));
    for (int c = 0; c < n; ++c) {
        b.start[c] = static_cast<int>(b.rows.size());
        for (SupernodalCholesky::Sparse::InnerIterator it(a, order[c]); it; ++it) {
            b.rows.push_back(perm[it.row()]);
            b.values.push_back(it.value());
        }
    }
    b.start[n] = static_cast<int>(b.rows.size());
    return b;
}

/// B's pattern with each group's columns made alike: every column of a
/// group holds every row of every group that any of them touches.
Permuted groupPattern(const Permuted& b, const std::vector<int>& groupStart)
{
    const int n = static_cast<int>(b.start.size()) - 1;
    const int groups = static_cast<int>(groupStart.size()) - 1;
    std::vector<int> groupOf(n);
    for (int g = 0; g < groups; ++g)
        for (int i = groupStart[g]; i < groupStart[g + 1]; ++i)
            groupOf[i] = g;
    Permuted out;
    out.start.assign(static_cast<std::size_t>(n) + 1, 0);
    std::vector<int> mark(groups, -1), rows;
    for (int g = 0; g < groups; ++g) {
        rows.clear();
        for (int j = groupStart[g]; j < groupStart[g + 1]; ++j)
            for (int p = b.start[j]; p < b.start[j + 1]; ++p) {
                const int h = groupOf[b.rows[p]];
                if (mark[h] != g) {
                    mark[h] = g;
                    for (int i = groupStart[h]; i < groupStart[h + 1]; ++i)
                        rows.push_back(i);
                }
            }
        for (int j = groupStart[g]; j < groupStart[g + 1]; ++j) {
            out.start[j] = static_cast<int>(out.rows.size());
            out.rows.insert(out.rows.end(), rows.begin(), rows.end());
        }
    }
    out.start[n] = static_cast<int>(out.rows.size());
    return out;
}

/// Elimination tree of B (Liu's algorithm with path compression over the upper triangle).
std::vector<int> eliminationTree(const Permuted& b, int n)
{
    std::vector<int> parent(n, -1), ancestor(n, -1);
    for (int k = 0; k < n; ++k)
        for (int p = b.start[k]; p < b.start[k + 1]; ++p)
            for (int i = b.rows[p]; i != -1 && i < k;) {
                const int next = ancestor[i];
                ancestor[i] = k;
                if (next == -1)
                    parent[i] = k;
                i = next;
            }
    return parent;
}

/// Nonzeros of each column of L, diagonal included: row k of L is the
/// subtree of the elimination tree that the upper entries of column k reach.
std::vector<int> columnCounts(const Permuted& b, const std::vector<int>& parent, int n)
{
    std::vector<int> counts(n, 1), mark(n, -1);
    for (int k = 0; k < n; ++k) {
        mark[k] = k;
        for (int p = b.start[k]; p < b.start[k + 1]; ++p)
            for (int i = b.rows[p]; i < k && mark[i] != k; i = parent[i]) {
                ++counts[i];
                mark[i] = k;
            }
    }
    return counts;
}

/// Cholesky of a small dense block, column by column, only to find the
/// first pivot that is not positive after the blocked kernel refused it.
int firstBadPivot(Eigen::MatrixXd a)
{
    const Eigen::Index k = a.rows();
    for (Eigen::Index j = 0; j < k; ++j) {
        const double d = a(j, j) - a.row(j).head(j).squaredNorm();
        if (!(d > 0.0))
            return static_cast<int>(j);
        a(j, j) = std::sqrt(d);
        for (Eigen::Index i = j + 1; i < k; ++i)
            a(i, j) = (a(i, j) - a.row(i).head(j).dot(a.row(j).head(j))) / a(j, j);
    }
    return static_cast<int>(k) - 1;
}

}  // namespace

void SupernodalCholesky::analyse(const std::vector<int>& parent, const std::vector<int>& counts)
{
    // 1. Fundamental supernodes: column j joins column j - 1's supernode when
    //    it is j - 1's parent and L(:, j - 1) is {j - 1} and L(:, j).
    nodes_.clear();
    std::vector<int> nodeOfColumn(n_);
    for (int j = 0; j < n_; ++j) {
        const bool extends = j > 0 && parent[j - 1] == j && counts[j - 1] == counts[j] + 1;
        if (!extends)
            nodes_.push_back(Supernode{j, 0, 0, counts[j], 0});
        ++nodes_.back().cols;
        nodeOfColumn[j] = static_cast<int>(nodes_.size()) - 1;
    }
    const int ns = static_cast<int>(nodes_.size());
    nodeParent_.assign(ns, -1);
    for (int s = 0; s < ns; ++s) {
        const int last = nodes_[s].first + nodes_[s].cols - 1;
        if (parent[last] != -1)
            nodeParent_[s] = nodeOfColumn[parent[last]];
    }
    std::size_t rowTotal = 0, valueTotal = 0;
    for (Supernode& s : nodes_) {
        s.rowStart = static_cast<int>(rowTotal);
        s.valueStart = valueTotal;
        rowTotal += static_cast<std::size_t>(s.rowCount);
        valueTotal += static_cast<std::size_t>(s.rowCount) * static_cast<std::size_t>(s.cols);
    }
    rows_.assign(rowTotal, 0);
    values_.assign(valueTotal, 0.0);
}

std::optional<int> SupernodalCholesky::compute(const Sparse& a, const std::vector<int>& order,
                                               const std::vector<int>& groupStart)
{
    n_ = static_cast<int>(order.size());
    perm_.assign(n_, 0);
    for (int c = 0; c < n_; ++c)
        perm_[order[c]] = c;
    const Permuted b = permute(a, order, perm_);
    const Permuted pattern = groupPattern(b, groupStart);
    const std::vector<int> parent = eliminationTree(pattern, n_);
    const std::vector<int> counts = columnCounts(pattern, parent, n_);
    analyse(parent, counts);

    const int ns = static_cast<int>(nodes_.size());
    std::vector<std::vector<int>> children(ns);
    for (int s = 0; s < ns; ++s)
        if (nodeParent_[s] != -1)
            children[nodeParent_[s]].push_back(s);

    // 2. Row structure of each supernode: its own columns, the rows below of
    //    its columns of B, and the rows below of its children's structures.
    std::vector<int> mark(n_, -1);
    for (int s = 0; s < ns; ++s) {
        const Supernode& sn = nodes_[s];
        int* out = rows_.data() + sn.rowStart;
        int count = 0;
        const int last = sn.first + sn.cols - 1;
        for (int j = sn.first; j <= last; ++j) {
            out[count++] = j;
            mark[j] = s;
        }
        const auto add = [&](int i) {
            if (i > last && mark[i] != s) {
                mark[i] = s;
                out[count++] = i;
            }
        };
        for (int j = sn.first; j <= last; ++j)
            for (int p = pattern.start[j]; p < pattern.start[j + 1]; ++p)
                add(pattern.rows[p]);
        for (int c : children[s]) {
            const Supernode& cn = nodes_[c];
            for (int r = cn.cols; r < cn.rowCount; ++r)
                add(rows_[cn.rowStart + r]);
        }
        std::sort(out + sn.cols, out + count);
    }

    // 3. Fronts in column order (children before parents): assemble B's
    //    columns and the children's Schur complements, factorise the
    //    diagonal block, solve for the rows below, and pass on the update.
    std::vector<Eigen::MatrixXd> updates(ns);
    std::vector<int> local(n_, 0);
    std::vector<int> map;
    for (int s = 0; s < ns; ++s) {
        const Supernode& sn = nodes_[s];
        const int m = sn.rowCount, k = sn.cols, below = m - k;
        const int* rows = rows_.data() + sn.rowStart;
        for (int r = 0; r < m; ++r)
            local[rows[r]] = r;
        Eigen::Map<Eigen::MatrixXd> front(values_.data() + sn.valueStart, m, k);
        Eigen::MatrixXd update(below, below);  // only its lower triangle is used
        update.triangularView<Eigen::Lower>().setZero();

        for (int j = sn.first; j < sn.first + k; ++j)
            for (int p = b.start[j]; p < b.start[j + 1]; ++p)
                if (b.rows[p] >= j)
                    front(local[b.rows[p]], j - sn.first) += b.values[p];
        for (int c : children[s]) {
            const Supernode& cn = nodes_[c];
            const int cb = cn.rowCount - cn.cols;
            map.resize(cb);
            for (int r = 0; r < cb; ++r)
                map[r] = local[rows_[cn.rowStart + cn.cols + r]];
            const Eigen::MatrixXd& u = updates[c];
            // Rows ascend, so map[r] >= map[q] for r >= q: the lower triangle lands in the lower triangle.
            for (int q = 0; q < cb; ++q) {
                const int col = map[q];
                if (col < k)
                    for (int r = q; r < cb; ++r)
                        front(map[r], col) += u(r, q);
                else
                    for (int r = q; r < cb; ++r)
                        update(map[r] - k, col - k) += u(r, q);
            }
            updates[c] = Eigen::MatrixXd();
        }

        Eigen::Ref<Eigen::MatrixXd> diagonal(front.topRows(k));
        const Eigen::MatrixXd kept = diagonal;
        Eigen::LLT<Eigen::Ref<Eigen::MatrixXd>, Eigen::Lower> llt(diagonal);
        if (llt.info() != Eigen::Success)
            return sn.first + firstBadPivot(kept);
        if (below > 0) {
            auto l21 = front.bottomRows(below);
            diagonal.transpose().triangularView<Eigen::Upper>().solveInPlace<Eigen::OnTheRight>(l21);
            update.selfadjointView<Eigen::Lower>().rankUpdate(l21, -1.0);
            updates[s] = std::move(update);
        }
    }
    return std::nullopt;
}

double SupernodalCholesky::pivot(int i) const
{
    const auto it = std::upper_bound(nodes_.begin(), nodes_.end(), i,
                                     [](int col, const Supernode& s) { return col < s.first; });
    const Supernode& s = *(it - 1);
    const double l = values_[s.valueStart + static_cast<std::size_t>(i - s.first) * (s.rowCount + 1)];
    return l * l;
}

template <typename Dense>
void SupernodalCholesky::solvePermuted(Dense& y) const
{
    int widest = 0;
    for (const Supernode& s : nodes_)
        widest = std::max(widest, s.rowCount - s.cols);
    Dense work(widest, y.cols());

    // L z = y, supernode by supernode.
    for (const Supernode& s : nodes_) {
        const int k = s.cols, below = s.rowCount - k;
        Eigen::Map<const Eigen::MatrixXd> l(values_.data() + s.valueStart, s.rowCount, k);
        auto ys = y.middleRows(s.first, k);
        l.topRows(k).triangularView<Eigen::Lower>().solveInPlace(ys);
        if (below == 0)
            continue;
        auto w = work.topRows(below);
        w.noalias() = l.bottomRows(below) * ys;
        const int* rows = rows_.data() + s.rowStart + k;
        for (int q = 0; q < below; ++q)
            y.row(rows[q]) -= w.row(q);
    }
    // L' x = z, in reverse.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const Supernode& s = *it;
        const int k = s.cols, below = s.rowCount - k;
        Eigen::Map<const Eigen::MatrixXd> l(values_.data() + s.valueStart, s.rowCount, k);
        auto ys = y.middleRows(s.first, k);
        if (below > 0) {
            auto w = work.topRows(below);
            const int* rows = rows_.data() + s.rowStart + k;
            for (int q = 0; q < below; ++q)
                w.row(q) = y.row(rows[q]);
            ys.noalias() -= l.bottomRows(below).transpose() * w;
        }
        l.topRows(k).transpose().triangularView<Eigen::Upper>().solveInPlace(ys);
    }
}

void SupernodalCholesky::solveInPlace(Eigen::Ref<Eigen::MatrixXd> x) const
{
    // One right-hand side takes the matrix-vector kernels.
    if (x.cols() == 1) {
        Eigen::VectorXd y(n_);
        for (int i = 0; i < n_; ++i)
            y(perm_[i]) = x(i, 0);
        solvePermuted(y);
        for (int i = 0; i < n_; ++i)
            x(i, 0) = y(perm_[i]);
        return;
    }
    Eigen::MatrixXd y(n_, x.cols());
    for (int i = 0; i < n_; ++i)
        y.row(perm_[i]) = x.row(i);
    solvePermuted(y);
    for (int i = 0; i < n_; ++i)
        x.row(i) = y.row(perm_[i]);
}

std::size_t SupernodalCholesky::factorNonZeros() const
{
    std::size_t nnz = 0;
    for (const Supernode& s : nodes_)
        nnz += static_cast<std::size_t>(s.cols) * (s.cols + 1) / 2 +
               static_cast<std::size_t>(s.rowCount - s.cols) * s.cols;
    return nnz;
}

}  // namespace fe
