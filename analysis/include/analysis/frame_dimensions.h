#pragma once
// The dimensions of the frame that the seismic stages use, read from the
// form's values in one place: plan lengths, storey heights, the arms of the
// accidental torsion. Lengths in m.

#include <vector>

#include "analysis/model_inputs.h"

namespace analysis {

/// The plan's length along X (nx dx) and along Y (ny dy).
double plan_length_x(const ModelInputs& in);
double plan_length_y(const ModelInputs& in);

/// The plan dimension across a load along `direction`: the Y length for X,
/// the X length for Y; 0 without direction.
double plan_dimension_across(const ModelInputs& in, Direction direction);

/// Half of it: the arm of the plan's edge from the floor master.
double half_plan_across(const ModelInputs& in, Direction direction);

/// The accidental eccentricity across the load: 5 % of plan_dimension_across.
double eccentricity(const ModelInputs& in, Direction direction);

/// The height of storey j (1-based), from level j-1 to level j.
double storey_height(const ModelInputs& in, int j);

/// H_j, the height of level j above the base, for j = 1 .. nz.
std::vector<double> floor_heights(const ModelInputs& in);

/// The height of the roof above the base.
double building_height(const ModelInputs& in);

}  // namespace analysis
