#include "engine/node_ordering.h"

#include <Eigen/OrderingMethods>
#include <algorithm>

namespace fe {

EliminationOrder nodeGraphOrdering(const Eigen::SparseMatrix<double>& k, const std::vector<int>& groupStart)
{
    const int n = static_cast<int>(k.rows());
    const int groups = static_cast<int>(groupStart.size()) - 1;
    std::vector<int> groupOf(n);
    for (int g = 0; g < groups; ++g)
        for (int i = groupStart[g]; i < groupStart[g + 1]; ++i)
            groupOf[i] = g;

    // Pattern of the group graph, one column per group, each neighbour once
    // and in ascending order: K is symmetric, so this is already the
    // symmetric pattern AMD works on. The diagonal stays in: Eigen's AMD
    // orders far worse without it.
    Eigen::SparseMatrix<double, Eigen::ColMajor, int> graph(groups, groups);
    std::vector<int> start(static_cast<std::size_t>(groups) + 1), rows, mark(groups, -1);
    rows.reserve(static_cast<std::size_t>(k.nonZeros()) / 4);
    for (int g = 0; g < groups; ++g) {
        start[g] = static_cast<int>(rows.size());
        for (int j = groupStart[g]; j < groupStart[g + 1]; ++j)
            for (Eigen::SparseMatrix<double>::InnerIterator it(k, j); it; ++it) {
                const int h = groupOf[it.row()];
                if (mark[h] != g) {
                    mark[h] = g;
                    rows.push_back(h);
                }
            }
        std::sort(rows.begin() + start[g], rows.end());
    }
    start[groups] = static_cast<int>(rows.size());
    graph.resizeNonZeros(static_cast<Eigen::Index>(rows.size()));
    std::copy(start.begin(), start.end(), graph.outerIndexPtr());
    std::copy(rows.begin(), rows.end(), graph.innerIndexPtr());
    std::fill(graph.valuePtr(), graph.valuePtr() + rows.size(), 1.0);

    // AMD's permutation P (new position -> group) as in Eigen's own solvers.
    Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> p;
    Eigen::internal::minimum_degree_ordering(graph, p);
    EliminationOrder out;
    out.order.reserve(static_cast<std::size_t>(n));
    for (int pos = 0; pos < groups; ++pos) {
        const int g = p.indices()(pos);
        out.groupStart.push_back(static_cast<int>(out.order.size()));
        for (int i = groupStart[g]; i < groupStart[g + 1]; ++i)
            out.order.push_back(i);
    }
    out.groupStart.push_back(n);
    return out;
}

}  // namespace fe
