#pragma once
#include <vector>

#include "analysis/inputs/geo_model.h"
#include "analysis/inputs/model_inputs.h"

namespace fe {
class Engine;
}

namespace analysis {

/// The floor mass of every node of `nodes` (the Nodes table of GeoModel2), kg:
/// f times the level's bay_floor_mass with one length each way, as always;
/// with bays typed one by one, the level's floor_load times the tributary
/// widths along X and Y (seismic_weight.h). The base carries none.
std::vector<double> floor_masses(const ModelInputs& in, const Table& nodes);

/// The tables of the frame `in` describes. With any list, each level's master
/// stands at that level's centre of mass (each grid node weighing its floor
/// mass and half of every member at it); otherwise at the plan's centre.
/// Throws AnalysisError when the grid cannot be made.
FrameTables frame_tables(const ModelInputs& in);

/// Clears the engine's domain and builds the whole frame model from `in`:
/// grid nodes, one master per floor (placed as frame_tables places it; UZ,
/// RX, RY fixed) with a rigid diaphragm over every node of its level, the
/// fixed base, columns (transformation 1, Linear, vecxz (1,0,0)) and beams (transformation 2, Linear, vecxz (1,-1,0))
/// with their distributed mass (columns of storey i with storey i's side), and
/// the floor masses (floor_masses) in UX and UY.
/// Returns the tables the model was built from. Throws AnalysisError when the
/// engine refuses a command.
FrameTables build_frame_model(fe::Engine& engine, const ModelInputs& in);

}  // namespace analysis
