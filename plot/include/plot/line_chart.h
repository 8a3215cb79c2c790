#pragma once
// A two-dimensional chart of curves y(x) with marked points, painted with
// QPainter in pixel units: axes with round ticks, grid, axis titles, a title.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace plot {

/// A curve through `points`, drawn in data coordinates, x ascending.
struct ChartCurve {
    std::vector<QPointF> points;
    QColor color{31, 95, 191};
};

/// A point of interest: a dot at (x, y) and, when `label` is not empty, a
/// dashed line down to the x axis and the label beside the dot.
/// `emphasised` draws it larger and in the accent colour.
struct ChartMarker {
    double x = 0;
    double y = 0;
    QString label;
    bool emphasised = false;
};

/// A vertical reference line at x with a short label at the top (Tp, Tl...).
/// A vertical dotted line at `x`, named above the plot area beside it:
/// `label` with `subscript` set as such ("T" and "P" give T with a subscript P).
struct ChartGuide {
    double x = 0;
    QString label;
    QString subscript;
};

struct LineChart {
    QString title;
    QString x_title;
    QString y_title;
    std::vector<ChartCurve> curves;
    std::vector<ChartMarker> markers;
    std::vector<ChartGuide> guides;
    /// Data ranges shown; y starts at 0.
    double x_max = 1;
    double y_max = 1;
};

/// Paints `chart` into `rect` (pixels of the painter's current transform).
/// Fonts are pixel-sized, so scaling the painter scales the whole chart.
void draw_line_chart(QPainter& painter, const QRectF& rect, const LineChart& chart);

/// Where the data point (x, y) lands when `chart` is painted into `rect`.
QPointF chart_to_pixels(const LineChart& chart, const QRectF& rect, double x, double y);

}  // namespace plot
