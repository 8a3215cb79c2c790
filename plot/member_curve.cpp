#include "plot/member_curve.h"
#include "plot/vec3.h"

#include <cmath>

namespace plot {

namespace {

/// What the points of one member share: its chord and the split of the end
/// translations into axial and transverse parts, worked out once for all.
class DisplacedMember {
public:
    DisplacedMember(const Point3& xi, const Point3& xj, const Motion6& di, const Motion6& dj)
        : xi_(xi),
          chord_{xj[0] - xi[0], xj[1] - xi[1], xj[2] - xi[2]},
          ti_{di[0], di[1], di[2]},
          tj_{dj[0], dj[1], dj[2]},
          length_(std::sqrt(dot(chord_, chord_)))
    {
        if (length_ == 0)
            return;
        e_ = {chord_[0] / length_, chord_[1] / length_, chord_[2] / length_};
        // Transverse slopes at the ends: d(w)/dx = theta x e.
        mi_ = cross({di[3], di[4], di[5]}, e_);
        mj_ = cross({dj[3], dj[4], dj[5]}, e_);
        ai_ = dot(ti_, e_);
        aj_ = dot(tj_, e_);
        for (int k = 0; k < 3; ++k) {
            wi_[k] = ti_[k] - ai_ * e_[k];
            wj_[k] = tj_[k] - aj_ * e_[k];
        }
    }

    Point3 at(double scale, double s) const
    {
        Point3 out{};
        if (length_ == 0) {
            for (int k = 0; k < 3; ++k)
                out[k] = xi_[k] + scale * ((1 - s) * ti_[k] + s * tj_[k]);
            return out;
        }
        // Cubic Hermite basis on s = x / L.
        const double s2 = s * s;
        const double s3 = s2 * s;
        const double h00 = 2 * s3 - 3 * s2 + 1;
        const double h10 = s3 - 2 * s2 + s;
        const double h01 = -2 * s3 + 3 * s2;
        const double h11 = s3 - s2;
        // The same products in the same order for each component, worked out once.
        const double along = (1 - s) * ai_ + s * aj_;
        const double h10l = h10 * length_;
        const double h11l = h11 * length_;
        for (int k = 0; k < 3; ++k) {
            const double axial = along * e_[k];
            const double transverse = h00 * wi_[k] + h10l * mi_[k] + h01 * wj_[k] + h11l * mj_[k];
            out[k] = xi_[k] + s * chord_[k] + scale * (axial + transverse);
        }
        return out;
    }

private:
    Point3 xi_, chord_, ti_, tj_;
    double length_;
    Point3 e_{}, mi_{}, mj_{}, wi_{}, wj_{};
    double ai_ = 0, aj_ = 0;
};

}  // namespace

Point3 member_point(const Point3& xi, const Point3& xj, const Motion6& di, const Motion6& dj, double scale, double s)
{
    return DisplacedMember(xi, xj, di, dj).at(scale, s);
}

std::vector<Point3> member_curve(const Point3& xi, const Point3& xj, const Motion6& di, const Motion6& dj, double scale,
                                 int segments)
{
    if (segments < 1)
        segments = 1;
    const DisplacedMember member(xi, xj, di, dj);
    std::vector<Point3> pts(std::size_t(segments) + 1);
    for (int k = 0; k <= segments; ++k)
        pts[std::size_t(k)] = member.at(scale, double(k) / segments);
    return pts;
}

}  // namespace plot
