#pragma once
// The loads of the gravity cases CM (dead) and CV (live) on the frame's
// members: the floor load reaches the beams by the two-way 45 degree rule,
// each panel (one bay by one bay) giving each of its four edge beams the
// trapezoid (long side) or triangle (short side, or a square's) bounded by
// the 45 degree lines from its corners; a beam takes the panel below it (in
// y for a beam along X, in x for one along Y) first, then the one above.
// With no bay along Y every beam along X takes a strip of half dy (likewise
// along X); with none either way the floor load stands at the nodes. CM adds
// the members' self-weight: beams along them, columns along their axis.
// Units: N, m; intensities per length in each member's local axes (local y
// is up for every beam, local x up for every column), negative downwards.

#include <vector>

#include "analysis/model/frame_members.h"
#include "analysis/inputs/geo_model.h"
#include "analysis/inputs/model_inputs.h"
#include "engine/engine.h"

namespace analysis {

/// A floor load standing at a node (no beam to take it), N, downwards negative.
struct NodalGravityLoad {
    int node = 0;
    double Fz = 0;
};

/// The loads of one case, as the engine takes them.
struct GravityLoadCase {
    /// One list per member (the order of frame_members), each piece its own eleLoad.
    std::vector<std::vector<fe::BeamUniformLoad>> members;
    std::vector<NodalGravityLoad> nodal;
};

struct GravityLoads {
    double wD = 0;                            ///< (wLosa + wAcab + wTabi) g, N/m^2
    double wL = 0;                            ///< wLive g, N/m^2
    double beam_self_weight = 0;              ///< rho b h g, N/m
    std::vector<double> column_self_weight;   ///< rho a_i^2 g per storey, storey 1 first, N/m
    GravityLoadCase CM, CV;
};

/// Both cases' loads on every member of `members` (frame_members(in, t)).
GravityLoads gravity_loads(const ModelInputs& in, const FrameTables& t, const std::vector<FrameMember>& members);

}  // namespace analysis
