#pragma once
// The lowest eigenpairs of K phi = lambda M phi by shift-invert Lanczos.
// M may be singular (DOFs without mass); K must be positive definite.

#include "engine/assembly.h"
#include "engine/stiffness_factorization.h"

#include <Eigen/Core>
#include <vector>

namespace fe {

struct EigenPairs {
    std::vector<double> values;  ///< lowest first
    Eigen::MatrixXd vectors;     ///< one reduced, mass-normalised vector per column
};

/// Rank of the reduced mass: the number of finite eigenvalues the model has.
/// Eigenvalues of M below 1e-12 of its largest diagonal term count as zero.
int massRank(const SparseMatrix& m);

/// The count lowest eigenpairs, count in 1..rank with rank = massRank(m),
/// from a successful factorisation of k. Throws EngineError (NoConvergence)
/// when the iteration does not converge.
EigenPairs lowestModes(const SparseMatrix& k, const StiffnessFactorization& factor, const SparseMatrix& m,
                       int count, int rank);

}  // namespace fe
