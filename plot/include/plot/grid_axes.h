#pragma once
// The names of a grid's axes as engineers letter them on plans: the lines of
// constant x A, B, C... from x = 0, the lines of constant y 1, 2, 3... from y = 0.

#include <QString>

namespace plot {

/// Line `index` (0-based) of constant x: A ... Z, then AA, AB ...
QString x_axis_label(int index);

/// Line `index` (0-based) of constant y: 1, 2, 3 ...
QString y_axis_label(int index);

}  // namespace plot
