#pragma once
// The regularity of an analysed frame in the driver's JSON: the centres of
// mass, the factors Ia and Ip and what they set, and per direction the soft
// storey, the torsional irregularity and the sign of the eccentricity that governs.

#include <nlohmann/json.hpp>
#include <vector>

#include "analysis/centre_of_mass.h"
#include "analysis/regularity.h"
#include "analysis/regularity_check.h"

namespace tools {

using json = nlohmann::ordered_json;

/// [{"level": 1, "x": ..., "y": ...}, ...], m.
json centre_of_mass_json(const std::vector<analysis::PlanPoint>& centres);

/// {"Ia", "Ip", "R0", "R_required", "R_ok", "regular", "drift_factor", "spectral_min_shear_fraction"}.
json regularity_json(const analysis::Regularity& r);

/// "soft_storey" ({"stiffness" N/m, "ratio_to_storey_above", "ratio_to_mean_of_3_above" with null where
/// not computed, "verdict": "none", "irregular" or "extreme"}), "torsional_irregularity" ("regular",
/// "irregular" or "extreme") and "torsion_worst_ratio", added to a direction's object.
void add_direction_regularity(json& direction, const analysis::DirectionRegularity& r, int governing_sign);

}  // namespace tools
