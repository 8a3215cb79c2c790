// The symbolic analysis works on the graph of the groups (a node's
// equations): the factorisation it sets up must solve as a dense one does,
// whatever the groups' sizes, the order handed in (which the postorder then
// rearranges) and the shape of the graph (a forest, a node coupled to many
// others as a floor's master is).

#include "engine/node_ordering.h"
#include "engine/supernodal_cholesky.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct GroupedPattern {
    std::string name;
    std::vector<int> sizes;                  ///< equations of each group
    std::vector<std::pair<int, int>> links;  ///< groups that couple
};

/// A grid of nx x ny groups of `size` equations, linked to their neighbours,
/// and one group of 3 linked to every group of the first two grid rows.
GroupedPattern gridWithMaster(int nx, int ny, int size)
{
    GroupedPattern p{"grid " + std::to_string(nx) + "x" + std::to_string(ny), {}, {}};
    p.sizes.assign(static_cast<std::size_t>(nx * ny), size);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            if (i + 1 < nx)
                p.links.emplace_back(j * nx + i, j * nx + i + 1);
            if (j + 1 < ny)
                p.links.emplace_back(j * nx + i, (j + 1) * nx + i);
        }
    const int master = nx * ny;
    p.sizes.push_back(3);
    for (int g = 0; g < 2 * nx; ++g)
        p.links.emplace_back(g, master);
    return p;
}

/// A symmetric positive definite matrix with the pattern: every equation of
/// a group couples with every equation of its own group and of the groups it
/// is linked to.
Eigen::MatrixXd denseMatrix(const GroupedPattern& p, std::vector<int>& groupStart)
{
    groupStart.assign(1, 0);
    for (int s : p.sizes)
        groupStart.push_back(groupStart.back() + s);
    const int n = groupStart.back();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n, n);
    const auto couple = [&](int g, int h) {
        for (int i = groupStart[g]; i < groupStart[g + 1]; ++i)
            for (int j = groupStart[h]; j < groupStart[h + 1]; ++j)
                if (i != j)
                    a(i, j) = a(j, i) = value(random);
    };
    for (int g = 0; g + 1 < static_cast<int>(groupStart.size()); ++g)
        couple(g, g);
    for (const auto& [g, h] : p.links)
        couple(g, h);
    for (int i = 0; i < n; ++i)
        a(i, i) = a.row(i).cwiseAbs().sum() + 1.0;
    return a;
}

TEST(NodeSymbolic, FactorisesAsADenseCholeskyWhateverTheGroupsAndTheOrder)
{
    std::vector<GroupedPattern> patterns = {gridWithMaster(5, 4, 6), gridWithMaster(4, 6, 3)};
    // Two chains that never meet (a forest), groups of 1, 2 and 3 equations.
    GroupedPattern forest{"forest", {1, 2, 3, 1, 2, 3, 1, 2, 3, 1}, {{0, 2}, {2, 4}, {4, 6}, {6, 8}, {1, 3}, {3, 5}}};
    forest.links.emplace_back(5, 7);
    forest.links.emplace_back(7, 9);
    patterns.push_back(forest);
    // Single equations, as a matrix whose equations are not grouped.
    GroupedPattern single{"singles", std::vector<int>(12, 1), {}};
    for (int g = 0; g < 12; ++g)
        single.links.emplace_back(g, (5 * g + 3) % 12);
    patterns.push_back(single);

    for (const GroupedPattern& p : patterns) {
        std::vector<int> groupStart;
        const Eigen::MatrixXd dense = denseMatrix(p, groupStart);
        const fe::SupernodalCholesky::Sparse a = dense.sparseView();
        const int n = static_cast<int>(dense.rows());
        const int groups = static_cast<int>(p.sizes.size());
        std::vector<int> reversed(groups);
        std::iota(reversed.rbegin(), reversed.rend(), 0);
        std::vector<int> shuffled(groups);
        std::iota(shuffled.begin(), shuffled.end(), 0);
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
        const fe::EliminationOrder amd = fe::nodeGraphOrdering(a, groupStart);
        std::vector<int> amdGroups;
        for (std::size_t pos = 0; pos + 1 < amd.groupStart.size(); ++pos)
            amdGroups.push_back(static_cast<int>(std::upper_bound(groupStart.begin(), groupStart.end(),
                                                                  amd.order[amd.groupStart[pos]]) -
                                                 groupStart.begin()) -
                                1);

        for (const auto& [orderName, groupOrder] :
             {std::pair{"reversed", reversed}, std::pair{"shuffled", shuffled}, std::pair{"amd", amdGroups}}) {
            SCOPED_TRACE(p.name + ", " + orderName);
            std::vector<int> order, positions;
            for (int g : groupOrder) {
                positions.push_back(static_cast<int>(order.size()));
                for (int i = groupStart[g]; i < groupStart[g + 1]; ++i)
                    order.push_back(i);
            }
            positions.push_back(n);

            fe::SupernodalCholesky cholesky;
            ASSERT_FALSE(cholesky.compute(a, order, positions).has_value());
            // Each group's equations stay consecutive and in their order.
            std::vector<int> position(n);
            for (int i = 0; i < n; ++i)
                position[cholesky.order()[i]] = i;
            for (int g = 0; g < groups; ++g)
                for (int i = groupStart[g] + 1; i < groupStart[g + 1]; ++i)
                    EXPECT_EQ(position[i], position[i - 1] + 1);

            Eigen::MatrixXd b = Eigen::MatrixXd::Random(n, 2);
            const Eigen::MatrixXd expected = dense.llt().solve(b);
            cholesky.solveInPlace(b);
            EXPECT_LT((b - expected).norm(), 1e-12 * expected.norm());
        }
    }
}

}  // namespace
