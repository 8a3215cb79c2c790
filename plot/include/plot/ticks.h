#pragma once
// Round tick steps and tick values for an axis.

#include <QString>

#include <vector>

namespace plot {

/// The smallest step of the form {1, 2, 2.5, 5} x 10^n that divides `span`
/// into at most `max_intervals` intervals. span > 0, max_intervals >= 1.
double nice_step(double span, int max_intervals);

/// Multiples of `step` within [lo, hi] (a little slack for rounding), ascending.
std::vector<double> tick_values(double lo, double hi, double step);

/// A tick label with as many decimals as the step needs and no "-0".
QString tick_label(double value, double step);

}  // namespace plot
