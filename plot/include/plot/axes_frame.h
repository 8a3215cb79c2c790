#pragma once
// The frame of a 3D plot in figure pixels: the three back panes with their
// grid, the axis edges with ticks, tick labels and the axis letters.

#include "plot/projection.h"

#include <QFont>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

namespace plot {

class TextSizes;

/// A text placed in figure pixels: `rect` is its whole box.
struct PlacedText {
    QString text;
    QRectF rect;
    QFont font;
};

struct AxesFrame {
    std::array<QPolygonF, 3> panes;  ///< the back pane of each axis (x = const, y = const, z = const)
    std::vector<QLineF> grid;        ///< grid lines on the panes at the tick values
    std::vector<QLineF> tick_marks;
    std::vector<PlacedText> labels;  ///< tick labels, then the axis letters
};

/// Pixel sizes of the frame's texts; `family` is the font family to use.
struct FrameStyle {
    QString family;
    double tick_size = 11.0;
    double axis_label_size = 12.0;
    /// Where the texts' sizes are kept between frames; without it each is measured afresh.
    TextSizes* sizes = nullptr;
};

/// Builds the frame of `box` seen through `projection`. Axes whose edge is
/// foreshortened to a few pixels get no ticks. Tick steps are round
/// (1, 2, 2.5, 5 x 10^n) and as fine as the labels allow without overlapping.
AxesFrame build_axes_frame(const Box& box, const Projection& projection, const FrameStyle& style);

/// Pixel size of a text in the given font.
QSizeF text_size(const QString& text, const QFont& font);

/// A font of the family with a pixel size.
QFont pixel_font(const QString& family, double pixel_size, bool bold = false);

}  // namespace plot
