#pragma once
// The regularity of a frame from its static steps: per direction, the soft
// storey (from the + step) and the torsional irregularity (from both signs
// of the eccentricity); then, over both directions, Ia, Ip and what they
// set; and per direction the drift tables of both signs and the one that
// governs. Units: N, m, rad.

#include <array>
#include <vector>

#include "analysis/model/centre_of_mass.h"
#include "analysis/check/drift_table.h"
#include "analysis/check/eccentricity_sign.h"
#include "analysis/check/edge_drift_table.h"
#include "analysis/inputs/model_inputs.h"
#include "analysis/rules/regularity.h"
#include "analysis/check/soft_storey.h"
#include "analysis/common/table.h"
#include "analysis/check/torsional_irregularity.h"

namespace analysis {

struct MasterDisplacement;

/// The plan and storeys the checks measure on.
struct FramePlan {
    double Lx = 0;                       ///< the plan's length along X, m (edge lines x = 0 and x = Lx)
    double Ly = 0;                       ///< along Y, m
    std::vector<PlanPoint> masters;      ///< each floor master's position, level 1 first
    std::vector<double> storey_heights;  ///< storey 1 first, m
};

/// The plan of a frame as built: its lengths, each master where Diap puts it
/// ([tag, x, y, z] per level) and each storey's height.
FramePlan frame_plan(const ModelInputs& in, const Table& Diap);

/// The drift table's geometry: each master's arm to the farther edge line.
DriftGeometry drift_geometry(const FramePlan& plan);

/// The static steps of one direction: index 0 the + sign of the eccentricity, 1 the − sign.
using SignedSteps = std::array<std::vector<MasterDisplacement>, 2>;

struct DirectionRegularity {
    SoftStoreyCheck soft_storey;                        ///< from the + step
    std::array<TorsionalIrregularityCheck, 2> torsion;  ///< + then −
    TorsionOverSigns torsion_worst;
    DirectionIrregularities found() const { return {soft_storey.verdict, torsion_worst.verdict}; }
};

/// The soft storey along `direction` from the + step; VS: the storey shears of
/// the forces without the C/R minimum.
SoftStoreyCheck direction_soft_storey(Direction direction, const std::vector<double>& VS, const SignedSteps& steps);

/// The soft storey and the torsional check of both signs along `direction`;
/// a storey counts in the torsional check at counting_factor R
/// (torsion_counting_factor: 0.85 when an irregularity in height is found, else 0.75).
DirectionRegularity check_direction_regularity(const FramePlan& plan, Direction direction,
                                               const std::vector<double>& VS, const SignedSteps& steps, double R,
                                               double counting_factor);

/// Both signs' unrounded drift tables and the sign that governs
/// (+1 or −1, by the larger largest drift along the direction).
struct SignedDriftTables {
    std::array<DriftTable, 2> tables;  ///< + then −
    int governing_sign = 1;
    const DriftTable& governing() const { return tables[sign_index(governing_sign)]; }
};
/// inelastic: f R (inelastic_factor); VS_design: the storey shears the table
/// shows (with the C/R minimum).
SignedDriftTables signed_drift_tables(const FramePlan& plan, Direction direction, double inelastic,
                                      const std::vector<double>& VS_design, const SignedSteps& steps);

}  // namespace analysis
