#pragma once
// The report's "Fuerzas de diseño": the load cases with their loads, the
// E.060 combinations, and for each storey and kind of member the governing
// design values, each naming its member and axes; and, when asked, an annex
// with every member's envelope. Forces and moments in the unit chosen.

#include "analysis/forces/design_forces.h"
#include "analysis/common/force_units.h"

#include "report/report_content.h"

namespace report {

/// The governing values of one storey's beams of one kind, from the envelope:
/// the least moment at a support (station 0 or L), the largest in the span
/// (L/4, L/2, 3L/4), the largest shear in magnitude; each with its member's index.
struct BeamGoverning {
    int storey = 0;
    analysis::MemberKind kind = analysis::MemberKind::BeamX;
    double support_moment = 0, span_moment = 0, shear = 0;  ///< N m, N m, N
    std::size_t support_member = 0, span_member = 0, shear_member = 0;
};

/// The governing values of one storey's columns: over every combination, the
/// largest and the smallest axial force at the foot (tension +) with the
/// largest end moment of that combination; from the envelope, the largest
/// end moment and shear in magnitude, either plane.
struct ColumnGoverning {
    int storey = 0;
    double N_max = 0, M_at_N_max = 0, N_min = 0, M_at_N_min = 0, moment = 0, shear = 0;  ///< N, N m
    std::size_t N_max_member = 0, N_min_member = 0, moment_member = 0, shear_member = 0;
    std::size_t N_max_combination = 0, N_min_combination = 0;
};

/// Storey by storey, beams along X before those along Y; kinds the model lacks are left out.
std::vector<BeamGoverning> beam_governing(const analysis::DesignForces& d);
std::vector<ColumnGoverning> column_governing(const analysis::DesignForces& d);

/// The part's texts and tables, its figures in `units`; its heading without a number.
ReportSection design_forces_section(const analysis::DesignForces& d, analysis::ForceUnits units);

/// Every member's envelope, in `units`: the beams' moments at the supports and mid-span and
/// largest shear, the columns' axial forces and largest moment and shear.
ReportSection member_forces_annex(const analysis::DesignForces& d, analysis::ForceUnits units);

}  // namespace report
