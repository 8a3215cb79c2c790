#include "engine/supernodal_cholesky.h"

#include <Eigen/Cholesky>
#include <algorithm>
#include <cmath>
#include <memory>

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

/// A postorder of the forest `parent` (children in ascending order): post[i]
/// is the column placed i-th. Every subtree then takes consecutive columns
/// ending at its root, so the fronts' updates are used last in, first out.
std::vector<int> postorder(const std::vector<int>& parent)
{
    const int n = static_cast<int>(parent.size());
    std::vector<int> head(n, -1), next(n, -1), post, stack;
    post.reserve(n);
    for (int j = n - 1; j >= 0; --j)
        if (parent[j] != -1) {
            next[j] = head[parent[j]];
            head[parent[j]] = j;
        }
    for (int root = 0; root < n; ++root) {
        if (parent[root] != -1)
            continue;
        stack.push_back(root);
        while (!stack.empty()) {
            const int j = stack.back();
            if (head[j] != -1) {
                stack.push_back(head[j]);
                head[j] = next[head[j]];
            } else {
                post.push_back(j);
                stack.pop_back();
            }
        }
    }
    return post;
}

bool isIdentity(const std::vector<int>& p)
{
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i] != static_cast<int>(i))
            return false;
    return true;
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

void SupernodalCholesky::findSupernodes(const std::vector<int>& patternStart, const std::vector<int>& patternRows,
                                        const std::vector<int>& parent, const std::vector<int>& counts)
{
    // 1. Fundamental supernodes: column j joins column j - 1's supernode when
    //    it is j - 1's parent and L(:, j - 1) is {j - 1} and L(:, j).
    struct Span {
        int first, cols, rows;
        double entries;  ///< nonzeros of L in its columns
    };
    std::vector<Span> spans;
    for (int j = 0; j < n_; ++j) {
        const bool extends = j > 0 && parent[j - 1] == j && counts[j - 1] == counts[j] + 1;
        if (!extends)
            spans.push_back(Span{j, 0, counts[j], 0.0});
        ++spans.back().cols;
        spans.back().entries += counts[j];
    }

    // 2. Relaxed amalgamation: a supernode whose columns end just before its
    //    parent's take it in, when the front grows by few zeros. The
    //    structure of a child lies in its parent's, so the merged front has
    //    the child's columns on top of the parent's rows. Small fronts merge
    //    most freely: their dense kernels and the passing of their updates
    //    cost more than the zeros they carry.
    const auto stored = [](double cols, double rows) { return cols * (cols + 1) / 2 + (rows - cols) * cols; };
    std::vector<Span> merged;
    for (int s = static_cast<int>(spans.size()) - 1; s >= 0; --s) {
        const Span& child = spans[s];
        if (!merged.empty()) {
            Span& top = merged.back();
            const int last = child.first + child.cols - 1;
            if (parent[last] == top.first) {
                const Span joined{child.first, child.cols + top.cols, child.cols + top.rows,
                                  child.entries + top.entries};
                const double zeros = 1.0 - joined.entries / stored(joined.cols, joined.rows);
                const bool relax = joined.cols <= 4 || (joined.cols <= 16 && zeros < 0.8) ||
                                   (joined.cols <= 48 && zeros < 0.1) || zeros < 0.05;
                if (relax) {
                    top = joined;
                    continue;
                }
            }
        }
        merged.push_back(child);
    }

    nodes_.clear();
    std::vector<int> nodeOfColumn(n_);
    for (auto it = merged.rbegin(); it != merged.rend(); ++it) {
        for (int j = it->first; j < it->first + it->cols; ++j)
            nodeOfColumn[j] = static_cast<int>(nodes_.size());
        nodes_.push_back(Supernode{it->first, it->cols, 0, 0, 0});
    }
    const int ns = static_cast<int>(nodes_.size());
    nodeParent_.assign(ns, -1);
    children_.assign(ns, {});
    for (int s = 0; s < ns; ++s) {
        const int last = nodes_[s].first + nodes_[s].cols - 1;
        if (parent[last] != -1) {
            nodeParent_[s] = nodeOfColumn[parent[last]];
            children_[nodeParent_[s]].push_back(s);
        }
    }

    // 3. Row structure of each supernode: its own columns, the rows below of
    //    its columns of the pattern, and the rows below of its children's.
    rows_.clear();
    std::vector<int> mark(n_, -1);
    std::size_t valueTotal = 0;
    for (int s = 0; s < ns; ++s) {
        Supernode& sn = nodes_[s];
        sn.rowStart = static_cast<int>(rows_.size());
        const int last = sn.first + sn.cols - 1;
        for (int j = sn.first; j <= last; ++j) {
            rows_.push_back(j);
            mark[j] = s;
        }
        const auto add = [&](int i) {
            if (i > last && mark[i] != s) {
                mark[i] = s;
                rows_.push_back(i);
            }
        };
        for (int j = sn.first; j <= last; ++j)
            for (int p = patternStart[j]; p < patternStart[j + 1]; ++p)
                add(patternRows[p]);
        for (int c : children_[s]) {
            const Supernode& cn = nodes_[c];
            for (int r = cn.cols; r < cn.rowCount; ++r)
                add(rows_[cn.rowStart + r]);
        }
        sn.rowCount = static_cast<int>(rows_.size()) - sn.rowStart;
        std::sort(rows_.begin() + sn.rowStart + sn.cols, rows_.end());
        sn.valueStart = valueTotal;
        valueTotal += static_cast<std::size_t>(sn.rowCount) * static_cast<std::size_t>(sn.cols);
    }
    valueCount_ = valueTotal;

    // 4. The deepest stack of pending updates: children's updates sit on top
    //    of it while their parent's own is formed above them.
    std::size_t top = 0, deepest = 0;
    for (int s = 0; s < ns; ++s) {
        for (int c : children_[s])
            top -= updateSize(nodes_[c]);
        deepest = std::max(deepest, top + pendingSize(s) + updateSize(nodes_[s]));
        top += updateSize(nodes_[s]);
    }
    stackSize_ = deepest;
}

