/*
 * Names grid axes by index and derives their positions from the model: the sorted, distinct x and
 * y coordinates of its nodes, leaving out the free ones.
 */
#include "plot/grid_axes.h"

#include <algorithm>

namespace plot {

QString x_axis_label(int index)
{
    // Bijective base 26: after Z comes AA, as spreadsheets letter their columns.
    QString label;
    // Index 27 starts with n = 28, giving B, then n = 1, giving A: "AB".
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        label.prepend(QChar('A' + (n - 1) % 26));
    return label;
}

QString y_axis_label(int index) { return QString::number(index + 1); }

namespace {

std::vector<double> distinct(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return values;
    // Relative to the span, but at least 1e-9: a span of 50 gives 5e-8.
    const double tolerance = 1e-9 * std::max(1.0, values.back() - values.front());
    std::vector<double> out{values.front()};
    for (double v : values)
        if (v - out.back() > tolerance)
            out.push_back(v);
    return out;
}

}  // namespace

GridLines grid_lines(const ModelGeometry& geometry)
{
    GridLines lines;
    for (int tag : geometry.nodes) {
        // The binary search relies on free_nodes being in ascending order.
        if (std::binary_search(geometry.free_nodes.begin(), geometry.free_nodes.end(), tag))
            continue;
        const Point3& p = geometry.coords.at(tag);
        lines.x.push_back(p[0]);
        lines.y.push_back(p[1]);
    }
    lines.x = distinct(std::move(lines.x));
    lines.y = distinct(std::move(lines.y));
    return lines;
}

}  // namespace plot
