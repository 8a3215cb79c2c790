/*
 * Draws a storey plan with QPainter: grid lines, columns, bay lengths, centre of mass, accidental
 * eccentricity, legend and title. place() turns the plan and the target rectangle into a pixel
 * origin and one scale, and the grid and centre steps send their model coordinates through
 * to_pixels() with that Placement. The margins in place() are budgeted from the same constants and
 * text sizes that the drawing steps use, so a change to a label, bubble or gap has to be made on
 * both sides.
 */
#include "plot/plan_view.h"

#include "plot/axes_frame.h"
#include "plot/drawing_style.h"
#include "plot/grid_axes.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace plot {
namespace {

constexpr double kLabelSize = 11.0;
constexpr double kTitleSize = 13.0;
constexpr double kPad = 6.0;
constexpr double kBubble = 10.0;  // radius of an axis label's circle
const QColor kGridLine(38, 50, 64);
const QColor kAxisLine(150, 150, 150);
const QColor kDimension(90, 90, 90);
const QColor kEccentricity(198, 40, 40);

struct Fonts {
    QFont label, title;
};

Fonts plan_fonts()
{
    const QString family = QGuiApplication::font().family();
    return {pixel_font(family, kLabelSize), pixel_font(family, kTitleSize, true)};
}

QString metres(double v) { return QString::number(v, 'f', 2); }

// Distance from the first line to the last, which needs the lines in ascending order. One line or
// none gives 0, which place() treats as no extent.
double span(const std::vector<double>& lines) { return lines.size() < 2 ? 0.0 : lines.back() - lines.front(); }

/// The plan's frame in pixels: room above for the title and the X bay
/// lengths, below for the letters and the legend, left for the numbers,
/// right for the Y bay lengths; one scale for both axes, centred.
struct Placement {
    QPointF origin;  ///< pixel of (0, 0)
    double scale = 1;
};

Placement place(const PlanView& plan, const QRectF& rect, const Fonts& fonts)
{
    const double text_h = text_size(QStringLiteral("0"), fonts.label).height();
    const double title_h = plan.title.isEmpty() ? 0.0 : text_size(plan.title, fonts.title).height() + kPad;
    const double dim_w = text_size(QStringLiteral("00.00"), fonts.label).width();
    const double top = kPad + title_h + text_h + 2 * kPad;
    // The bubbles reach 36 px below the frame (overhang 16, diameter 20) and the legend takes 6 px
    // plus two text lines from the bottom edge, so these 44 px plus two lines leave 2 px between
    // them.
    const double bottom = 2 * kPad + 2 * kBubble + kPad + 2 * text_h + kPad;
    const double left = 2 * kPad + 2 * kBubble + kPad;
    const double right = kPad + dim_w + kPad;
    const QRectF area = rect.adjusted(left, top, -right, -bottom);
    const double Lx = span(plan.x_lines);
    const double Ly = span(plan.y_lines);
    double scale = 1;
    // The tighter axis sets the scale: 12 by 8 m in an area of 600 by 300 px gives min(50, 37.5) =
    // 37.5 px per metre. With a single line in one direction the other alone decides, which avoids
    // a division by zero; with no extent at all the scale stays 1.
    if (Lx > 0 && Ly > 0)
        scale = std::min(area.width() / Lx, area.height() / Ly);
    else if (Lx > 0 || Ly > 0)
        scale = Lx > 0 ? area.width() / Lx : area.height() / Ly;
    // A rectangle smaller than the margins makes the area's size negative; the plan then shrinks
    // to a point instead of being mirrored.
    scale = std::max(scale, 0.0);
    const QPointF centre = area.center();
    // Pixel y grows downwards, so (0, 0) goes half the plan's height below the centre. This takes
    // the first lines to lie at 0, as only the spans enter here.
    return {{centre.x() - scale * Lx / 2, centre.y() + scale * Ly / 2}, scale};
}

QPointF to_pixels(const Placement& p, double x, double y)
{
    return {p.origin.x() + p.scale * x, p.origin.y() - p.scale * y};
}

void draw_bubble(QPainter& painter, const QPointF& at, const QString& text)
{
    painter.setPen(QPen(kGridLine, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(at, kBubble, kBubble);
    painter.drawText(QRectF(at.x() - kBubble, at.y() - kBubble, 2 * kBubble, 2 * kBubble), Qt::AlignCenter, text);
}

void draw_grid(QPainter& painter, const PlanView& plan, const Placement& p, const Fonts& fonts)
{
    const double x0 = plan.x_lines.empty() ? 0.0 : plan.x_lines.front();
    const double x1 = plan.x_lines.empty() ? 0.0 : plan.x_lines.back();
    const double y0 = plan.y_lines.empty() ? 0.0 : plan.y_lines.front();
    const double y1 = plan.y_lines.empty() ? 0.0 : plan.y_lines.back();
    const double overhang = kPad + kBubble;  // axis lines run past the frame to their labels
    painter.setFont(fonts.label);
    for (std::size_t k = 0; k < plan.x_lines.size(); ++k) {
        const QPointF a = to_pixels(p, plan.x_lines[k], y0);
        const QPointF b = to_pixels(p, plan.x_lines[k], y1);
        painter.setPen(QPen(kAxisLine, 1, Qt::DashDotLine));
        // The dash-dot line runs the full length, but the solid one drawn over it covers all but
        // the 16 px overhang that leads to the bubble.
        painter.drawLine(QLineF(a.x(), a.y() + overhang, b.x(), b.y()));
        painter.setPen(QPen(kGridLine, 2));
        painter.drawLine(QLineF(a, b));
        draw_bubble(painter, {a.x(), a.y() + overhang + kBubble}, x_axis_label(static_cast<int>(k)));
    }
    for (std::size_t j = 0; j < plan.y_lines.size(); ++j) {
        const QPointF a = to_pixels(p, x0, plan.y_lines[j]);
        const QPointF b = to_pixels(p, x1, plan.y_lines[j]);
        painter.setPen(QPen(kAxisLine, 1, Qt::DashDotLine));
        painter.drawLine(QLineF(a.x() - overhang, a.y(), b.x(), b.y()));
        painter.setPen(QPen(kGridLine, 2));
        painter.drawLine(QLineF(a, b));
        draw_bubble(painter, {a.x() - overhang - kBubble, a.y()}, y_axis_label(static_cast<int>(j)));
    }
    // Columns at the intersections.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGridLine);
    for (double x : plan.x_lines)
        for (double y : plan.y_lines)
            painter.drawRect(QRectF(to_pixels(p, x, y) - QPointF(3, 3), QSizeF(6, 6)));

    // Bay lengths: along X above the plan, along Y to its right.
    painter.setPen(kDimension);
    const double text_h = text_size(QStringLiteral("0"), fonts.label).height();
    for (std::size_t k = 1; k < plan.x_lines.size(); ++k) {
        const QPointF a = to_pixels(p, plan.x_lines[k - 1], y1);
        const QPointF b = to_pixels(p, plan.x_lines[k], y1);
        painter.drawText(QRectF(a.x(), a.y() - kPad - text_h, b.x() - a.x(), text_h), Qt::AlignCenter,
                         metres(plan.x_lines[k] - plan.x_lines[k - 1]));
    }
    for (std::size_t j = 1; j < plan.y_lines.size(); ++j) {
        const QPointF a = to_pixels(p, x1, plan.y_lines[j - 1]);
        const QPointF b = to_pixels(p, x1, plan.y_lines[j]);
        // b is the upper line and so has the smaller pixel y: the box starts at b.y() and is a.y()
        // - b.y() high. The 200 px width is only room for the left-aligned text.
        painter.drawText(QRectF(a.x() + kPad, b.y(), 200, a.y() - b.y()), Qt::AlignLeft | Qt::AlignVCenter,
                         metres(plan.y_lines[j] - plan.y_lines[j - 1]));
    }
}

void draw_centre_and_eccentricity(QPainter& painter, const PlanView& plan, const Placement& p)
{
    const double Lx = span(plan.x_lines), Ly = span(plan.y_lines);
    const QPointF middle = to_pixels(p, Lx / 2, Ly / 2);
    painter.setPen(QPen(kAxisLine, 1));
    painter.drawLine(QLineF(middle - QPointF(5, 0), middle + QPointF(5, 0)));
    painter.drawLine(QLineF(middle - QPointF(0, 5), middle + QPointF(0, 5)));

    // The points the storey forces act at: the centre of mass moved by +-e across each load.
    const QPointF cm = plan.centre_of_mass;
    const QPointF a = to_pixels(p, cm.x() - plan.ex, cm.y() - plan.ey);
    const QPointF b = to_pixels(p, cm.x() + plan.ex, cm.y() + plan.ey);
    painter.setPen(QPen(kEccentricity, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // In the plan a is the lower left corner and b the upper right, so in pixels the rectangle
    // from a to b has a negative height; normalized() turns it upright.
    painter.drawRect(QRectF(a, b).normalized());
    painter.setPen(QPen(kEccentricity, 1));
    painter.setBrush(Qt::white);
    for (const QPointF& at : {to_pixels(p, cm.x() - plan.ex, cm.y()), to_pixels(p, cm.x() + plan.ex, cm.y()),
                              to_pixels(p, cm.x(), cm.y() - plan.ey), to_pixels(p, cm.x(), cm.y() + plan.ey)})
        painter.drawEllipse(at, 2.5, 2.5);

    // The usual mark of a centre of mass: a circle with two opposite quarters filled.
    const QPointF c = to_pixels(p, cm.x(), cm.y());
    const double r = 7;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    painter.setPen(QPen(style::kMaster, 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(box);
    painter.setPen(Qt::NoPen);
    painter.setBrush(style::kMaster);
    // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock, so these
    // two calls fill the upper right and lower left quarters.
    painter.drawPie(box, 0, 90 * 16);
    painter.drawPie(box, 180 * 16, 90 * 16);
}

void draw_legend(QPainter& painter, const PlanView& plan, const QRectF& rect, const Fonts& fonts)
{
    const double text_h = text_size(QStringLiteral("0"), fonts.label).height();
    const QRectF lines(rect.left() + kPad, rect.bottom() - kPad - 2 * text_h, rect.width() - 2 * kPad, text_h);
    painter.setFont(fonts.label);
    painter.setPen(style::kMaster);
    painter.drawText(lines, Qt::AlignCenter,
                     QString("Centro de masas (x, y) = (%1, %2) m")
                         .arg(metres(plan.centre_of_mass.x()), metres(plan.centre_of_mass.y())));
    painter.setPen(kEccentricity);
    // ey goes with the X earthquake and ex with the Y one, because the offset is measured across
    // the load.
    painter.drawText(lines.translated(0, text_h), Qt::AlignCenter,
                     QString("Excentricidad accidental: ±%1 m en Y (sismo X), ±%2 m en X (sismo Y)")
                         .arg(metres(plan.ey), metres(plan.ex)));
}

}  // namespace

// Gives the pixel that draw_plan_view() uses for (x, y) only when called with the same plan and
// rectangle, because the placement is worked out afresh from them.
QPointF plan_to_pixels(const PlanView& plan, const QRectF& rect, double x, double y)
{
    return to_pixels(place(plan, rect, plan_fonts()), x, y);
}

void draw_plan_view(QPainter& painter, const QRectF& rect, const PlanView& plan)
{
    const Fonts fonts = plan_fonts();
    // The helpers change pen, brush and font freely; this save() and the restore() at the end hand
    // the painter back as it came.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect, Qt::white);
    const Placement p = place(plan, rect, fonts);
    draw_grid(painter, plan, p, fonts);
    draw_centre_and_eccentricity(painter, plan, p);
    draw_legend(painter, plan, rect, fonts);
    if (!plan.title.isEmpty()) {
        painter.setPen(kGridLine);
        painter.setFont(fonts.title);
        const QSizeF size = text_size(plan.title, fonts.title);
        painter.drawText(QRectF(rect.left(), rect.top() + kPad, rect.width(), size.height()), Qt::AlignCenter,
                         plan.title);
    }
    painter.restore();
}

}  // namespace plot
