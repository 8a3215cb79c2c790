/*
 * Chooses round tick steps for an axis, lists the ticks in a range and prints them with matching
 * decimals.
 */
#include "plot/ticks.h"

#include <cmath>
#include <stdexcept>

namespace plot {

double nice_step(double span, int max_intervals)
{
    if (!(span > 0) || max_intervals < 1)
        throw std::invalid_argument("nice_step: the span must be positive and at least one interval allowed");
    const double raw = span / max_intervals;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    // Span 7 in 3 intervals gives raw 2.33 and magnitude 1, so 2.5 is the first multiple large
    // enough.
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        // Relative slack so that e.g. span 10 in 5 intervals gives 2, not 2.5.
        if (m * magnitude >= raw * (1 - 1e-9))
            return m * magnitude;
    }
    return 10.0 * magnitude;
}

std::vector<double> tick_values(double lo, double hi, double step)
{
    std::vector<double> ticks;
    if (!(step > 0) || hi < lo)
        return ticks;
    const double slack = 1e-9 * step;
    // Multiplying k by step keeps rounding errors from adding up, and the slack keeps ticks that
    // fall on lo or hi.
    for (double k = std::ceil((lo - slack) / step); k * step <= hi + slack; k += 1)
        ticks.push_back(k * step);
    return ticks;
}

QString tick_label(double value, double step)
{
    int decimals = 0;
    // Enough decimals that the step itself prints exactly (2.5 -> 1, 0.25 -> 2).
    while (decimals < 6 &&
           std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    // Keeps a tiny negative value from printing as -0.
    if (std::abs(value) < 0.5 * step * 1e-6)
        value = 0.0;
    return QString::number(value, 'f', decimals);
}

}  // namespace plot
