#pragma once
// The regularity of an analysed frame in the driver's JSON: the centres of
// mass, the factors Ia and Ip and what they set, and per direction the soft
// storey, the torsional irregularity and the sign of the eccentricity that governs.

#include <vector>

#include "analysis/model/centre_of_mass.h"
#include "analysis/rules/e030_restrictions.h"
#include "analysis/check/mass_irregularity.h"
#include "analysis/rules/regularity.h"
#include "analysis/check/regularity_check.h"
#include "json_writer.h"

namespace tools {

/// The torsional irregularity's verdict: "regular", "irregular" or "extreme".
const char* torsion_name(analysis::Irregularity i);

/// [{"level": 1, "x": ..., "y": ...}, ...], m.
void write_centres_of_mass(JsonWriter& out, const std::vector<analysis::PlanPoint>& centres);

/// {"Ia", "Ip", "R0", "R_required", "R_ok", "regular", "drift_factor", "spectral_min_shear_fraction",
/// "height_irregularity", "torsion_counting_factor_f", "mass_irregularity" ("none" or "irregular"),
/// "mass_irregularity_ratios" ({"P" N, "ratio_to_level_below", "ratio_to_level_above" with null where not
/// compared, "level_verdict": "regular", "irregular" or "not checked (roof)"}), "table_10" ({"allowed", "rule"})}.
void write_regularity(JsonWriter& out, const analysis::Regularity& r, const analysis::MassIrregularityCheck& mass,
                      const std::vector<double>& P, const analysis::RestrictionCheck& table_10);

/// "governing_sign", "soft_storey" ({"stiffness" N/m, "ratio_to_storey_above", "ratio_to_mean_of_3_above" with
/// null where not computed, "verdict": "none", "irregular" or "extreme"}), "torsional_irregularity" ("regular",
/// "irregular" or "extreme") and "torsion_worst_ratio", as members of the direction's open object.
void write_direction_regularity(JsonWriter& out, const analysis::DirectionRegularity& r, int governing_sign);

}  // namespace tools
