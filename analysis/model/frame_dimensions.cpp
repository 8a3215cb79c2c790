#include "analysis/model/frame_dimensions.h"

#include <cstddef>

#include "analysis/rules/e030.h"

namespace analysis {
namespace {

double item(const std::vector<double>& list, int i, double single)
{
    return list.empty() ? single : list.at(static_cast<std::size_t>(i));
}

// k·d with one length, bit for bit what a grid of equal bays always had; the
// running sum of the lengths in order with a list.
std::vector<double> lines(const std::vector<double>& list, double single, int count)
{
    std::vector<double> out{0.0};
    for (int k = 1; k <= count; ++k)
        out.push_back(list.empty() ? k * single : out.back() + list.at(static_cast<std::size_t>(k - 1)));
    return out;
}

double tributary_width(const std::vector<double>& list, double single, int count, int k)
{
    if (count == 0)
        return single / 2;
    const double before = k > 0 ? item(list, k - 1, single) : 0.0;
    const double after = k < count ? item(list, k, single) : 0.0;
    return (before + after) / 2;
}

}  // namespace

bool has_lists(const ModelInputs& in)
{
    return !in.bays_x.empty() || !in.bays_y.empty() || !in.storeys.empty() || !in.column_sides.empty();
}

GridLines grid_lines(const ModelInputs& in)
{
    return {lines(in.bays_x, in.dx, in.nx), lines(in.bays_y, in.dy, in.ny), lines(in.storeys, in.dz, in.nz)};
}

double tributary_width_x(const ModelInputs& in, int k) { return tributary_width(in.bays_x, in.dx, in.nx, k); }

double tributary_width_y(const ModelInputs& in, int j) { return tributary_width(in.bays_y, in.dy, in.ny, j); }

double plan_length_x(const ModelInputs& in) { return lines(in.bays_x, in.dx, in.nx).back(); }

double plan_length_y(const ModelInputs& in) { return lines(in.bays_y, in.dy, in.ny).back(); }

double plan_dimension_across(const ModelInputs& in, Direction direction)
{
    switch (direction) {
    case Direction::X: return plan_length_y(in);
    case Direction::Y: return plan_length_x(in);
    case Direction::None: break;
    }
    return 0.0;
}

double eccentricity(const ModelInputs& in, Direction direction)
{
    return plan_dimension_across(in, direction) * accidental_eccentricity_ratio;
}

double storey_height(const ModelInputs& in, int j) { return item(in.storeys, j - 1, in.dz); }

std::vector<double> storey_heights(const ModelInputs& in)
{
    std::vector<double> h;
    for (int j = 1; j <= in.nz; ++j)
        h.push_back(storey_height(in, j));
    return h;
}

double column_side(const ModelInputs& in, int j) { return item(in.column_sides, j - 1, in.a); }

std::vector<ColumnSection> column_sections(const ModelInputs& in)
{
    std::vector<ColumnSection> sections;
    for (int j = 1; j <= in.nz; ++j)
        sections.push_back(column_section(column_side(in, j)));
    return sections;
}

std::vector<double> floor_heights(const ModelInputs& in)
{
    std::vector<double> z = lines(in.storeys, in.dz, in.nz);
    z.erase(z.begin());
    return z;
}

double building_height(const ModelInputs& in) { return lines(in.storeys, in.dz, in.nz).back(); }

}  // namespace analysis
