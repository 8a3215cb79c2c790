#include "plot/member_curve.h"
#include "plot/vec3.h"

#include <cmath>

namespace plot {

Point3 member_point(const Point3& xi, const Point3& xj, const Motion6& di, const Motion6& dj, double scale, double s)
{
    const Point3 chord{xj[0] - xi[0], xj[1] - xi[1], xj[2] - xi[2]};
    const double length = std::sqrt(dot(chord, chord));
    const Point3 ti{di[0], di[1], di[2]};
    const Point3 tj{dj[0], dj[1], dj[2]};
    Point3 out{};
    if (length == 0) {
        for (int k = 0; k < 3; ++k)
            out[k] = xi[k] + scale * ((1 - s) * ti[k] + s * tj[k]);
        return out;
    }
    const Point3 e{chord[0] / length, chord[1] / length, chord[2] / length};
    // Transverse slopes at the ends: d(w)/dx = theta x e.
    const Point3 mi = cross({di[3], di[4], di[5]}, e);
    const Point3 mj = cross({dj[3], dj[4], dj[5]}, e);
    const double ai = dot(ti, e);
    const double aj = dot(tj, e);
    // Cubic Hermite basis on s = x / L.
    const double s2 = s * s;
    const double s3 = s2 * s;
    const double h00 = 2 * s3 - 3 * s2 + 1;
    const double h10 = s3 - 2 * s2 + s;
    const double h01 = -2 * s3 + 3 * s2;
    const double h11 = s3 - s2;
    for (int k = 0; k < 3; ++k) {
        const double wi = ti[k] - ai * e[k];
        const double wj = tj[k] - aj * e[k];
        const double axial = ((1 - s) * ai + s * aj) * e[k];
        const double transverse = h00 * wi + h10 * length * mi[k] + h01 * wj + h11 * length * mj[k];
        out[k] = xi[k] + s * chord[k] + scale * (axial + transverse);
    }
    return out;
}

std::vector<Point3> member_curve(const Point3& xi, const Point3& xj, const Motion6& di, const Motion6& dj, double scale,
                                 int segments)
{
    if (segments < 1)
        segments = 1;
    std::vector<Point3> pts;
    pts.reserve(std::size_t(segments) + 1);
    for (int k = 0; k <= segments; ++k)
        pts.push_back(member_point(xi, xj, di, dj, scale, double(k) / segments));
    return pts;
}

}  // namespace plot
