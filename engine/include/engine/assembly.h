#pragma once
// Sparse assembly of the reduced system: K_red = T' K T, M_red = T' M T,
// P_red = T' P, straight from the members and nodes into triplets.

#include "engine/dof_map.h"
#include "engine/domain.h"

#include <Eigen/Core>
#include <Eigen/SparseCore>

namespace fe {

using SparseMatrix = Eigen::SparseMatrix<double>;

/// The reduced stiffness, both triangles stored.
SparseMatrix assembleStiffness(const Domain& domain, const DofMap& dofs);

/// The reduced lumped mass (nodal masses plus the members' end masses), both triangles.
SparseMatrix assembleMass(const Domain& domain, const DofMap& dofs);

/// The reduced load vector of all patterns at the given pseudo-time
/// (a Linear time series has the factor t).
Eigen::VectorXd assembleLoads(const Domain& domain, const DofMap& dofs, double time);

}  // namespace fe
