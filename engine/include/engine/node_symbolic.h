#pragma once
// The symbolic half of the supernodal Cholesky factorisation, worked out on
// the graph of the groups (a node's equations) rather than of the equations.
// A group's equations couple with one another and with the same neighbours,
// so in L they are a chain of the elimination tree with one row structure
// below it: the tree, the postorder, the column counts and the supernodes'
// rows all follow from the group graph, which a node of six equations makes
// thirty-six times smaller than the equations' pattern.

#include "engine/supernodal_kernels.h"

#include <vector>

namespace fe {

/// The structure that factorises P A P' (A: both triangles of a symmetric
/// pattern, compressed by columns; values not read), where order[i] is the
/// equation of A eliminated i-th, rearranged into a postorder of its
/// elimination tree (the same fill). Positions groupStart[g] ..
/// groupStart[g + 1] - 1 of the order are group g (groupStart ends with the
/// size): its columns are given one pattern, so that they share a supernode.
SupernodalStructure analyseNodeGraph(const CompressedColumns& a, std::vector<int> order, std::vector<int> groupStart);

}  // namespace fe
