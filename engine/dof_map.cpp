/*
 * Gives each node DOF a row of equation terms: none if fixed, one if free, up to two for a
 * diaphragm slave's in-plane motion. The constructor numbers the equations first, then builds
 * slave rows from the finished master rows. expand uses the rows to turn a solution into nodal
 * displacements, and addReduced applies their transpose to nodal forces.
 */
#include "engine/dof_map.h"

namespace fe {

namespace {

bool isDiaphragmDof(int dof) { return dof == 0 || dof == 1 || dof == 5; }

}  // namespace

DofMap::DofMap(const Domain& domain)
{
    rows_.resize(6 * domain.nodes().size());

    // 1. The nodes' own equations, in ascending tag order.
    int index = 0;
    for (const auto& [tag, node] : domain.nodes()) {
        nodeIndex_[tag] = index;
        const bool slave = domain.masterOfSlave().count(tag) > 0;
        const int first = numEquations_;
        for (int d = 0; d < 6; ++d) {
            if (node.fixed[d] || (slave && isDiaphragmDof(d)))
                continue;
            DofRow& r = rows_[6 * index + d];
            r.terms[0] = {numEquations_++, 1.0};
            r.count = 1;
        }
        if (numEquations_ > first)
            nodeStarts_.push_back(first);
        ++index;
    }
    // The closing entry lets group g end at nodeStarts_[g + 1]; a node without equations opens no
    // group.
    nodeStarts_.push_back(numEquations_);

    // 2. Slaves follow their master in plan:
    //    u_s = u_m - (y_s - y_m) th_m, v_s = v_m + (x_s - x_m) th_m, th_s = th_m.
    for (const auto& [slaveTag, masterTag] : domain.masterOfSlave()) {
        const Vec3& s = domain.nodes().at(slaveTag).coord;
        const Vec3& m = domain.nodes().at(masterTag).coord;
        const int si = nodeIndex_.at(slaveTag);
        const int mi = nodeIndex_.at(masterTag);
        const DofRow& mz = row(mi, 5);
        // A slave 3 along x and 4 along y from its master gets arms -4 and 3.
        const double arm[2] = {-(s[1] - m[1]), s[0] - m[0]};
        for (int d : {0, 1}) {
            DofRow& r = rows_[6 * si + d];
            r = row(mi, d);
            if (mz.count == 1 && arm[d] != 0.0)
                r.terms[r.count++] = {mz.terms[0].eq, arm[d]};
        }
        rows_[6 * si + 5] = mz;
    }
}

Vec6 DofMap::expand(int nodeIndex, const Eigen::Ref<const Eigen::VectorXd>& q) const
{
    Vec6 u{};
    for (int d = 0; d < 6; ++d) {
        const DofRow& r = row(nodeIndex, d);
        for (int t = 0; t < r.count; ++t)
            u[d] += r.terms[t].coef * q(r.terms[t].eq);
    }
    return u;
}

// Adds into r without clearing it: a force of 10 through a coefficient of -4 adds -40 to that
// equation.
void DofMap::addReduced(int nodeIndex, const Vec6& f, Eigen::VectorXd& r) const
{
    for (int d = 0; d < 6; ++d) {
        const DofRow& dr = row(nodeIndex, d);
        for (int t = 0; t < dr.count; ++t)
            r(dr.terms[t].eq) += dr.terms[t].coef * f[d];
    }
}

}  // namespace fe