std::size_t SupernodalCholesky::updateSize(const Supernode& s)
{
    const auto below = static_cast<std::size_t>(s.rowCount - s.cols);
    return below * below;
}

std::size_t SupernodalCholesky::pendingSize(int s) const
{
    std::size_t size = 0;
    for (int c : children_[s])
        size += updateSize(nodes_[c]);
    return size;
}

SupernodalCholesky SupernodalCholesky::structure() const
{
    SupernodalCholesky s;
    s.n_ = n_;
    s.order_ = order_;
    s.perm_ = perm_;
    s.nodes_ = nodes_;
    s.nodeParent_ = nodeParent_;
    s.children_ = children_;
    s.rows_ = rows_;
    s.stackSize_ = stackSize_;
    s.valueCount_ = valueCount_;
    return s;
}

void SupernodalCholesky::analyse(const Sparse& a, std::vector<int> order, std::vector<int> groupStart)
{
    n_ = static_cast<int>(order.size());
    perm_.assign(n_, 0);
    for (int c = 0; c < n_; ++c)
        perm_[order[c]] = c;
    Permuted b = permute(a, order, perm_);
    Permuted pattern = groupPattern(b, groupStart);
    std::vector<int> parent = eliminationTree(pattern, n_);
    // In a postorder of the elimination tree (the same fill) every front's
    // children come right before it, their updates at the top of one stack.
    const std::vector<int> post = postorder(parent);
    if (!isIdentity(post)) {
        std::vector<int> reordered(n_), position(n_);
        for (int i = 0; i < n_; ++i) {
            reordered[i] = order[post[i]];
            position[post[i]] = i;
        }
        // A group's columns form a chain of the tree, so they stay together and in order.
        for (int& g : groupStart)
            g = g == n_ ? n_ : position[g];
        std::sort(groupStart.begin(), groupStart.end());
        order = std::move(reordered);
        for (int c = 0; c < n_; ++c)
            perm_[order[c]] = c;
        b = permute(a, order, perm_);
        pattern = groupPattern(b, groupStart);
        parent = eliminationTree(pattern, n_);
    }
    order_ = std::move(order);
    findSupernodes(pattern.start, pattern.rows, parent, columnCounts(pattern, parent, n_));
}

