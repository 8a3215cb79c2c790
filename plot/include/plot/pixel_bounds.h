#pragma once
// Running bounds of points and boxes in figure pixels. Unlike QRectF::united
// it keeps zero-size boxes (a single projected point).

#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <limits>

namespace plot {

class PixelBounds {
public:
    void add(const QPointF& p)
    {
        x0_ = std::min(x0_, p.x());
        y0_ = std::min(y0_, p.y());
        x1_ = std::max(x1_, p.x());
        y1_ = std::max(y1_, p.y());
    }
    void add(const QRectF& r)
    {
        add(r.topLeft());
        add(r.bottomRight());
    }
    bool empty() const { return x0_ > x1_; }
    /// The bounds as a rectangle; a default one when nothing was added.
    QRectF rect() const { return empty() ? QRectF() : QRectF(QPointF(x0_, y0_), QPointF(x1_, y1_)); }

private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    double x0_ = kInf, y0_ = kInf, x1_ = -kInf, y1_ = -kInf;
};

}  // namespace plot
