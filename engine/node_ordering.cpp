#include "engine/node_ordering.h"

#include <Eigen/OrderingMethods>

namespace fe {

EliminationOrder nodeGraphOrdering(const Eigen::SparseMatrix<double>& k, const std::vector<int>& groupStart)
{
    const int n = static_cast<int>(k.rows());
    const int groups = static_cast<int>(groupStart.size()) - 1;
    std::vector<int> groupOf(n);
    for (int g = 0; g < groups; ++g)
        for (int i = groupStart[g]; i < groupStart[g + 1]; ++i)
            groupOf[i] = g;

    // Pattern of the group graph, one column per group, each neighbour once.
    // The diagonal stays in: Eigen's AMD orders far worse without it.
    std::vector<Eigen::Triplet<double, int>> entries;
    std::vector<int> mark(groups, -1);
    for (int g = 0; g < groups; ++g) {
        for (int j = groupStart[g]; j < groupStart[g + 1]; ++j)
            for (Eigen::SparseMatrix<double>::InnerIterator it(k, j); it; ++it) {
                const int h = groupOf[it.row()];
                if (mark[h] != g) {
                    mark[h] = g;
                    entries.emplace_back(h, g, 1.0);
                }
            }
    }
    Eigen::SparseMatrix<double, Eigen::ColMajor, int> graph(groups, groups);
    graph.setFromTriplets(entries.begin(), entries.end());

    // AMD's permutation P (new position -> group) as in Eigen's own solvers.
    Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> p;
    Eigen::AMDOrdering<int>()(graph, p);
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
