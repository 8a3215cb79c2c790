#include "engine/supernodal_cholesky.h"

#include "engine/vector_state.h"

#include <Eigen/Cholesky>
#include <algorithm>
#include <cmath>
#include <memory>

namespace fe {

namespace {

using Supernode = SupernodalStructure::Supernode;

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
    for (int j = 0; j < s_.n; ++j) {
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

    s_.nodes.clear();
    std::vector<int> nodeOfColumn(s_.n);
    for (auto it = merged.rbegin(); it != merged.rend(); ++it) {
        for (int j = it->first; j < it->first + it->cols; ++j)
            nodeOfColumn[j] = static_cast<int>(s_.nodes.size());
        s_.nodes.push_back(Supernode{it->first, it->cols, 0, 0, 0});
    }
    const int ns = static_cast<int>(s_.nodes.size());
    s_.nodeParent.assign(ns, -1);
    s_.children.assign(ns, {});
    for (int s = 0; s < ns; ++s) {
        const int last = s_.nodes[s].first + s_.nodes[s].cols - 1;
        if (parent[last] != -1) {
            s_.nodeParent[s] = nodeOfColumn[parent[last]];
            s_.children[s_.nodeParent[s]].push_back(s);
        }
    }

    // 3. Row structure of each supernode: its own columns, the rows below of
    //    its columns of the pattern, and the rows below of its children's.
    s_.rows.clear();
    std::vector<int> mark(s_.n, -1);
    std::size_t valueTotal = 0;
    for (int s = 0; s < ns; ++s) {
        Supernode& sn = s_.nodes[s];
        sn.rowStart = static_cast<int>(s_.rows.size());
        const int last = sn.first + sn.cols - 1;
        for (int j = sn.first; j <= last; ++j) {
            s_.rows.push_back(j);
            mark[j] = s;
        }
        const auto add = [&](int i) {
            if (i > last && mark[i] != s) {
                mark[i] = s;
                s_.rows.push_back(i);
            }
        };
        for (int j = sn.first; j <= last; ++j)
            for (int p = patternStart[j]; p < patternStart[j + 1]; ++p)
                add(patternRows[p]);
        for (int c : s_.children[s]) {
            const Supernode& cn = s_.nodes[c];
            for (int r = cn.cols; r < cn.rowCount; ++r)
                add(s_.rows[cn.rowStart + r]);
        }
        sn.rowCount = static_cast<int>(s_.rows.size()) - sn.rowStart;
        std::sort(s_.rows.begin() + sn.rowStart + sn.cols, s_.rows.end());
        sn.valueStart = valueTotal;
        valueTotal += static_cast<std::size_t>(sn.rowCount) * static_cast<std::size_t>(sn.cols);
    }
    s_.valueCount = valueTotal;

    // 4. The deepest stack of pending updates: children's updates sit on top
    //    of it while their parent's own is formed above them.
    std::size_t top = 0, deepest = 0;
    for (int s = 0; s < ns; ++s) {
        for (int c : s_.children[s])
            top -= SupernodalStructure::updateSize(s_.nodes[c]);
        deepest = std::max(deepest, top + s_.pendingSize(s) + SupernodalStructure::updateSize(s_.nodes[s]));
        top += SupernodalStructure::updateSize(s_.nodes[s]);
    }
    s_.stackSize = deepest;
}

SupernodalCholesky SupernodalCholesky::structure() const
{
    SupernodalCholesky s;
    s.s_ = s_;
    return s;
}

void SupernodalCholesky::analyse(const Sparse& a, std::vector<int> order, std::vector<int> groupStart)
{
    s_.n = static_cast<int>(order.size());
    s_.perm.assign(s_.n, 0);
    for (int c = 0; c < s_.n; ++c)
        s_.perm[order[c]] = c;
    Permuted b = permute(a, order, s_.perm);
    Permuted pattern = groupPattern(b, groupStart);
    std::vector<int> parent = eliminationTree(pattern, s_.n);
    // In a postorder of the elimination tree (the same fill) every front's
    // children come right before it, their updates at the top of one stack.
    const std::vector<int> post = postorder(parent);
    if (!isIdentity(post)) {
        std::vector<int> reordered(s_.n), position(s_.n);
        for (int i = 0; i < s_.n; ++i) {
            reordered[i] = order[post[i]];
            position[post[i]] = i;
        }
        // A group's columns form a chain of the tree, so they stay together and in order.
        for (int& g : groupStart)
            g = g == s_.n ? s_.n : position[g];
        std::sort(groupStart.begin(), groupStart.end());
        order = std::move(reordered);
        for (int c = 0; c < s_.n; ++c)
            s_.perm[order[c]] = c;
        b = permute(a, order, s_.perm);
        pattern = groupPattern(b, groupStart);
        parent = eliminationTree(pattern, s_.n);
    }
    s_.order = std::move(order);
    findSupernodes(pattern.start, pattern.rows, parent, columnCounts(pattern, parent, s_.n));
}

std::optional<int> SupernodalCholesky::factorize(const Sparse& a, const CholeskyKernels& kernels)
{
    values_.resize(s_.valueCount);
    LargeBuffer stack(s_.stackSize);
    kernels_ = &kernels;
    clearUpperVectorState();
    const CompressedColumns columns{s_.n, a.outerIndexPtr(), a.innerIndexPtr(), a.valuePtr()};
    const int bad = kernels.factorize(s_, columns, FactorStorage{values_.data(), values_.zeroed(), stack.data()});
    return bad < 0 ? std::nullopt : std::optional<int>(bad);
}

double SupernodalCholesky::pivot(int i) const
{
    const auto it = std::upper_bound(s_.nodes.begin(), s_.nodes.end(), i,
                                     [](int col, const Supernode& s) { return col < s.first; });
    const Supernode& s = *(it - 1);
    const double l = values_.data()[s.valueStart + static_cast<std::size_t>(i - s.first) * (s.rowCount + 1)];
    return l * l;
}

void SupernodalCholesky::solveInPlace(Eigen::Ref<Eigen::MatrixXd> x) const
{
    clearUpperVectorState();
    kernels_->solve(s_, values_.data(), x.data(), static_cast<int>(x.cols()), static_cast<std::size_t>(x.outerStride()));
}

std::size_t SupernodalCholesky::factorNonZeros() const
{
    std::size_t nnz = 0;
    for (const Supernode& s : s_.nodes)
        nnz += static_cast<std::size_t>(s.cols) * (s.cols + 1) / 2 +
               static_cast<std::size_t>(s.rowCount - s.cols) * s.cols;
    return nnz;
}

}  // namespace fe
