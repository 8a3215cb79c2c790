#pragma once
// Sparse LDL' factorisation of a reduced stiffness, with a fill-reducing
// (AMD) ordering, that refuses singular and indefinite matrices.

#include "engine/assembly.h"

#include <Eigen/SparseCholesky>
#include <string>

namespace fe {

class StiffnessFactorization {
public:
    /// Factorises K (both triangles stored; the lower one is read).
    /// Returns false, with failure() saying why, when K is not positive
    /// definite: a pivot that is not positive, or that is below a relative
    /// 1e-10 of its equation's diagonal (a mechanism lost in round-off).
    bool compute(const SparseMatrix& k);
    /// x = inv(K) * b; only after a successful compute().
    Eigen::VectorXd solve(const Eigen::VectorXd& b) const { return ldlt_.solve(b); }
    /// x = inv(K) * b into storage the caller owns (no allocation); x must not alias b.
    void solve(const Eigen::Ref<const Eigen::VectorXd>& b, Eigen::Ref<Eigen::VectorXd> x) const
    {
        x = ldlt_.solve(b);
    }
    bool succeeded() const { return succeeded_; }
    const std::string& failure() const { return failure_; }
    Eigen::Index rows() const { return ldlt_.rows(); }

private:
    Eigen::SimplicialLDLT<SparseMatrix, Eigen::Lower, Eigen::AMDOrdering<int>> ldlt_;
    bool succeeded_ = false;
    std::string failure_;
};

}  // namespace fe
