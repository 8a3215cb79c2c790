#include "engine/stiffness_factorization.h"

#include <cmath>

namespace fe {

bool StiffnessFactorization::compute(const SparseMatrix& k)
{
    failure_.clear();
    succeeded_ = false;
    ldlt_.compute(k);
    if (ldlt_.info() != Eigen::Success) {
        failure_ = "the stiffness matrix is singular (the factorisation failed)";
        return false;
    }
    // Pivot i of P K P' belongs to equation perm[i] of K.
    const Eigen::VectorXd pivots = ldlt_.vectorD();
    const auto& perm = ldlt_.permutationPinv().indices();
    const Eigen::VectorXd diag = k.diagonal();
    for (Eigen::Index i = 0; i < pivots.size(); ++i) {
        const double scale = std::abs(diag(perm(i)));
        if (!(pivots(i) > 1e-10 * scale) || scale == 0.0) {
            failure_ = "the stiffness matrix is singular or not positive definite (pivot " +
                       std::to_string(i) + " of equation " + std::to_string(perm(i)) + ")";
            return false;
        }
    }
    succeeded_ = true;
    return true;
}

}  // namespace fe
