#pragma once
// The regular grid frame: nodes on every level, columns and beams, and one
// master point per floor. Pure computation; the engine is not involved.

#include <vector>

#include "analysis/common/table.h"

namespace analysis {

/// The engine tag of the master of level 1; level j's is first_master_tag + j - 1.
/// Grid nodes take the tags below it.
inline constexpr int first_master_tag = 1000;

/// The three tables of a grid frame. Column 0 of each is the engine tag.
/// - Nodes: NN = (nx+1)(ny+1)(nz+1) rows [tag, x, y, z, f]; row r has tag r;
///   levels from the base up, rows along Y, nodes along X; f is the share of
///   one bay's floor load (0.25 corner, 0.5 edge, 1 inside, 0 at the base).
/// - Elems: NE rows [tag, node i, node j, kind]; kind 1 column, 2 beam; columns
///   first, then beams along X, then beams along Y; node i is the lower tag.
/// - Diap: nz rows [first_master_tag + i, Lx/2, Ly/2, z of level i+1], level 1 first.
struct FrameTables {
    Table Nodes;
    Table Elems;
    Table Diap;
};

/// The positions of a grid's lines: x of the lines along X and y of those
/// along Y, 0 first, and z of the levels, the base (0) first; m, ascending.
struct GridLines {
    std::vector<double> x;  ///< nx + 1 values
    std::vector<double> y;  ///< ny + 1 values
    std::vector<double> z;  ///< nz + 1 values
};

/// Builds the tables of a grid of nx by ny bays of dx by dy (m) on nz storeys
/// of height h (m): lines at k dx, j dy, i h. Throws std::invalid_argument for
/// a negative count; lengths and the 1000-node limit are not checked here.
FrameTables GeoModel2(double dx, double dy, double h, int nx, int ny, int nz);

/// The same tables on lines of any spacing; the masters stand at the plan's
/// centre. Throws std::invalid_argument when a list of lines is empty.
FrameTables GeoModel2(const GridLines& lines);

}  // namespace analysis
