/*
 * Prepares the plan geometry and uses it to judge soft storeys and torsion in one direction, and
 * to build the drift tables for both signs of the eccentricity. The masters' positions and storey
 * heights gathered in FramePlan feed both tasks. In the paired steps and tables, index 0 is the
 * plus sign and index 1 the minus sign, an order governing_sign relies on.
 */
#include "analysis/check/regularity_check.h"

#include <cstddef>

#include "analysis/rules/e030.h"
#include "analysis/check/eccentricity_sign.h"
#include "analysis/model/frame_dimensions.h"
#include "analysis/check/static_method.h"

namespace analysis {

FramePlan frame_plan(const ModelInputs& in, const Table& Diap)
{
    FramePlan plan;
    plan.Lx = plan_length_x(in);
    plan.Ly = plan_length_y(in);
    for (std::size_t j = 0; j < Diap.rows(); ++j) {
        plan.masters.push_back({Diap(j, 1), Diap(j, 2)});
        // Storeys are numbered from 1, rows of Diap from 0.
        plan.storey_heights.push_back(storey_height(in, static_cast<int>(j) + 1));
    }
    return plan;
}

// The arm for motion along X is measured in y, and the other way round. With a master at y = 4 in
// a plan 10 long in y, arm_x is 6, the distance to the farther edge.
DriftGeometry drift_geometry(const FramePlan& plan)
{
    DriftGeometry g;
    for (const PlanPoint& m : plan.masters) {
        g.arm_x.push_back(farther_edge_arm(m.y, plan.Ly));
        g.arm_y.push_back(farther_edge_arm(m.x, plan.Lx));
    }
    g.storey_heights = plan.storey_heights;
    return g;
}

namespace {

std::vector<double> along(Direction direction, const std::vector<MasterDisplacement>& masters)
{
    std::vector<double> u;
    for (const MasterDisplacement& d : masters)
        u.push_back(direction == Direction::X ? d.ux : d.uy);
    return u;
}

}  // namespace

// Uses the displacements of the first sign only, for the shears given; no inelastic factor enters
// here.
SoftStoreyCheck direction_soft_storey(Direction direction, const std::vector<double>& VS, const SignedSteps& steps)
{
    return check_soft_storey(VS, along(direction, steps[0]));
}

DirectionRegularity check_direction_regularity(const FramePlan& plan, Direction direction,
                                               const std::vector<double>& VS, const SignedSteps& steps, double R,
                                               double counting_factor)
{
    const bool along_x = direction == Direction::X;
    // Edge displacements depend on the coordinate perpendicular to the motion, so checks along X
    // need each master's y and the length Ly.
    std::vector<double> across;
    for (const PlanPoint& m : plan.masters)
        across.push_back(along_x ? m.y : m.x);
    DirectionRegularity out;
    out.soft_storey = direction_soft_storey(direction, VS, steps);
    for (std::size_t s = 0; s < 2; ++s) {
        std::vector<double> rz;
        for (const MasterDisplacement& d : steps[s])
            rz.push_back(d.rz);
        const auto drifts = edge_drifts(direction, along(direction, steps[s]), rz, across, along_x ? plan.Ly : plan.Lx);
        // The caller's factor scales R for this check only; the drift tables do not use it.
        out.torsion[s] = check_torsional_irregularity(drifts, plan.storey_heights, counting_factor * R);
    }
    // Each sign keeps its own result, since the caller later reports the ratio of the governing
    // one, while the verdict comes from the worse of the two.
    out.torsion_worst = worst_of_signs(out.torsion[0], out.torsion[1]);
    return out;
}

SignedDriftTables signed_drift_tables(const FramePlan& plan, Direction direction, double inelastic,
                                      const std::vector<double>& VS_design, const SignedSteps& steps)
{
    const DriftGeometry geometry = drift_geometry(plan);
    SignedDriftTables out;
    for (std::size_t s = 0; s < 2; ++s)
        out.tables[s] = edge_drift_table(geometry, inelastic, VS_design, steps[s]);
    const bool along_x = direction == Direction::X;
    // Only the drift along the direction of analysis decides the sign, although each table holds
    // both axes.
    out.governing_sign = governing_sign(largest_drift(out.tables[0], along_x), largest_drift(out.tables[1], along_x));
    return out;
}

}  // namespace analysis