std::optional<int> SupernodalCholesky::factorize(const Sparse& a)
{
    const Permuted b = permute(a, order_, perm_);
    // Every value is written by the factorisation before it is read.
    values_.reset(new double[std::max<std::size_t>(valueCount_, 1)]);

    // Fronts in column order (children before parents): assemble B's columns
    // and the children's updates, factorise the diagonal block, solve for the
    // rows below, and leave the update on the stack in the children's place.
    const int ns = static_cast<int>(nodes_.size());
    std::unique_ptr<double[]> stack(new double[std::max<std::size_t>(stackSize_, 1)]);
    std::size_t top = 0;
    std::vector<int> local(n_, 0);
    std::vector<int> map;
    for (int s = 0; s < ns; ++s) {
        const Supernode& sn = nodes_[s];
        const int m = sn.rowCount, k = sn.cols, below = m - k;
        const int* rows = rows_.data() + sn.rowStart;
        for (int r = 0; r < m; ++r)
            local[rows[r]] = r;
        Eigen::Map<Eigen::MatrixXd> front(values_.get() + sn.valueStart, m, k);
        front.setZero();
        const std::size_t pending = top - pendingSize(s);
        Eigen::Map<Eigen::MatrixXd> update(stack.get() + top, below, below);  // lower triangle used
        update.triangularView<Eigen::Lower>().setZero();

        for (int j = sn.first; j < sn.first + k; ++j)
            for (int p = b.start[j]; p < b.start[j + 1]; ++p)
                if (b.rows[p] >= j)
                    front(local[b.rows[p]], j - sn.first) += b.values[p];
        std::size_t childUpdate = pending;
        for (int c : children_[s]) {
            const Supernode& cn = nodes_[c];
            const int cb = cn.rowCount - cn.cols;
            map.resize(cb);
            for (int r = 0; r < cb; ++r)
                map[r] = local[rows_[cn.rowStart + cn.cols + r]];
            const double* u = stack.get() + childUpdate;
            childUpdate += updateSize(cn);
            // Rows ascend, so map[r] >= map[q] for r >= q: the lower triangle lands in the lower triangle.
            for (int q = 0; q < cb; ++q) {
                const int col = map[q];
                const double* uq = u + static_cast<std::size_t>(q) * cb;
                if (col < k) {
                    double* f = front.data() + static_cast<std::size_t>(col) * m;
                    for (int r = q; r < cb; ++r)
                        f[map[r]] += uq[r];
                } else {
                    double* f = update.data() + static_cast<std::size_t>(col - k) * below;
                    for (int r = q; r < cb; ++r)
                        f[map[r] - k] += uq[r];
                }
            }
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
        }
        // The children's updates are spent: this one takes their place.
        if (pending != top)
            std::copy(update.data(), update.data() + updateSize(sn), stack.get() + pending);
        top = pending + updateSize(sn);
    }
    return std::nullopt;
}

double SupernodalCholesky::pivot(int i) const
{
    const auto it =
        std::upper_bound(nodes_.begin(), nodes_.end(), i, [](int col, const Supernode& s) { return col < s.first; });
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
        Eigen::Map<const Eigen::MatrixXd> l(values_.get() + s.valueStart, s.rowCount, k);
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
        Eigen::Map<const Eigen::MatrixXd> l(values_.get() + s.valueStart, s.rowCount, k);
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
    // Rows of y are gathered and scattered whole: keep each row contiguous.
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor> y(n_, x.cols());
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
