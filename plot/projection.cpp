/*
 * Builds the axes and scale of a 3D view: the view angles give three perpendicular unit axes, and
 * the scale, before zoom, is the largest at which the box's projected corners fit the rectangle.
 */
#include "plot/projection.h"
#include "plot/vec3.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plot {

namespace {

constexpr double kDegree = pi / 180.0;

}  // namespace

Point3 Box::centre() const { return {0.5 * (lo[0] + hi[0]), 0.5 * (lo[1] + hi[1]), 0.5 * (lo[2] + hi[2])}; }

std::array<Point3, 8> Box::corners() const
{
    std::array<Point3, 8> c{};
    // Bits 0, 1 and 2 of i choose hi for x, y and z: i = 5 gives hi x, lo y, hi z.
    for (int i = 0; i < 8; ++i)
        c[i] = {(i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2]};
    return c;
}

Projection::Projection(const View& view, const Box& box, const QRectF& rect)
    : centre_(box.centre()), target_(rect.center())
{
    const double az = view.azim * kDegree;
    const double el = view.elev * kDegree;
    // Screen axes: `right` is horizontal, `up` completes the frame with the eye direction.
    right_ = {-std::sin(az), std::cos(az), 0.0};
    up_ = {-std::sin(el) * std::cos(az), -std::sin(el) * std::sin(az), std::cos(el)};
    eye_ = {std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), std::sin(el)};

    double umax = 0.0;
    double vmax = 0.0;
    for (const Point3& c : box.corners()) {
        const Point3 d = minus(c, centre_);
        umax = std::max(umax, std::abs(dot(d, right_)));
        vmax = std::max(vmax, std::abs(dot(d, up_)));
    }
    // The box is symmetric about its centre, so half extents suffice.
    const double inf = std::numeric_limits<double>::infinity();
    // A box with no extent in one screen direction gets infinity there, so the other decides; with
    // neither, the scale falls back to 1. A half width of 5 in 400 px gives 40.
    const double sx = umax > 0 ? 0.5 * rect.width() / umax : inf;
    const double sy = vmax > 0 ? 0.5 * rect.height() / vmax : inf;
    scale_ = std::min(sx, sy);
    if (!std::isfinite(scale_) || scale_ <= 0)
        scale_ = 1.0;
    scale_ *= view.zoom;
}

QPointF project(const Point3& p, const View& view, const Box& box, const QRectF& rect)
{
    return Projection(view, box, rect)(p);
}

}  // namespace plot
