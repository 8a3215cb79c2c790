#pragma once
// Fill-reducing elimination order found on the graph of the nodes rather
// than of the equations: a node's equations always couple with one another
// and with the same neighbours, so minimum degree on the node graph (a sixth
// of the size) finds nearly the same order in a third of the time, and keeps
// each node's equations together, which the supernodes then take whole.

#include <Eigen/SparseCore>
#include <vector>

namespace fe {

struct EliminationOrder {
    std::vector<int> order;       ///< order[i]: the equation eliminated i-th
    std::vector<int> groupStart;  ///< positions in `order` where each group begins, then its size
};

/// The elimination order of a symmetric pattern k whose equations come in
/// consecutive groups: group g holds equations groupStart[g] ..
/// groupStart[g + 1] - 1 (groupStart ends with k.rows()). A group's
/// equations stay consecutive and in their order.
EliminationOrder nodeGraphOrdering(const Eigen::SparseMatrix<double>& k, const std::vector<int>& groupStart);

}  // namespace fe
