#include "analysis/frame_dimensions.h"

#include "analysis/e030.h"

namespace analysis {

// In doubles: nx and ny are whole counts, dx and dy decimal lengths.
double plan_length_x(const ModelInputs& in) { return static_cast<double>(in.nx) * in.dx; }

double plan_length_y(const ModelInputs& in) { return static_cast<double>(in.ny) * in.dy; }

double plan_dimension_across(const ModelInputs& in, Direction direction)
{
    switch (direction) {
    case Direction::X: return plan_length_y(in);
    case Direction::Y: return plan_length_x(in);
    case Direction::None: break;
    }
    return 0.0;
}

double half_plan_across(const ModelInputs& in, Direction direction) { return plan_dimension_across(in, direction) / 2; }

double eccentricity(const ModelInputs& in, Direction direction)
{
    return plan_dimension_across(in, direction) * accidental_eccentricity_ratio;
}

double storey_height(const ModelInputs& in, int /*j*/) { return in.dz; }

std::vector<double> floor_heights(const ModelInputs& in)
{
    std::vector<double> H;
    for (int j = 1; j <= in.nz; ++j)
        H.push_back(static_cast<double>(j) * in.dz);
    return H;
}

double building_height(const ModelInputs& in) { return in.nz * in.dz; }

}  // namespace analysis
