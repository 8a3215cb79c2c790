#pragma once
// What an Axes3D draws, in data coordinates. Plain values that tests inspect.

#include "plot/projection.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

namespace plot {

/// A polyline through 3D points (at least two for anything to show).
struct Line3D {
    std::vector<Point3> points;
    QColor color{Qt::black};
    double width = 1.0;  ///< pen width in pixels
    Qt::PenStyle style = Qt::SolidLine;
    double alpha = 1.0;  ///< 0 transparent .. 1 opaque
};

enum class MarkerShape { Circle, Square, Diamond };

/// A marker at a 3D point.
struct Point3D {
    Point3 position{};
    QColor color{Qt::black};
    double size = 4.0;  ///< marker diameter in pixels
    MarkerShape shape = MarkerShape::Circle;
};

/// A text anchored at a 3D point. Its box is placed by `alignment` relative
/// to the projected anchor moved by `offset` (pixels, y downwards).
struct Text3D {
    Point3 anchor{};
    QString text;
    QColor color{Qt::black};
    double size = 10.0;  ///< font pixel size
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignBottom;
    QPointF offset{0, 0};
    double alpha = 1.0;
    /// A label the user may hide (Axes3D::set_texts_shown); false for a text
    /// that is part of the drawing, such as a grid axis's name.
    bool switchable = true;
    /// Left out where it would overlap a text placed before it: texts that do
    /// not give way are placed first, then those that do, highest `priority`
    /// first. Thousands of node numbers thin out to the ones that can be read.
    bool gives_way = false;
    int priority = 0;
};

}  // namespace plot
