/*
 * Derives a building's separation gap and its setback from height and largest inelastic
 * displacement, taking the larger of two bounds for each.
 */
#include "analysis/check/separation.h"

#include <algorithm>

#include "analysis/rules/e030.h"

namespace analysis {

Separation separation(double building_height, double largest_inelastic_displacement)
{
    Separation out;
    out.height = building_height;
    out.s = std::max(separation_height_ratio * building_height, minimum_separation);
    out.largest_displacement = largest_inelastic_displacement;
    // The gap already has its minimum applied here, so the setback is at least half that minimum.
    out.setback = std::max(setback_displacement_share * largest_inelastic_displacement, out.s / 2);
    return out;
}

}  // namespace analysis
