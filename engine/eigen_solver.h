#pragma once
// The lowest eigenpairs of K phi = lambda M phi by shift-invert Lanczos.
// M may be singular (DOFs without mass); K must be positive definite.

#include "engine/assembly.h"

#include <Eigen/Core>
#include <vector>

namespace fe {

struct EigenPairs {
    std::vector<double> values;  ///< lowest first
    Eigen::MatrixXd vectors;     ///< one reduced, mass-normalised vector per column
};

/// Rank of the reduced mass: the number of finite eigenvalues the model has.
int massRank(const SparseMatrix& m);

/// The numModes lowest eigenpairs. Throws EngineError("eigen", ...) when K
/// cannot be factorised, when numModes exceeds the rank of M, or when the
/// iteration does not converge.
EigenPairs lowestModes(const SparseMatrix& k, const SparseMatrix& m, int numModes);

}  // namespace fe
