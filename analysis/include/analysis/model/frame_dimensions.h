#pragma once
// The dimensions of the frame, read from the form's values in one place: the
// grid's lines and bays, the storeys and their column sides, plan lengths and
// the arms of the accidental torsion. A length field holds one value for all
// bays (storeys), giving lines at k·dx as the form always did, or one value
// per bay (storey), giving lines at the running sums. Lengths in m.

#include <vector>

#include "analysis/inputs/geo_model.h"
#include "analysis/inputs/model_inputs.h"

namespace analysis {

/// Whether any length or the column side was typed as a list: the floor
/// masses then follow the bays beside each node and the floor masters stand
/// at the centres of mass.
bool has_lists(const ModelInputs& in);

/// The lines of the grid: x, y and the levels' z, 0 first.
GridLines grid_lines(const ModelInputs& in);

/// The floor width node line k carries along X: half the sum of the bays
/// beside it (a missing bay counts 0); dx/2 with no bay along X. Likewise along Y.
double tributary_width_x(const ModelInputs& in, int k);
double tributary_width_y(const ModelInputs& in, int j);

/// The plan's length along X (the sum of the bays) and along Y.
double plan_length_x(const ModelInputs& in);
double plan_length_y(const ModelInputs& in);

/// The plan dimension across a load along `direction`: the Y length for X,
/// the X length for Y; 0 without direction.
double plan_dimension_across(const ModelInputs& in, Direction direction);

/// The accidental eccentricity across the load: 5 % of plan_dimension_across.
double eccentricity(const ModelInputs& in, Direction direction);

/// The height of storey j (1-based), from level j-1 to level j.
double storey_height(const ModelInputs& in, int j);

/// Every storey's height, storey 1 first.
std::vector<double> storey_heights(const ModelInputs& in);

/// The side of the columns of storey j (1-based).
double column_side(const ModelInputs& in, int j);

/// The column section of every storey, storey 1 first: column_section of its
/// side, worked out once for all the columns of a model.
std::vector<ColumnSection> column_sections(const ModelInputs& in);

/// H_j, the height of level j above the base, for j = 1 .. nz.
std::vector<double> floor_heights(const ModelInputs& in);

/// The height of the roof above the base.
double building_height(const ModelInputs& in);

}  // namespace analysis
