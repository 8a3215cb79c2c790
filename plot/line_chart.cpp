/*
 * Paints a chart in two stages: the margins around the data area are worked out from measured
 * text, then everything is placed through one linear mapping from data to pixels. The painting
 * entry point and the coordinate query both go through the same area and mapping functions, so a
 * queried position matches the painted one. Layers go down in a fixed order: white background,
 * grid and axes, guides, clipped curves, markers, then the title. No state is kept between calls;
 * the fonts and the area are rebuilt each time.
 */
#include "plot/line_chart.h"

#include "plot/axes_frame.h"
#include "plot/ticks.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace plot {
namespace {

constexpr double kTickSize = 11.0;
constexpr double kAxisTitleSize = 12.0;
constexpr double kTitleSize = 13.0;
constexpr double kPad = 6.0;
constexpr double kTickLength = 4.0;
const QColor kAxis(60, 60, 60);
const QColor kGrid(225, 225, 225);
const QColor kGuide(150, 150, 150);
const QColor kAccent(198, 40, 40);

struct Fonts {
    QFont tick, axis_title, title;
};

// The family is read from the application on every call, so chart_to_pixels() agrees with an
// earlier painting only while the application font stays the same.
Fonts chart_fonts()
{
    const QString family = QGuiApplication::font().family();
    return {pixel_font(family, kTickSize), pixel_font(family, kAxisTitleSize), pixel_font(family, kTitleSize, true)};
}

// The step travels with the values because tick_label() needs it to choose the number of decimals.
struct Ticks {
    double step;
    std::vector<double> values;
};

Ticks axis_ticks(double max, int intervals)
{
    // nice_step() requires a positive span, so a range of zero or less borrows the step of a range
    // of 1. For example, a maximum of 10 with 6 intervals gives step 2, since a step of 1 would
    // need 10 intervals.
    const double step = nice_step(max > 0 ? max : 1.0, intervals);
    return {step, tick_values(0.0, max, step)};
}

/// The rectangle of the data area: room left for the y tick labels and
/// title, below for the x ones, above for the title.
QRectF plot_area(const LineChart& chart, const QRectF& rect, const Fonts& fonts)
{
    // The interval limit of 6 has to match the one in draw_axes(); otherwise the left margin would
    // be measured on other labels than those drawn.
    const Ticks y = axis_ticks(chart.y_max, 6);
    double widest = 0;
    for (double v : y.values)
        widest = std::max(widest, text_size(tick_label(v, y.step), fonts.tick).width());
    // Sample characters give the row heights, so the space for the axis titles is reserved even
    // when they are empty. Only the chart title's row collapses when there is no text.
    const double tick_h = text_size(QStringLiteral("0"), fonts.tick).height();
    const double axis_h = text_size(QStringLiteral("T"), fonts.axis_title).height();
    const double title_h = chart.title.isEmpty() ? 0.0 : text_size(chart.title, fonts.title).height() + kPad;
    // From the left edge inwards: padding, the rotated y title, padding, the widest tick label,
    // the tick mark and padding. draw_axes() lays out its texts from the area outwards with the
    // same terms, so a change here must be made there too.
    const double left = kPad + axis_h + kPad + widest + kTickLength + kPad;
    const double bottom = kTickLength + kPad + tick_h + kPad + axis_h + kPad;
    const double top = kPad + title_h + tick_h;  // the guides' labels sit above the area
    return rect.adjusted(left, top, -(kPad + 2 * kTickSize), -bottom);
}

QPointF to_pixels(const LineChart& chart, const QRectF& area, double x, double y)
{
    // A range that is not positive gets scale 0, which avoids a division by zero and puts every
    // point on the left or bottom edge. Pixel y grows downwards, hence the subtraction: with the
    // bottom at 200, a height of 100 and y_max 10, y = 2.5 lands at 200 - 25 = 175.
    const double sx = chart.x_max > 0 ? area.width() / chart.x_max : 0.0;
    const double sy = chart.y_max > 0 ? area.height() / chart.y_max : 0.0;
    return {area.left() + x * sx, area.bottom() - y * sy};
}

void draw_axes(QPainter& painter, const LineChart& chart, const QRectF& area, const Fonts& fonts)
{
    const Ticks x = axis_ticks(chart.x_max, 8);
    const Ticks y = axis_ticks(chart.y_max, 6);
    painter.setFont(fonts.tick);
    for (double v : x.values) {
        const double px = to_pixels(chart, area, v, 0).x();
        painter.setPen(QPen(kGrid, 1));
        painter.drawLine(QLineF(px, area.top(), px, area.bottom()));
        painter.setPen(QPen(kAxis, 1));
        painter.drawLine(QLineF(px, area.bottom(), px, area.bottom() + kTickLength));
        const QString label = tick_label(v, x.step);
        const QSizeF size = text_size(label, fonts.tick);
        painter.drawText(
            QRectF(px - size.width() / 2, area.bottom() + kTickLength + kPad / 2, size.width(), size.height()),
            Qt::AlignCenter, label);
    }
    for (double v : y.values) {
        const double py = to_pixels(chart, area, 0, v).y();
        painter.setPen(QPen(kGrid, 1));
        painter.drawLine(QLineF(area.left(), py, area.right(), py));
        painter.setPen(QPen(kAxis, 1));
        painter.drawLine(QLineF(area.left() - kTickLength, py, area.left(), py));
        const QString label = tick_label(v, y.step);
        const QSizeF size = text_size(label, fonts.tick);
        painter.drawText(QRectF(area.left() - kTickLength - kPad / 2 - size.width(), py - size.height() / 2,
                                size.width(), size.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    // The frame comes after the grid so that it covers the pale lines that fall on its edges.
    painter.setPen(QPen(kAxis, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);

    painter.setFont(fonts.axis_title);
    const QSizeF xt = text_size(chart.x_title, fonts.axis_title);
    const double tick_h = text_size(QStringLiteral("0"), fonts.tick).height();
    painter.drawText(QRectF(area.center().x() - xt.width() / 2, area.bottom() + kTickLength + kPad + tick_h + kPad,
                            xt.width(), xt.height()),
                     Qt::AlignCenter, chart.x_title);
    const QSizeF yt = text_size(chart.y_title, fonts.axis_title);
    painter.save();
    // After the move and the quarter turn, local x runs up the screen and local negative y points
    // left. The title is therefore centred on local x = 0 and pushed out by a negative y offset.
    painter.translate(area.left(), area.center().y());
    painter.rotate(-90);
    double widest = 0;
    for (double v : y.values)
        widest = std::max(widest, text_size(tick_label(v, y.step), fonts.tick).width());
    const double offset = kTickLength + kPad + widest + kPad + yt.height();
    painter.drawText(QRectF(-yt.width() / 2, -offset, yt.width(), yt.height()), Qt::AlignCenter, chart.y_title);
    painter.restore();
}

void draw_guides(QPainter& painter, const LineChart& chart, const QRectF& area, const Fonts& fonts)
{
    painter.setFont(fonts.tick);
    for (const ChartGuide& g : chart.guides) {
        if (g.x < 0 || g.x > chart.x_max)
            continue;
        const double px = to_pixels(chart, area, g.x, 0).x();
        painter.setPen(QPen(kGuide, 1, Qt::DotLine));
        painter.drawLine(QLineF(px, area.top(), px, area.bottom()));
        // Beside the line and clear of the frame, the subscript smaller and lower.
        QFont small = fonts.tick;
        // Integer arithmetic: 11 pixels give 33 / 4 = 8. The lower bound of 1 is there because Qt
        // requires a pixel size above zero.
        small.setPixelSize(std::max(1, fonts.tick.pixelSize() * 3 / 4));
        const QSizeF size = text_size(g.label, fonts.tick);
        const QSizeF sub = g.subscript.isEmpty() ? QSizeF() : text_size(g.subscript, small);
        const double left = px + 3;
        const double top = area.top() - size.height() - 4;
        painter.setPen(kGuide.darker(130));
        painter.drawText(QRectF(left, top, size.width(), size.height()), Qt::AlignCenter, g.label);
        if (!g.subscript.isEmpty()) {
            painter.setFont(small);
            painter.drawText(QRectF(left + size.width(), top + 0.45 * size.height(), sub.width(), sub.height()),
                             Qt::AlignCenter, g.subscript);
            // The tick font is set once before the loop, so it must be put back for the next
            // guide's label.
            painter.setFont(fonts.tick);
        }
    }
}

void draw_curves(QPainter& painter, const LineChart& chart, const QRectF& area)
{
    // Without this, drawPath() would fill the region enclosed by the curve with the current brush.
    painter.setBrush(Qt::NoBrush);
    for (const ChartCurve& c : chart.curves) {
        if (c.points.empty())
            continue;
        QPainterPath path(to_pixels(chart, area, c.points.front().x(), c.points.front().y()));
        for (const QPointF& p : c.points)
            path.lineTo(to_pixels(chart, area, p.x(), p.y()));
        painter.setPen(QPen(c.color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
}

void draw_markers(QPainter& painter, const LineChart& chart, const QRectF& area, const Fonts& fonts)
{
    painter.setFont(fonts.tick);
    for (const ChartMarker& m : chart.markers) {
        if (m.x < 0 || m.x > chart.x_max)
            continue;
        const QPointF at = to_pixels(chart, area, m.x, m.y);
        const QColor colour = m.emphasised ? kAccent : QColor(38, 50, 64);
        if (!m.label.isEmpty()) {
            painter.setPen(QPen(colour, 1, Qt::DashLine));
            // Drawn before the dot, so that the dot covers the upper end of the dashes.
            painter.drawLine(QLineF(at, QPointF(at.x(), area.bottom())));
        }
        const double r = m.emphasised ? 4.5 : 3.0;
        painter.setPen(QPen(colour, 1));
        painter.setBrush(m.emphasised ? colour : QColor(Qt::white));
        painter.drawEllipse(at, r, r);
        if (m.label.isEmpty())
            continue;
        // Beside the dot, on the side with room, kept inside the area.
        const QSizeF size = text_size(m.label, fonts.tick);
        // With the area's right edge at 500, a dot at 470 of radius 4.5 and a label 40 wide, the
        // right-hand box would end at 520.5, past 494, so it moves left to start at 419.5.
        double x = at.x() + r + kPad;
        if (x + size.width() > area.right() - kPad)
            x = at.x() - r - kPad - size.width();
        double y = std::clamp(at.y() - size.height() - r, area.top() + kPad, area.bottom() - size.height() - kPad);
        const QRectF box(x, y, size.width(), size.height());
        painter.setPen(Qt::NoPen);
        // Mostly opaque white keeps the label readable over curves and grid lines while letting
        // them show faintly.
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawRect(box);
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignCenter, m.label);
    }
}

}  // namespace

// Needs the same chart texts and ranges as the painting, because the title and the y tick labels
// shift the data area.
QPointF chart_to_pixels(const LineChart& chart, const QRectF& rect, double x, double y)
{
    return to_pixels(chart, plot_area(chart, rect, chart_fonts()), x, y);
}

void draw_line_chart(QPainter& painter, const QRectF& rect, const LineChart& chart)
{
    const Fonts fonts = chart_fonts();
    // The helpers change pen, brush and font freely; this outer save returns the caller's painter
    // state at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect, Qt::white);
    const QRectF area = plot_area(chart, rect, fonts);
    // In a rectangle too small for its margins, only the background and the title are painted.
    if (area.width() > 10 && area.height() > 10) {
        draw_axes(painter, chart, area, fonts);
        draw_guides(painter, chart, area, fonts);
        painter.save();
        // The extra pixel on each side keeps the full width of a 2-pixel curve running along the
        // frame. The clip is dropped before the markers, so dots on an edge are drawn whole.
        painter.setClipRect(area.adjusted(-1, -1, 1, 1));
        draw_curves(painter, chart, area);
        painter.restore();
        draw_markers(painter, chart, area, fonts);
    }
    if (!chart.title.isEmpty()) {
        painter.setPen(kAxis);
        painter.setFont(fonts.title);
        const QSizeF size = text_size(chart.title, fonts.title);
        painter.drawText(QRectF(rect.left(), rect.top() + kPad, rect.width(), size.height()), Qt::AlignCenter,
                         chart.title);
    }
    painter.restore();
}

}  // namespace plot
