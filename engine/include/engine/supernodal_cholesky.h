#pragma once
// Multifrontal supernodal Cholesky factorisation A = L L' of a sparse
// symmetric positive definite matrix in a given elimination order, on
// Eigen's dense kernels (blocked LLT, triangular solves, rank-k updates).
//
// Columns whose L columns share one row structure form a supernode, and a
// small supernode takes in its parent when that adds few zeros; each is
// factorised as one dense front (m rows, its k columns first). The columns
// are eliminated in a postorder of the elimination tree, so the Schur
// complements waiting for their parents' fronts form one stack.

#include "engine/large_buffer.h"
#include "engine/supernodal_kernels.h"

#include <Eigen/Core>
#include <Eigen/SparseCore>
#include <memory>
#include <optional>
#include <vector>

namespace fe {

class SupernodalCholesky {
public:
    using Sparse = Eigen::SparseMatrix<double>;

    /// Factorises P A P', where order[i] is the equation of A eliminated i-th
    /// (A with both triangles stored, compressed), rearranged into a
    /// postorder of its elimination tree, which has the same fill (order()). Positions groupStart[g] ..
    /// groupStart[g + 1] - 1 of the order are one group (a node's equations):
    /// its columns are given one pattern, so that they share a supernode.
    /// Returns the position in the elimination order of the first pivot that
    /// is not positive, or nothing when the factorisation succeeded.
    std::optional<int> compute(const Sparse& a, std::vector<int> order, std::vector<int> groupStart)
    {
        analyse(a, std::move(order), std::move(groupStart));
        return factorize(a);
    }
    /// The symbolic half of compute(): the postorder, the supernodes and their rows.
    void analyse(const Sparse& a, std::vector<int> order, std::vector<int> groupStart);
    /// The numeric half: factorises a matrix with the pattern last analysed,
    /// with the given build of the kernels.
    std::optional<int> factorize(const Sparse& a, const CholeskyKernels& kernels = choleskyKernels());
    /// This analysis without the factor: to factorise later matrices of the same pattern.
    SupernodalCholesky structure() const;

    Eigen::Index rows() const { return s_.n; }
    /// The elimination order taken: order()[i] is the equation eliminated i-th.
    const std::vector<int>& order() const { return s_.order; }
    /// The pivot of the i-th eliminated equation (L_ii squared), after a success.
    double pivot(int i) const;
    /// x = inv(A) * x for every column of x, in place, with the kernels that factorised A.
    void solveInPlace(Eigen::Ref<Eigen::MatrixXd> x) const;
    /// Nonzeros of L (the lower triangles of the supernodes' diagonal blocks and their rows below).
    std::size_t factorNonZeros() const;
    /// Floating-point operations of one numeric factorisation (each supernode's
    /// column of c nonzeros costs c squared), the zeros the supernodes carry included.
    double factorFlops() const;

private:
    SupernodalStructure s_;
    LargeBuffer values_;
    const CholeskyKernels* kernels_ = nullptr;  ///< the build that made values_
};

}  // namespace fe
