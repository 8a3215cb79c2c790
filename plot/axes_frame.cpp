#include "plot/axes_frame.h"

#include "plot/text_sizes.h"
#include "plot/ticks.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace plot {

namespace {

constexpr double kTickLength = 4.0;      // pixels
constexpr double kLabelPad = 3.0;        // between tick end and its label
constexpr double kMinEdgePixels = 30.0;  // shorter edges are seen end-on: no ticks
constexpr double kTickSpacing = 42.0;    // aimed pixels between ticks
constexpr double kLabelGap = 6.0;        // least gap between neighbouring tick labels

QPointF unit(const QPointF& v)
{
    const double n = std::hypot(v.x(), v.y());
    return n > 0 ? v / n : QPointF(0, 0);
}

/// Distance from a box's centre to its border along unit direction d.
double half_extent(const QSizeF& size, const QPointF& d)
{
    return 0.5 * (std::abs(d.x()) * size.width() + std::abs(d.y()) * size.height());
}

QRectF centred(const QPointF& centre, const QSizeF& size)
{
    return {centre.x() - 0.5 * size.width(), centre.y() - 0.5 * size.height(), size.width(), size.height()};
}

struct Edge {
    int axis = 0;  // the axis the edge runs along
    Point3 from{};
    Point3 to{};
};

/// The kept size of a text, or a fresh measurement where none are kept.
QSizeF measure(TextSizes* sizes, const QString& text, const QFont& font)
{
    return sizes ? (*sizes)(text, font) : text_size(text, font);
}

struct AxisTicks {
    std::vector<double> values;
    std::vector<PlacedText> labels;
    std::vector<QLineF> marks;
    double step = 0;
};

/// Ticks along one edge, labels pushed outward (away from `inside`).
AxisTicks place_ticks(const Edge& edge, double lo, double hi, const Projection& proj, const QPointF& inside,
                      const QFont& font, TextSizes* sizes)
{
    AxisTicks out;
    const QPointF a = proj(edge.from);
    const QPointF b = proj(edge.to);
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (length < kMinEdgePixels || !(hi > lo))
        return out;

    const QPointF along = unit(b - a);
    QPointF outward(-along.y(), along.x());
    const QPointF mid = 0.5 * (a + b);
    if (QPointF::dotProduct(outward, mid - inside) < 0)
        outward = -outward;

    auto attempt = [&](int intervals, bool& overlaps) {
        AxisTicks trial;
        trial.step = nice_step(hi - lo, intervals);
        trial.values = tick_values(lo, hi, trial.step);
        overlaps = false;
        for (double v : trial.values) {
            Point3 p = edge.from;
            p[edge.axis] = v;
            const QPointF at = proj(p);
            const QString text = tick_label(v, trial.step);
            const QSizeF size = measure(sizes, text, font);
            const QPointF centre = at + outward * (kTickLength + kLabelPad + half_extent(size, outward));
            const QRectF rect = centred(centre, size);
            if (!trial.labels.empty() && trial.labels.back()
                                             .rect.adjusted(-kLabelGap, -kLabelGap / 3, kLabelGap, kLabelGap / 3)
                                             .intersects(rect))
                overlaps = true;
            trial.marks.emplace_back(at, at + outward * kTickLength);
            trial.labels.push_back({text, rect, font});
        }
        return trial;
    };
    // From the aimed spacing towards coarser steps, then finer ones if that left
    // fewer than two ticks (a short axis such as the height of a low building).
    const int aimed = std::max(1, int(length / kTickSpacing));
    bool overlaps = false;
    for (int intervals = aimed; intervals >= 1; --intervals) {
        AxisTicks trial = attempt(intervals, overlaps);
        if (!overlaps && trial.values.size() >= 2)
            return trial;
    }
    for (int intervals = aimed + 1; intervals <= aimed + 4; ++intervals) {
        AxisTicks trial = attempt(intervals, overlaps);
        if (!overlaps && trial.values.size() >= 2)
            return trial;
    }
    out = attempt(1, overlaps);
    if (overlaps && out.labels.size() > 1)
        out.labels.resize(1);
    return out;
}

}  // namespace

