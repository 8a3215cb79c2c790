#include "plot/tight_layout.h"

#include "plot/axes3d.h"
#include "plot/pixel_bounds.h"

#include <algorithm>
#include <cmath>

namespace plot {

namespace {

constexpr int kRounds = 10;

/// The bounds of the projected box corners: projecting into it again gives
/// the same scale and centre, so it is the canonical rectangle of a fit.
QRectF box_bounds(const Axes3D& axes, const QRectF& rect)
{
    const Projection proj = axes.projection(rect, false);
    PixelBounds bounds;
    for (const Point3& c : axes.box().corners())
        bounds.add(proj(c));
    return bounds.rect();
}

QRectF sized_about(const QPointF& centre, double w, double h)
{
    w = std::max(w, 1.0);
    h = std::max(h, 1.0);
    return {centre.x() - 0.5 * w, centre.y() - 0.5 * h, w, h};
}

}  // namespace

double tight_margin(const QRectF& area) { return std::clamp(0.02 * std::min(area.width(), area.height()), 2.0, 8.0); }

// The layout ignores the user's zoom: zooming enlarges a fitted drawing.
QRectF fit_axes(const Axes3D& axes, const QRectF& area)
{
    const double m = tight_margin(area);
    const QRectF avail = area.adjusted(m, m, -m, -m);
    if (avail.width() < 2 || avail.height() < 2)
        return sized_about(area.center(), 1, 1);

    QRectF rect = avail.adjusted(0, axes.title_height(), 0, 0);
    // Text sizes are fixed in pixels while the box scales with the rectangle:
    // a few rounds of scale-and-centre settle it.
    for (int round = 0; round < kRounds; ++round) {
        rect = box_bounds(axes, rect);
        const QRectF content = axes.content_bounds(rect, false);
        double k = std::min(avail.width() / content.width(), avail.height() / content.height());
        if (round >= kRounds / 2 && k > 1)
            k = 1.0;  // late rounds only shrink: tick counts may jump with size
        const QPointF offset = content.center() - rect.center();
        rect = sized_about(avail.center() - offset * k, rect.width() * k, rect.height() * k);
        if (std::abs(k - 1) < 1e-4 && avail.contains(axes.content_bounds(rect, false)))
            break;
    }
    // Whatever the rounds left, never let anything stick out.
    for (int round = 0; round < kRounds && !avail.contains(axes.content_bounds(rect, false)); ++round) {
        const QRectF content = axes.content_bounds(rect, false);
        const QPointF offset = content.center() - rect.center();
        rect = sized_about(avail.center() - offset * 0.95, rect.width() * 0.95, rect.height() * 0.95);
    }
    return box_bounds(axes, rect);
}

QRectF default_axes_rect(const Axes3D& axes, const QRectF& area)
{
    const double w = area.width();
    const double h = area.height();
    return area.adjusted(0.12 * w, 0.1 * h + axes.title_height(), -0.1 * w, -0.11 * h);
}

}  // namespace plot
