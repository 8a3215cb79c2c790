#pragma once
// The few vector operations the plot layer needs on points in data units.

#include <array>

namespace plot {

using Point3 = std::array<double, 3>;  ///< x, y, z in data units (metres for a model)

inline constexpr double pi = 3.14159265358979323846;

inline double dot(const Point3& a, const Point3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline Point3 minus(const Point3& a, const Point3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

inline Point3 cross(const Point3& a, const Point3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace plot
