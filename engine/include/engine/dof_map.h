#pragma once
// Constraint transformation and equation numbering.
//
// Every node DOF is written as a combination of at most two equations:
// u = sum(coef * q[eq]). Restrained DOFs have no term; a diaphragm slave's
// UX, UY, RZ are taken from its master as a rigid body in plan. This is the
// matrix T of K_red = T' K T, stored row by row.

#include "engine/domain.h"

#include <Eigen/Core>
#include <array>
#include <map>
#include <vector>

namespace fe {

struct DofTerm {
    int eq = -1;
    double coef = 0.0;
};

/// The terms of one node DOF; count is 0, 1 or 2.
struct DofRow {
    std::array<DofTerm, 2> terms{};
    int count = 0;
};

class DofMap {
public:
    /// Numbers the equations node by node in ascending tag order, each node's
    /// own free DOFs in DOF order; restrained DOFs and slaves' UX, UY, RZ get none.
    explicit DofMap(const Domain& domain);

    int numEquations() const { return numEquations_; }
    /// Position of a node in ascending tag order.
    int nodeIndex(int tag) const { return nodeIndex_.at(tag); }
    const DofRow& row(int nodeIndex, int dof) const { return rows_[6 * nodeIndex + dof]; }
    /// The first equation of each node that has any, in ascending order, then
    /// numEquations(): a node's own equations are consecutive.
    const std::vector<int>& nodeEquationStarts() const { return nodeStarts_; }

    /// u = T q for one node.
    Vec6 expand(int nodeIndex, const Eigen::Ref<const Eigen::VectorXd>& q) const;
    /// Adds T' f for one node's load vector into r.
    void addReduced(int nodeIndex, const Vec6& f, Eigen::VectorXd& r) const;

private:
    std::map<int, int> nodeIndex_;
    std::vector<DofRow> rows_;
    std::vector<int> nodeStarts_;
    int numEquations_ = 0;
};

}  // namespace fe