QFont pixel_font(const QString& family, double pixel_size, bool bold)
{
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::lround(pixel_size))));
    font.setBold(bold);
    return font;
}

QSizeF text_size(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

AxesFrame build_axes_frame(const Box& box, const Projection& proj, const FrameStyle& style)
{
    AxesFrame frame;
    const Point3& eye = proj.eye();
    // Back side of each axis: the side away from the viewer.
    Point3 back{};
    Point3 front{};
    for (int i = 0; i < 3; ++i) {
        back[i] = eye[i] > 0 ? box.lo[i] : box.hi[i];
        front[i] = eye[i] > 0 ? box.hi[i] : box.lo[i];
    }

    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        QPolygonF pane;
        for (auto [su, sv] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
            Point3 p{};
            p[axis] = back[axis];
            p[u] = su ? box.hi[u] : box.lo[u];
            p[v] = sv ? box.hi[v] : box.lo[v];
            pane << proj(p);
        }
        frame.panes[axis] = pane;
    }

    // X and Y run along the front edges of the floor; Z up the side corner
    // that lies leftmost on screen (where readers look for it).
    std::array<Edge, 3> edges;
    edges[0] = {0, {box.lo[0], front[1], back[2]}, {box.hi[0], front[1], back[2]}};
    edges[1] = {1, {front[0], box.lo[1], back[2]}, {front[0], box.hi[1], back[2]}};
    const Point3 side_a{front[0], back[1], box.lo[2]};
    const Point3 side_b{back[0], front[1], box.lo[2]};
    const Point3 z_foot = proj(side_a).x() <= proj(side_b).x() ? side_a : side_b;
    edges[2] = {2, z_foot, {z_foot[0], z_foot[1], box.hi[2]}};

    const QFont tick_font = pixel_font(style.family, style.tick_size);
    const QFont letter_font = pixel_font(style.family, style.axis_label_size);
    const QPointF box_centre = proj(box.centre());
    const char* letters[3] = {"X", "Y", "Z"};
    std::vector<PlacedText> letter_labels;

    for (const Edge& edge : edges) {
        const AxisTicks ticks =
            place_ticks(edge, box.lo[edge.axis], box.hi[edge.axis], proj, box_centre, tick_font, style.sizes);
        if (ticks.values.empty())
            continue;
        frame.tick_marks.insert(frame.tick_marks.end(), ticks.marks.begin(), ticks.marks.end());
        // Where two axes meet at a corner their end labels may collide: the later one yields.
        for (const PlacedText& label : ticks.labels) {
            const bool collides = std::any_of(frame.labels.begin(), frame.labels.end(), [&](const PlacedText& other) {
                return other.rect.intersects(label.rect);
            });
            if (!collides)
                frame.labels.push_back(label);
        }

        // Grid lines across the two back panes that contain this axis.
        for (double t : ticks.values) {
            for (int other = 0; other < 3; ++other) {
                if (other == edge.axis)
                    continue;
                const int free = 3 - edge.axis - other;  // the axis the grid line runs along
                Point3 p{};
                p[edge.axis] = t;
                p[other] = back[other];
                p[free] = box.lo[free];
                Point3 q = p;
                q[free] = box.hi[free];
                frame.grid.emplace_back(proj(p), proj(q));
            }
        }

        // The axis letter beyond the widest tick label, at the edge's middle.
        const QPointF a = proj(edge.from);
        const QPointF b = proj(edge.to);
        const QPointF mid = 0.5 * (a + b);
        const QPointF along = unit(b - a);
        QPointF outward(-along.y(), along.x());
        if (QPointF::dotProduct(outward, mid - box_centre) < 0)
            outward = -outward;
        double reach = 0;
        for (const PlacedText& label : ticks.labels)
            reach = std::max(reach, kTickLength + kLabelPad + 2 * half_extent(label.rect.size(), outward));
        const QString letter = letters[edge.axis];
        const QSizeF size = measure(style.sizes, letter, letter_font);
        const QPointF centre = mid + outward * (reach + 2 * kLabelPad + half_extent(size, outward));
        letter_labels.push_back({letter, centred(centre, size), letter_font});
    }
    frame.labels.insert(frame.labels.end(), letter_labels.begin(), letter_labels.end());
    return frame;
}

}  // namespace plot
