/*
 * Chooses the eccentricity sign that gives the larger drift and measures how far the more distant
 * plan edge lies from a point.
 */
#include "analysis/check/eccentricity_sign.h"

#include <algorithm>
#include <cmath>

namespace analysis {

int governing_sign(double max_drift_plus, double max_drift_minus)
{
    const double plus = std::abs(max_drift_plus);
    const double minus = std::abs(max_drift_minus);
    // The tolerance is relative to the larger value; ties, including two zeros, give +1.
    const bool tie = std::abs(plus - minus) <= sign_tie_tolerance * std::max(plus, minus);
    return !tie && minus > plus ? -1 : 1;
}

double farther_edge_arm(double position, double length) { return std::max(position, length - position); }

}  // namespace analysis
