#pragma once
// The drift table of a frame whose floor masters need not stand at the
// plan's centre and whose storeys need not be equal: each level's
// displacement at the farther edge of the plan, amplified to the inelastic
// one, and each storey's drift over its own height.

#include <vector>

#include "analysis/check/drift_table.h"

namespace analysis {

struct MasterDisplacement;

/// What the table needs of the frame's geometry, per level (level 1 first).
struct DriftGeometry {
    std::vector<double> arm_x;           ///< master to the farther edge line across X (y = 0 or Ly), m
    std::vector<double> arm_y;           ///< master to the farther edge line across Y (x = 0 or Lx), m
    std::vector<double> storey_heights;  ///< m
};

/// The unrounded table: DX = (ux + |rz| arm_x) inelastic and DY = (uy + |rz| arm_y)
/// inelastic (only the torsional term in absolute value), drift =
/// 1000 (D - D below) / h, shear column VS / 1000. inelastic is f R
/// (inelastic_factor: 0.75 R regular, 0.85 R irregular). Throws
/// std::invalid_argument on sizes that differ.
DriftTable edge_drift_table(const DriftGeometry& geometry, double inelastic, const std::vector<double>& VS,
                            const std::vector<MasterDisplacement>& masters);

/// The largest |drift| of the table along X (or Y), per mille.
double largest_drift(const DriftTable& table, bool along_x);

}  // namespace analysis
