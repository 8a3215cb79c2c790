#pragma once
// The design forces of every member in the driver's JSON ("member_forces"):
// the loads of the gravity cases, the seismic inputs per direction, and per
// member (in the element order of the model) its end forces in every case,
// combination and the envelope, the seismic case's parts, a beam's stations
// and the member loads as issued. Units N, N m, m; end forces in localForce
// order and signs (see analysis/member_response.h).

#include "analysis/forces/design_forces.h"
#include "json_writer.h"

namespace tools {

/// The value of "member_forces": {"ok", "conventions", "loads" {"wD", "wL" (N/m2), "beam_self_weight",
/// "column_self_weight_per_storey" (N/m), "rule"}, "static_steps" [{"name", "analyze_rc"}], "seismic" {"X", "Y":
/// {"F_design", "eccentricity_e", "MZ" {"+", "-"}, "spectral_scale_factor", "torsion_moments", "Sa"}},
/// "seismic_rule", "combinations", "column_transformation", "spectral_modes_used", "repeated_period_clusters"
/// (1-based modes), "elements" [{"tag", "kind", "storey", "grid", "nodes", "length", "end_forces" {"CM", "CV",
/// "static_X+", "static_X-", ..., "CS_X", "CS_Y", "U1", "U2_X" .. "U5_Y", "envelope_max", "envelope_min"},
/// "cqc_unscaled" {"X", "Y"}, "torsion_step" {"X", "Y"}, beams: "stations" {"x", "M" and "V" {"CM", "CV", "CS_X",
/// "CS_Y", "envelope_max", "envelope_min"}, "cqc_unscaled" {"X", "Y": M then V}}, "gravity_eleLoads" {"CM", "CV":
/// the arguments after -beamUniform, three for a whole member, eight for a part}}]}.
void write_member_forces(JsonWriter& out, const analysis::DesignForces& f);

}  // namespace tools
