#pragma once
// The plan of one level of the model the engine holds, as the report prints
// it: the grid, the level's floor master at its centre of mass, and the
// accidental eccentricities of the static method about it.

#include "analysis/inputs/model_inputs.h"
#include "plot/model_geometry.h"
#include "plot/plan_view.h"

namespace fe {
class Engine;
}

namespace report {

/// Level `level` (1 = the first floor). Throws std::out_of_range when the
/// model has no master of that level.
plot::PlanView level_plan(const fe::Engine& engine, const analysis::ModelInputs& in, int level = 1);

/// The same from a model's geometry alone, its eccentricities 5 % of the grid's spans.
plot::PlanView level_plan(const plot::ModelGeometry& g, int level);

}  // namespace report
