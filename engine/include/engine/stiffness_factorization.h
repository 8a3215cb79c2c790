#pragma once
// The factorisation of a reduced stiffness that every solve with K goes
// through: a supernodal Cholesky K = P' L L' P in a fill-reducing order of
// the node graph, refusing singular and indefinite matrices.

#include "engine/assembly.h"
#include "engine/supernodal_cholesky.h"

#include <string>
#include <vector>

namespace fe {

class StiffnessFactorization {
public:
    /// Factorises K (both triangles stored). groupStart splits the equations
    /// into consecutive groups that are ordered as one (a node's equations),
    /// ending with K.rows(); empty, each equation is a group of its own.
    /// Returns false, with failure() saying why, when K is not positive
    /// definite: a pivot that is not positive, or that is below a relative
    /// 1e-10 of its equation's diagonal (a mechanism lost in round-off).
    bool compute(const SparseMatrix& k, std::vector<int> groupStart = {});
    /// x = inv(K) * b; only after a successful compute().
    Eigen::VectorXd solve(const Eigen::VectorXd& b) const
    {
        Eigen::VectorXd x = b;
        cholesky_.solveInPlace(x);
        return x;
    }
    /// x = inv(K) * b into storage the caller owns; x must not alias b.
    void solve(const Eigen::Ref<const Eigen::VectorXd>& b, Eigen::Ref<Eigen::VectorXd> x) const
    {
        x = b;
        cholesky_.solveInPlace(x);
    }
    /// X = inv(K) * X for every column of X at once.
    void solveInPlace(Eigen::Ref<Eigen::MatrixXd> x) const { cholesky_.solveInPlace(x); }
    bool succeeded() const { return succeeded_; }
    const std::string& failure() const { return failure_; }
    Eigen::Index rows() const { return cholesky_.rows(); }

private:
    SupernodalCholesky cholesky_;
    bool succeeded_ = false;
    std::string failure_;
};

}  // namespace fe
