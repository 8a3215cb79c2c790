#pragma once
// One choice of mode shapes where the eigenvalues leave a choice. Modes of
// equal eigenvalue (the X and Y modes of a square plan) span a space in which
// every mass-orthonormal basis is as good as another, and round-off picks
// one: a different instruction set or summation order picks another, and the
// per-mode tables and drawings change with it. Here each such basis is turned
// so that its modes are as pure along X, then Y, then RZ as the space allows,
// and every mode's sign is fixed by its own motion.

#include "engine/assembly.h"
#include "engine/dof_map.h"
#include "engine/domain.h"

#include <Eigen/Core>
#include <vector>

namespace fe {

/// Eigenvalues that agree to this relative tolerance are one group.
constexpr double equalEigenvalueTolerance = 1e-9;

/// The reduced vectors of a rigid motion of the whole model, one column each
/// for X, Y and RZ: 1 on every free UX (UY, RZ) equation of a node that is no
/// diaphragm's slave. A slave follows its master, so for a frame of floor
/// diaphragms RZ is each floor turning about its master.
Eigen::MatrixXd rigidBodyInfluence(const Domain& domain, const DofMap& dofs);

/// Turns the columns of each group of `values` (ascending) whose neighbours
/// agree within equalEigenvalueTolerance: the first takes all of the group's
/// participation along X (influence column 0), the next all of what is left
/// along Y, then RZ; what none of them moves (vertical modes) is fixed the
/// same way by fixed pseudo-random motions. Each mode's participation
/// r' M phi along the motion that chose it is positive. A mode alone in its
/// group keeps its shape and takes the sign that makes its participation
/// positive along the one of X, Y, RZ it moves most (a fixed pseudo-random
/// motion where it moves along none), so that no mode's sign is left to the
/// iteration. The columns must be
/// M-orthonormal; they stay so, and the values are not changed (they agree
/// within the tolerance anyway).
void canonicalModes(const std::vector<double>& values, Eigen::Ref<Eigen::MatrixXd> vectors, const SparseMatrix& m,
                    const Eigen::MatrixXd& influence);

}  // namespace fe
