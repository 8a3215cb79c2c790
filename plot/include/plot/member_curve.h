#pragma once
// The displaced shape of a straight member from its end displacements.

#include "plot/projection.h"

#include <array>
#include <vector>

namespace plot {

using Motion6 = std::array<double, 6>;  ///< UX, UY, UZ, RX, RY, RZ of a node (m, rad)

/// Point at parameter s in [0, 1] (0 at end i, 1 at end j) of the member
/// from xi to xj displaced by `scale` times its end motions. The axial part
/// of the displacement varies linearly; the transverse part is the cubic
/// Hermite through the end translations whose slope at each end is theta x e
/// (theta the end rotation, e the unit vector from i to j), as for an
/// Euler-Bernoulli member loaded only at its ends.
Point3 member_point(const Point3& xi, const Point3& xj, const Motion6& di, const Motion6& dj, double scale, double s);

/// The displaced member sampled at segments + 1 evenly spaced parameters.
std::vector<Point3> member_curve(const Point3& xi, const Point3& xj, const Motion6& di, const Motion6& dj, double scale,
                                 int segments);

}  // namespace plot
