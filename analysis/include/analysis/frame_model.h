#pragma once
#include "analysis/geo_model.h"
#include "analysis/model_inputs.h"

namespace fe {
class Engine;
}

namespace analysis {

/// Clears the engine's domain and builds the whole frame model from `in`:
/// grid nodes, one master per floor (UZ, RX, RY fixed) with a rigid diaphragm
/// over every node of its level, the fixed base, columns (transformation 1,
/// PDelta, vecxz (1,0,0)) and beams (transformation 2, Linear, vecxz (1,-1,0))
/// with their distributed mass, and the floor masses f times the level's
/// bay_floor_mass (seismic_weight.h) in UX and UY.
/// Returns the tables the model was built from. Throws AnalysisError when the
/// engine refuses a command.
FrameTables build_frame_model(fe::Engine& engine, const ModelInputs& in);

}  // namespace analysis
