#include "engine/stiffness_factorization.h"

#include "engine/node_ordering.h"

#include <cmath>
#include <numeric>

namespace fe {

bool StiffnessFactorization::compute(const SparseMatrix& k, std::vector<int> groupStart)
{
    failure_.clear();
    succeeded_ = false;
    const int n = static_cast<int>(k.rows());
    if (groupStart.empty()) {
        groupStart.resize(static_cast<std::size_t>(n) + 1);
        std::iota(groupStart.begin(), groupStart.end(), 0);
    }
    const EliminationOrder elimination = nodeGraphOrdering(k, groupStart);
    const std::vector<int>& order = cholesky_.order();
    const auto refused = [&](int i) {
        failure_ = "the stiffness matrix is singular or not positive definite (pivot " + std::to_string(i) +
                   " of equation " + std::to_string(order[i]) + ")";
        return false;
    };
    if (const std::optional<int> bad = cholesky_.compute(k, elimination.order, elimination.groupStart))
        return refused(*bad);
    // Pivot i belongs to equation order[i] of K.
    for (int i = 0; i < n; ++i) {
        const double scale = std::abs(k.coeff(order[i], order[i]));
        if (!(cholesky_.pivot(i) > 1e-10 * scale) || scale == 0.0)
            return refused(i);
    }
    succeeded_ = true;
    return true;
}

}  // namespace fe
