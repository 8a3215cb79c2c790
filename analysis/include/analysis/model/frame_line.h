#pragma once
// The plane frames of the grid, as the design forces are drawn and read:
// a line along X is a row of constant y (grid line j), a line along Y a row
// of constant x (grid line k). A line holds its beams along it and every
// column standing on it; a column belongs to one line each way.

#include <cstddef>
#include <vector>

#include "analysis/model/frame_members.h"
#include "analysis/inputs/geo_model.h"
#include "analysis/inputs/model_inputs.h"

namespace analysis {

struct FrameLine {
    Direction along = Direction::X;  ///< X: the line y = y_j; Y: the line x = x_k
    int index = 0;                   ///< j (along X) or k (along Y), 0-based
};

/// Every line of the grid: those along X (j = 0 .. ny), then those along Y (k = 0 .. nx).
std::vector<FrameLine> frame_lines(const ModelInputs& in);

/// Whether `m` lies in `line`.
bool in_line(const FrameMember& m, const FrameLine& line);

/// The indices into `members` of the members in `line`, in their order.
std::vector<std::size_t> line_members(const std::vector<FrameMember>& members, const FrameLine& line);

/// A member's ends in the line's elevation: s along the line (x for a line
/// along X, y for one along Y) and the height z, m; node i first.
struct ElevationEnds {
    double s_i = 0, z_i = 0, s_j = 0, z_j = 0;
};
ElevationEnds elevation_ends(const FrameMember& m, const FrameLine& line, const GridLines& lines);

}  // namespace analysis
