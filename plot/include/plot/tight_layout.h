#pragma once
// Fitting 3D axes into an area of the figure.

#include <QRectF>

namespace plot {

class Axes3D;

/// Margin (pixels) kept free around the content of a tightly fitted figure.
double tight_margin(const QRectF& area);

/// The rectangle for `axes` such that its box, tick labels, axis letters,
/// artists and title all lie inside `area` less the margin, as large as
/// that allows and centred. The rectangle is the projected box's own bounds.
QRectF fit_axes(const Axes3D& axes, const QRectF& area);

/// The loose placement of an untightened figure: generous fixed margins.
QRectF default_axes_rect(const Axes3D& axes, const QRectF& area);

}  // namespace plot
