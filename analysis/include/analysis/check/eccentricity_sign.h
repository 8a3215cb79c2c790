#pragma once
// The two signs of the accidental eccentricity (E.030 28.5): which one
// governs a direction, and the arm of the torsional displacement at the
// farther edge of the plan.

#include <cstddef>

namespace analysis {

/// Where a sign's results stand in the arrays of both signs: index 0 for +1, 1 for −1.
constexpr std::size_t sign_index(int sign) { return sign == 1 ? 0 : 1; }
/// The sign whose results stand at `index`: +1 for 0, −1 for 1.
constexpr int index_sign(std::size_t index) { return index == 0 ? 1 : -1; }

/// Two drifts closer than this, relative to the larger, are a tie.
inline constexpr double sign_tie_tolerance = 1e-9;

/// +1 or -1: the sign whose drift table has the larger largest drift along
/// the load (in absolute value); a tie goes to +1.
int governing_sign(double max_drift_plus, double max_drift_minus);

/// The distance from a master at `position` to the farther of the plan's
/// edge lines at 0 and at `length`, m.
double farther_edge_arm(double position, double length);

}  // namespace analysis
