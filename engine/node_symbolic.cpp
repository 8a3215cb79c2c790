#include "engine/node_symbolic.h"

#include <algorithm>

namespace fe {

namespace {

using Supernode = SupernodalStructure::Supernode;

/// Each group's neighbours (groups numbered in the elimination order), each once, itself left out.
struct GroupGraph {
    std::vector<int> start, adjacent;

    int size() const { return static_cast<int>(start.size()) - 1; }
};

GroupGraph groupGraph(const CompressedColumns& a, const std::vector<int>& order, const std::vector<int>& groupStart)
{
    const int groups = static_cast<int>(groupStart.size()) - 1;
    std::vector<int> groupOf(static_cast<std::size_t>(a.n));
    for (int g = 0; g < groups; ++g)
        for (int p = groupStart[g]; p < groupStart[g + 1]; ++p)
            groupOf[order[p]] = g;
    GroupGraph graph;
    graph.start.resize(static_cast<std::size_t>(groups) + 1);
    std::vector<int> mark(groups, -1);
    for (int g = 0; g < groups; ++g) {
        graph.start[g] = static_cast<int>(graph.adjacent.size());
        mark[g] = g;
        for (int p = groupStart[g]; p < groupStart[g + 1]; ++p)
            for (int q = a.start[order[p]]; q < a.start[order[p] + 1]; ++q) {
                const int h = groupOf[a.rows[q]];
                if (mark[h] != g) {
                    mark[h] = g;
                    graph.adjacent.push_back(h);
                }
            }
    }
    graph.start[groups] = static_cast<int>(graph.adjacent.size());
    return graph;
}

/// Elimination tree of the groups (Liu's algorithm with path compression).
/// A group's columns are a chain of the columns' tree, and its last column's
/// parent is the first column of its parent group.
std::vector<int> eliminationTree(const GroupGraph& graph)
{
    const int groups = graph.size();
    std::vector<int> parent(groups, -1), ancestor(groups, -1);
    for (int k = 0; k < groups; ++k)
        for (int p = graph.start[k]; p < graph.start[k + 1]; ++p)
            for (int i = graph.adjacent[p]; i != -1 && i < k;) {
                const int next = ancestor[i];
                ancestor[i] = k;
                if (next == -1)
                    parent[i] = k;
                i = next;
            }
    return parent;
}

/// A postorder of the forest `parent` (children in ascending order): post[i]
/// is the group placed i-th. Every subtree then takes consecutive columns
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

/// The groups in the order `post` (a postorder of their tree: the same fill,
/// the same tree), the order, the graph and the parents renumbered with them.
void reorder(const std::vector<int>& post, std::vector<int>& order, std::vector<int>& groupStart, GroupGraph& graph,
             std::vector<int>& parent)
{
    const int groups = graph.size();
    std::vector<int> label(groups);
    for (int i = 0; i < groups; ++i)
        label[post[i]] = i;
    std::vector<int> newOrder, newStart(groupStart.size()), newParent(groups);
    newOrder.reserve(order.size());
    GroupGraph renumbered;
    renumbered.start.resize(graph.start.size());
    renumbered.adjacent.reserve(graph.adjacent.size());
    for (int i = 0; i < groups; ++i) {
        const int g = post[i];
        newStart[i] = static_cast<int>(newOrder.size());
        newOrder.insert(newOrder.end(), order.begin() + groupStart[g], order.begin() + groupStart[g + 1]);
        renumbered.start[i] = static_cast<int>(renumbered.adjacent.size());
        for (int p = graph.start[g]; p < graph.start[g + 1]; ++p)
            renumbered.adjacent.push_back(label[graph.adjacent[p]]);
        newParent[i] = parent[g] == -1 ? -1 : label[parent[g]];
    }
    newStart[groups] = static_cast<int>(newOrder.size());
    renumbered.start[groups] = static_cast<int>(renumbered.adjacent.size());
    order = std::move(newOrder);
    groupStart = std::move(newStart);
    graph = std::move(renumbered);
    parent = std::move(newParent);
}

/// Equations of each group's column structure of L below the group itself:
/// row k of L is the subtree of the tree that the upper entries of group k reach.
std::vector<int> rowsBelow(const GroupGraph& graph, const std::vector<int>& parent, const std::vector<int>& groupStart)
{
    const int groups = graph.size();
    std::vector<int> below(groups, 0), mark(groups, -1);
    for (int k = 0; k < groups; ++k) {
        mark[k] = k;
        const int size = groupStart[k + 1] - groupStart[k];
        for (int p = graph.start[k]; p < graph.start[k + 1]; ++p)
            for (int i = graph.adjacent[p]; i < k && mark[i] != k; i = parent[i]) {
                below[i] += size;
                mark[i] = k;
            }
    }
    return below;
}

/// Consecutive groups that form one supernode.
struct Span {
    int first, cols, rows;  ///< its columns and the rows of its first column
    double entries;         ///< nonzeros of L in its columns
    int firstGroup, lastGroup;
};

/// Fundamental supernodes, then relaxed amalgamation.
std::vector<Span> supernodeSpans(const std::vector<int>& parent, const std::vector<int>& below,
                                 const std::vector<int>& groupStart)
{
    // 1. Column j joins column j - 1's supernode when it is j - 1's parent
    //    and L(:, j - 1) is {j - 1} and L(:, j): always within a group, and
    //    across groups when the next group is the parent and takes all of
    //    the rows below.
    const int groups = static_cast<int>(parent.size());
    std::vector<Span> spans;
    for (int g = 0; g < groups; ++g) {
        const int size = groupStart[g + 1] - groupStart[g];
        const bool extends = g > 0 && parent[g - 1] == g && below[g - 1] == size + below[g];
        if (!extends)
            spans.push_back(Span{groupStart[g], 0, size + below[g], 0.0, g, g});
        Span& span = spans.back();
        span.cols += size;
        span.lastGroup = g;
        for (int t = 0; t < size; ++t)
            span.entries += size - t + below[g];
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
            if (parent[child.lastGroup] == top.firstGroup) {
                const Span joined{child.first,  child.cols + top.cols, child.cols + top.rows, child.entries + top.entries,
                                  child.firstGroup, top.lastGroup};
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
    std::reverse(merged.begin(), merged.end());
    return merged;
}

}  // namespace

SupernodalStructure analyseNodeGraph(const CompressedColumns& a, std::vector<int> order, std::vector<int> groupStart)
{
    SupernodalStructure s;
    s.n = a.n;
    GroupGraph graph = groupGraph(a, order, groupStart);
    std::vector<int> parent = eliminationTree(graph);
    // In a postorder of the tree every front's children come right before it,
    // their updates at the top of one stack.
    const std::vector<int> post = postorder(parent);
    if (!isIdentity(post))
        reorder(post, order, groupStart, graph, parent);
    const std::vector<int> below = rowsBelow(graph, parent, groupStart);
    const std::vector<Span> spans = supernodeSpans(parent, below, groupStart);

    s.perm.assign(static_cast<std::size_t>(s.n), 0);
    for (int c = 0; c < s.n; ++c)
        s.perm[order[c]] = c;
    s.order = std::move(order);

    const int groups = graph.size();
    const int ns = static_cast<int>(spans.size());
    std::vector<int> nodeOfGroup(groups);
    s.nodes.reserve(spans.size());
    for (int i = 0; i < ns; ++i) {
        for (int g = spans[i].firstGroup; g <= spans[i].lastGroup; ++g)
            nodeOfGroup[g] = i;
        s.nodes.push_back(Supernode{spans[i].first, spans[i].cols, 0, 0, 0});
    }
    s.nodeParent.assign(ns, -1);
    s.children.assign(ns, {});
    for (int i = 0; i < ns; ++i)
        if (const int p = parent[spans[i].lastGroup]; p != -1) {
            s.nodeParent[i] = nodeOfGroup[p];
            s.children[nodeOfGroup[p]].push_back(i);
        }

    // 3. Row structure of each supernode: its own columns, then the groups
    //    below that its groups touch or its children's rows hold, ascending.
    std::vector<int> groupOfColumn(static_cast<std::size_t>(s.n));
    for (int g = 0; g < groups; ++g)
        std::fill(groupOfColumn.begin() + groupStart[g], groupOfColumn.begin() + groupStart[g + 1], g);
    std::size_t rowTotal = 0;  // a supernode's rows are its first column's and its columns above them
    for (const Span& span : spans)
        rowTotal += static_cast<std::size_t>(span.rows);
    s.rows.reserve(rowTotal);
    std::vector<int> mark(groups, -1), found;
    std::size_t valueTotal = 0;
    for (int i = 0; i < ns; ++i) {
        Supernode& sn = s.nodes[i];
        const Span& span = spans[i];
        sn.rowStart = static_cast<int>(s.rows.size());
        for (int j = sn.first; j < sn.first + sn.cols; ++j)
            s.rows.push_back(j);
        found.clear();
        for (int g = span.firstGroup; g <= span.lastGroup; ++g)
            mark[g] = i;
        const auto add = [&](int h) {
            if (mark[h] != i) {
                mark[h] = i;
                found.push_back(h);
            }
        };
        for (int g = span.firstGroup; g <= span.lastGroup; ++g)
            for (int p = graph.start[g]; p < graph.start[g + 1]; ++p)
                if (graph.adjacent[p] > span.lastGroup)
                    add(graph.adjacent[p]);
        // A child's rows below are whole groups, each one run of rows.
        for (int c : s.children[i]) {
            const Supernode& cn = s.nodes[c];
            for (int r = cn.rowStart + cn.cols; r < cn.rowStart + cn.rowCount;) {
                const int h = groupOfColumn[s.rows[r]];
                add(h);
                r += groupStart[h + 1] - groupStart[h];
            }
        }
        std::sort(found.begin(), found.end());
        for (int h : found)
            for (int j = groupStart[h]; j < groupStart[h + 1]; ++j)
                s.rows.push_back(j);
        sn.rowCount = static_cast<int>(s.rows.size()) - sn.rowStart;
        sn.valueStart = valueTotal;
        valueTotal += static_cast<std::size_t>(sn.rowCount) * static_cast<std::size_t>(sn.cols);
    }
    s.valueCount = valueTotal;

    // 4. The deepest stack of pending updates: children's updates sit on top
    //    of it while their parent's own is formed above them.
    std::size_t top = 0, deepest = 0;
    for (int i = 0; i < ns; ++i) {
        for (int c : s.children[i])
            top -= SupernodalStructure::updateSize(s.nodes[c]);
        deepest = std::max(deepest, top + s.pendingSize(i) + SupernodalStructure::updateSize(s.nodes[i]));
        top += SupernodalStructure::updateSize(s.nodes[i]);
    }
    s.stackSize = deepest;
    return s;
}

}  // namespace fe
