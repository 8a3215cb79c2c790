/*
 * Builds the table of inelastic edge displacements and storey drifts from the floors' master
 * displacements, and finds the largest drift in it along one axis. Levels run from the lowest up,
 * each drift being measured from the level below.
 */
#include "analysis/check/edge_drift_table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "analysis/check/static_method.h"

namespace analysis {

DriftTable edge_drift_table(const DriftGeometry& geometry, double inelastic, const std::vector<double>& VS,
                            const std::vector<MasterDisplacement>& masters)
{
    const std::size_t n = masters.size();
    if (geometry.arm_x.size() != n || geometry.arm_y.size() != n || geometry.storey_heights.size() != n ||
        VS.size() != n)
        throw std::invalid_argument("edge_drift_table: one arm, height and shear per level are needed");
    DriftTable table;
    double prevX = 0.0;
    double prevY = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        const MasterDisplacement& d = masters[j];
        // The absolute rotation always adds to the translation: ux = 0.01, rz = -0.001 and an arm
        // of 5 give 0.015 before the inelastic factor.
        const double DX = (d.ux + std::abs(d.rz) * geometry.arm_x[j]) * inelastic;
        const double DY = (d.uy + std::abs(d.rz) * geometry.arm_y[j]) * inelastic;
        DriftTable::Row row;
        row.nivel = static_cast<int>(j) + 1;
        row.vx = VS[j] / 1000;
        row.ux_max = DX * 100;
        row.uy_max = DY * 100;
        // Drifts are per mille: a relative displacement of 0.021 m over 3 m gives 7. The first
        // storey is measured from a base at zero.
        row.drift_x = 1000.0 * (DX - prevX) / geometry.storey_heights[j];
        row.drift_y = 1000.0 * (DY - prevY) / geometry.storey_heights[j];
        prevX = DX;
        prevY = DY;
        table.append(row);
    }
    return table;
}

double largest_drift(const DriftTable& table, bool along_x)
{
    double largest = 0;
    for (const DriftTable::Row& row : table.rows())
        largest = std::max(largest, std::abs(along_x ? row.drift_x : row.drift_y));
    return largest;
}

}  // namespace analysis
