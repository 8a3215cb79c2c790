#pragma once
// The plan of one floor of a grid frame, painted with QPainter in pixel
// units at equal scale along X and Y: the grid lines with their axis labels
// (A, B, C... along X, 1, 2, 3... along Y) and bay lengths, the plan's
// centre, the floor's centre of mass and the accidental eccentricity about it.

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace plot {

struct PlanView {
    QString title;
    std::vector<double> x_lines;  ///< x of the grid lines of constant x, ascending from 0, m
    std::vector<double> y_lines;  ///< y of the grid lines of constant y, ascending from 0, m
    QPointF centre_of_mass;       ///< m
    double ex = 0;                ///< eccentricity along X (of the load along Y), m
    double ey = 0;                ///< eccentricity along Y (of the load along X), m
};

/// Paints `plan` into `rect`; fonts are pixel-sized, so scaling the painter
/// scales the whole drawing. Below the plan a legend gives the centre of
/// mass and the eccentricities in metres.
void draw_plan_view(QPainter& painter, const QRectF& rect, const PlanView& plan);

/// Where the plan point (x, y), m, lands when `plan` is painted into `rect`.
QPointF plan_to_pixels(const PlanView& plan, const QRectF& rect, double x, double y);

}  // namespace plot
