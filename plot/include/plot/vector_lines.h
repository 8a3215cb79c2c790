#pragma once
// Lines for a vector device (a PDF): the few path operators that draw the
// same picture. A PDF holds every point as text and the writer compresses it,
// so a drawing of thousands of members costs what its points cost. Here a run
// of collinear segments that meet end to end becomes one segment, a polyline
// loses the points that lie within a hundredth of a device pixel of the
// line through their neighbours, and every point (of a marker's outline too)
// is written on a grid of 1/16 device pixel, whose whole numbers are short. What a raster device
// shows is drawn as before, segment by segment.

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QPointF>

#include <vector>

class QPainter;

namespace plot {

/// Whether `painter` paints onto a vector device (a PDF), where the points drawn are written out.
bool paints_vectors(const QPainter& painter);

/// What a stroke of `lines` (polylines in device pixels; a line of one point draws nothing)
/// needs: the straight segments joined where they continue one another, then each longer
/// polyline without the points it does not need.
std::vector<std::vector<QPointF>> vector_polylines(const std::vector<std::vector<QPointF>>& lines);

/// Strokes `lines` (each a polyline in the painter's coordinates) with `pen`, whose
/// width is in device pixels (a cosmetic pen), as one path in device units.
void draw_vector_lines(QPainter& painter, const std::vector<std::vector<QPointF>>& lines, QPen pen);

/// Paints each of `shapes` (in the painter's coordinates) in turn with `pen` and `brush`,
/// its points on the same grid: markers, one path each, so that a later one covers an earlier.
void draw_vector_shapes(QPainter& painter, const std::vector<QPainterPath>& shapes, const QPen& pen,
                        const QBrush& brush);

}  // namespace plot
