#pragma once
// The names of a grid's axes as engineers letter them on plans: the lines of
// constant x A, B, C... from x = 0, the lines of constant y 1, 2, 3... from y = 0.

#include "plot/model_geometry.h"

#include <QString>

#include <vector>

namespace plot {

/// Line `index` (0-based) of constant x: A ... Z, then AA, AB ...
QString x_axis_label(int index);

/// Line `index` (0-based) of constant y: 1, 2, 3 ...
QString y_axis_label(int index);

/// The grid lines of a model: the distinct x and the distinct y of its
/// nodes (the floor masters left out), ascending; values closer than a
/// billionth of the plan's size are one line.
struct GridLines {
    std::vector<double> x;
    std::vector<double> y;
};
GridLines grid_lines(const ModelGeometry& geometry);

}  // namespace plot
