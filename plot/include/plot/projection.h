#pragma once
// Orthographic view of a 3D data box onto a 2D rectangle of the figure.

#include <QPointF>
#include <QRectF>

#include <array>

#include "plot/vec3.h"

namespace plot {

/// Viewing direction, as engineers know it from 3D plots.
struct View {
    double elev = 30.0;   ///< degrees above the XY plane, kept in [-90, 90]
    double azim = -60.0;  ///< degrees about +Z, measured from +X towards +Y
    double zoom = 1.0;    ///< > 1 enlarges the drawing about the centre of its rectangle
};

/// An axis-aligned box in data units; lo <= hi on every axis.
struct Box {
    Point3 lo{0, 0, 0};
    Point3 hi{1, 1, 1};
    Point3 centre() const;
    std::array<Point3, 8> corners() const;
};

/// Maps data points to figure pixels (x to the right, y downwards).
/// The box is rotated by -azim about Z, then tilted by elev, and projected
/// orthographically. One scale serves all three axes (equal aspect): the
/// largest that fits the projected box corners into `rect`, times zoom. The
/// centre of the box lands on the centre of `rect`.
class Projection {
public:
    Projection(const View& view, const Box& box, const QRectF& rect);

    QPointF operator()(const Point3& p) const { return place(on_screen_axes(p)); }
    /// The point's offsets from the box centre along the screen's right and up, in data
    /// units: the same for every projection of one view and box, whatever its rectangle
    /// and zoom, so a layout that tries many rectangles works them out once.
    std::array<double, 2> on_screen_axes(const Point3& p) const
    {
        const Point3 d = minus(p, centre_);
        return {dot(d, right_), dot(d, up_)};
    }
    /// Figure pixels of offsets from on_screen_axes().
    QPointF place(const std::array<double, 2>& offsets) const
    {
        return {target_.x() + scale_ * offsets[0], target_.y() - scale_ * offsets[1]};
    }
    /// Unit vector from the box towards the viewer.
    const Point3& eye() const { return eye_; }
    double scale() const { return scale_; }  ///< pixels per data unit

private:
    Point3 right_{};
    Point3 up_{};
    Point3 eye_{};
    Point3 centre_{};
    QPointF target_;
    double scale_ = 1.0;
};

/// Free-standing form of the projection: data point to figure pixels.
QPointF project(const Point3& p, const View& view, const Box& box, const QRectF& rect);

}  // namespace plot
