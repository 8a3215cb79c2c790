#include "plot/vector_lines.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>

namespace plot {

namespace {

constexpr double kSteps = 16.0;      // grid steps per device pixel
constexpr double kTolerance = 0.01;  // device pixels a dropped point may lie off its polyline
constexpr double kCollinear = 1e-7;  // |a × b| / (|a| |b|) of segments taken as one line

double cross(const QPointF& a, const QPointF& b) { return a.x() * b.y() - a.y() * b.x(); }
double dot(const QPointF& a, const QPointF& b) { return a.x() * b.x() + a.y() * b.y(); }
double length(const QPointF& a) { return std::hypot(a.x(), a.y()); }

/// The distance from `p` to the segment a–b.
double distance_to_segment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF d = b - a;
    const double d2 = dot(d, d);
    const double t = d2 > 0 ? std::clamp(dot(p - a, d) / d2, 0.0, 1.0) : 0.0;
    return length(p - (a + t * d));
}

/// Marks in `keep` the points of p[first..last] the polyline needs within kTolerance (Douglas–Peucker).
void mark_needed(const std::vector<QPointF>& p, std::size_t first, std::size_t last, std::vector<bool>& keep)
{
    double worst = 0;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        const double off = distance_to_segment(p[i], p[first], p[last]);
        if (off > worst) {
            worst = off;
            at = i;
        }
    }
    if (worst <= kTolerance)
        return;
    keep[at] = true;
    mark_needed(p, first, at, keep);
    mark_needed(p, at, last, keep);
}

std::vector<QPointF> simplified(const std::vector<QPointF>& p)
{
    if (p.size() < 3)
        return p;
    std::vector<bool> keep(p.size(), false);
    keep.front() = keep.back() = true;
    mark_needed(p, 0, p.size() - 1, keep);
    std::vector<QPointF> out;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (keep[i])
            out.push_back(p[i]);
    return out;
}

using Key = std::pair<double, double>;
Key key_of(const QPointF& p) { return {p.x(), p.y()}; }

struct KeyHash {
    std::size_t operator()(const Key& k) const
    {
        return std::hash<double>()(k.first) * 1000003u ^ std::hash<double>()(k.second);
    }
};

/// The straight segments `segments` (each two points), those that continue one
/// another end to end along one line joined into one: a stroke of the joined
/// segment covers exactly what the strokes of its parts cover.
std::vector<std::vector<QPointF>> joined(const std::vector<std::vector<QPointF>>& segments)
{
    std::unordered_map<Key, std::vector<std::size_t>, KeyHash> at;
    at.reserve(2 * segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        at[key_of(segments[i][0])].push_back(i);
        at[key_of(segments[i][1])].push_back(i);
    }
    std::vector<bool> used(segments.size(), false);
    // Moves `end` on along `direction` while an unused segment continues it.
    auto extend = [&](QPointF& end, const QPointF& direction) {
        for (bool found = true; found;) {
            found = false;
            for (const std::size_t j : at[key_of(end)]) {
                if (used[j])
                    continue;
                const QPointF other = segments[j][0] == end ? segments[j][1] : segments[j][0];
                const QPointF step = other - end;
                if (dot(step, direction) > 0 &&
                    std::abs(cross(step, direction)) <= kCollinear * length(step) * length(direction)) {
                    used[j] = true;
                    end = other;
                    found = true;
                    break;
                }
            }
        }
    };
    std::vector<std::vector<QPointF>> out;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (used[i])
            continue;
        used[i] = true;
        QPointF a = segments[i][0], b = segments[i][1];
        const QPointF direction = b - a;
        extend(b, direction);
        extend(a, -direction);
        out.push_back({a, b});
    }
    return out;
}

QPointF on_grid(const QPointF& device) { return {std::round(device.x() * kSteps), std::round(device.y() * kSteps)}; }

/// Paints in device grid units, `pen` (its width in device pixels) made as wide there.
class GridPainting {
public:
    GridPainting(QPainter& painter, QPen pen, double width_scale = 1.0) : painter_(painter)
    {
        painter_.save();
        painter_.resetTransform();
        painter_.scale(1 / kSteps, 1 / kSteps);
        pen.setCosmetic(false);
        pen.setWidthF(pen.widthF() * width_scale * kSteps);
        painter_.setPen(pen);
    }
    ~GridPainting() { painter_.restore(); }
    GridPainting(const GridPainting&) = delete;
    GridPainting& operator=(const GridPainting&) = delete;

private:
    QPainter& painter_;
};

}  // namespace

bool paints_vectors(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

std::vector<std::vector<QPointF>> vector_polylines(const std::vector<std::vector<QPointF>>& lines)
{
    std::vector<std::vector<QPointF>> segments, out;
    for (const std::vector<QPointF>& line : lines)
        if (line.size() == 2)
            segments.push_back(line);
    out = joined(segments);
    for (const std::vector<QPointF>& line : lines)
        if (line.size() > 2)
            out.push_back(simplified(line));
    return out;
}

void draw_vector_lines(QPainter& painter, const std::vector<std::vector<QPointF>>& lines, QPen pen)
{
    const QTransform to_device = painter.combinedTransform();
    std::vector<std::vector<QPointF>> device;
    device.reserve(lines.size());
    for (const std::vector<QPointF>& line : lines) {
        std::vector<QPointF>& d = device.emplace_back();
        d.reserve(line.size());
        for (const QPointF& p : line)
            d.push_back(to_device.map(p));
    }
    // A dash pattern starts again on every line: only solid lines are joined or thinned.
    const bool solid = pen.style() == Qt::SolidLine;
    // A polyline that starts where the last one ended goes on from there, where a round
    // join covers what the two round caps did.
    const bool go_on = solid && pen.capStyle() == Qt::RoundCap && pen.joinStyle() == Qt::RoundJoin;
    if (solid)
        device = vector_polylines(device);
    QPainterPath path;
    for (const std::vector<QPointF>& line : device) {
        if (line.size() < 2)
            continue;
        const QPointF start = on_grid(line.front());
        if (!go_on || path.isEmpty() || path.currentPosition() != start)
            path.moveTo(start);
        for (std::size_t k = 1; k < line.size(); ++k)
            path.lineTo(on_grid(line[k]));
    }

    const GridPainting grid(painter, pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void draw_vector_shapes(QPainter& painter, const std::vector<QPainterPath>& shapes, const QPen& pen,
                        const QBrush& brush)
{
    const QTransform to_device = painter.combinedTransform();
    const double scale = std::sqrt(std::abs(to_device.determinant()));
    const GridPainting grid(painter, pen, pen.isCosmetic() ? 1.0 : scale);
    painter.setBrush(brush);
    for (QPainterPath shape : shapes) {
        for (int i = 0; i < shape.elementCount(); ++i) {
            const QPointF p = on_grid(to_device.map(QPointF(shape.elementAt(i))));
            shape.setElementPositionAt(i, p.x(), p.y());
        }
        painter.drawPath(shape);
    }
}

}  // namespace plot
