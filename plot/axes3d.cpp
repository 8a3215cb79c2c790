#include "plot/axes3d.h"

#include "plot/pixel_bounds.h"
#include "plot/vector_lines.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

namespace plot {

namespace {

constexpr double kTitleSize = 14.0;     // pixels
constexpr double kTitlePad = 8.0;       // between title and the axes rectangle
constexpr double kMargin = 0.04;        // data margin, fraction of the largest extent
constexpr double kFlatThickness = 0.1;  // thickness of a flat direction, same fraction

const QColor kPaneFill(242, 242, 242);
const QColor kPaneEdge(200, 200, 200);
const QColor kGrid(225, 225, 225);
const QColor kTickText(60, 60, 60);
const QColor kTitleText(30, 30, 30);

QColor with_alpha(QColor color, double alpha)
{
    color.setAlphaF(std::clamp(color.alphaF() * alpha, 0.0, 1.0));
    return color;
}

QPen line_pen(const Line3D& line)
{
    QPen pen(with_alpha(line.color, line.alpha), line.width, line.style, Qt::RoundCap, Qt::RoundJoin);
    // Cosmetic pens take the raster engine's fast stroker: thousands of
    // members stay within one frame of a drag.
    pen.setCosmetic(true);
    return pen;
}

/// The pen of `line` for a PDF. A PDF writer strokes only opaque pens as lines, a
/// translucent one as the outline of every segment, five times the size; the
/// lines stand inside the box, over the panes, where the opaque blend of the
/// colour with the panes' looks the same (it differs by a few levels of 255
/// only where a line crosses a grid line).
QPen vector_pen(const Line3D& line)
{
    QPen pen = line_pen(line);
    const QColor c = pen.color();
    const double a = c.alphaF();
    if (a < 1.0)
        pen.setColor(QColor::fromRgbF(a * c.redF() + (1 - a) * kPaneFill.redF(),
                                      a * c.greenF() + (1 - a) * kPaneFill.greenF(),
                                      a * c.blueF() + (1 - a) * kPaneFill.blueF()));
    return pen;
}

bool same_pen(const Line3D& a, const Line3D& b)
{
    return a.color == b.color && a.width == b.width && a.style == b.style && a.alpha == b.alpha;
}

bool same_marker(const Point3D& a, const Point3D& b)
{
    return a.color == b.color && a.size == b.size && a.shape == b.shape;
}

}  // namespace

Axes3D::Axes3D(QString family) : family_(std::move(family)) {}

QString Axes3D::axis_label(int axis)
{
    static const char* letters[3] = {"X", "Y", "Z"};
    return (axis >= 0 && axis < 3) ? QString(letters[axis]) : QString();
}

void Axes3D::set_texts_shown(bool shown)
{
    texts_shown_ = shown;
    ++revision_;
}

void Axes3D::set_title(const QString& title)
{
    title_ = title;
    ++revision_;
}

void Axes3D::set_view(const View& view)
{
    ++revision_;
    view_ = view;
    view_.elev = std::clamp(view.elev, -90.0, 90.0);
    view_.zoom = std::clamp(view.zoom, 0.05, 50.0);
}

void Axes3D::add_line(Line3D line)
{
    for (const Point3& p : line.points) {
        for (int i = 0; i < 3; ++i) {
            data_lo_[i] = has_data_ ? std::min(data_lo_[i], p[i]) : p[i];
            data_hi_[i] = has_data_ ? std::max(data_hi_[i], p[i]) : p[i];
        }
        has_data_ = true;
    }
    lines_.push_back(std::move(line));
    ++revision_;
}

void Axes3D::add_point(Point3D point)
{
    for (int i = 0; i < 3; ++i) {
        data_lo_[i] = has_data_ ? std::min(data_lo_[i], point.position[i]) : point.position[i];
        data_hi_[i] = has_data_ ? std::max(data_hi_[i], point.position[i]) : point.position[i];
    }
    has_data_ = true;
    points_.push_back(point);
    ++revision_;
}

void Axes3D::add_text(Text3D text)
{
    if (!text_metrics_ || text_metrics_size_ != text.size) {
        text_metrics_.emplace(pixel_font(family_, text.size));
        text_metrics_size_ = text.size;
        text_advances_ = &TextAdvances::of(family_, text.size);
    }
    // As text_size() measures.
    text_sizes_.emplace_back((*text_advances_)(*text_metrics_, text.text), text_metrics_->height());
    texts_.push_back(std::move(text));
    ++revision_;
}

Box Axes3D::box() const
{
    if (!has_data_)
        return Box{};
    double largest = 0;
    for (int i = 0; i < 3; ++i)
        largest = std::max(largest, data_hi_[i] - data_lo_[i]);
    if (largest <= 0)
        largest = 1.0;  // a single point: show a unit box around it
    Box box;
    for (int i = 0; i < 3; ++i) {
        const double extent = data_hi_[i] - data_lo_[i];
        const double pad = extent < kFlatThickness * largest ? 0.5 * kFlatThickness * largest : kMargin * largest;
        box.lo[i] = data_lo_[i] - pad;
        box.hi[i] = data_hi_[i] + pad;
    }
    return box;
}

Projection Axes3D::projection(const QRectF& rect, bool with_zoom) const
{
    View view = view_;
    if (!with_zoom)
        view.zoom = 1.0;
    return Projection(view, box(), rect);
}

FrameStyle Axes3D::frame_style() const
{
    FrameStyle style;
    style.family = family_;
    style.sizes = &frame_sizes_;
    return style;
}

double Axes3D::title_height() const
{
    if (title_.isEmpty())
        return 0.0;
    return frame_sizes_(title_, pixel_font(family_, kTitleSize)).height() + kTitlePad;
}

QRectF Axes3D::title_rect(const QRectF& rect) const
{
    const Projection proj = projection(rect, false);
    return title_rect(rect, drawing_top(build_axes_frame(box(), proj, frame_style()), proj));
}

double Axes3D::drawing_top(const AxesFrame& frame, const Projection& proj) const
{
    // Tick labels and axis letters stand outside the box, above it when the box is seen
    // from below, and node labels may stand above the box's top: the title goes above the
    // highest of them all, whatever the view.
    double top = std::numeric_limits<double>::infinity();
    for (const Point3& c : box().corners())
        top = std::min(top, proj(c).y());
    for (const PlacedText& label : frame.labels)
        top = std::min(top, label.rect.top());
    for (const QLineF& mark : frame.tick_marks)
        top = std::min({top, mark.y1(), mark.y2()});
    for (const Point3D& point : points_)
        top = std::min(top, proj(point.position).y() - 0.5 * point.size);
    for (const Text3D& text : texts_)
        if (shown(text))
            top = std::min(top, text_rect(text, proj(text.anchor)).top());
    return top;
}

QRectF Axes3D::title_rect(const QRectF& rect, double drawing_top) const
{
    const QSizeF size = frame_sizes_(title_, pixel_font(family_, kTitleSize));
    const double bottom = std::min(rect.top(), drawing_top) - kTitlePad;
    return {rect.center().x() - 0.5 * size.width(), bottom - size.height(), size.width(), size.height()};
}

QRectF Axes3D::text_rect(const Text3D& text, const QPointF& anchor) const
{
    const std::size_t i = std::size_t(&text - texts_.data());
    const QSizeF size = i < text_sizes_.size() ? text_sizes_[i] : text_size(text.text, pixel_font(family_, text.size));
    const QPointF at = anchor + text.offset;
    double x = at.x();
    if (text.alignment & Qt::AlignRight)
        x -= size.width();
    else if (text.alignment & Qt::AlignHCenter)
        x -= 0.5 * size.width();
    double y = at.y();
    if (text.alignment & Qt::AlignBottom)
        y -= size.height();
    else if (text.alignment & Qt::AlignVCenter)
        y -= 0.5 * size.height();
    return {x, y, size.width(), size.height()};
}

QRectF Axes3D::content_bounds(const QRectF& rect, bool with_zoom) const
{
    const Projection proj = projection(rect, with_zoom);
    const Box bx = box();
    PixelBounds bounds;
    // drawing_top(frame, proj), worked out in the same pass over the artists.
    double top = std::numeric_limits<double>::infinity();
    auto grow = [&bounds, &top](const QRectF& r) {
        bounds.add(r);
        top = std::min(top, r.top());
    };
    for (const Point3& c : bx.corners()) {
        const QPointF p = proj(c);
        bounds.add(p);
        top = std::min(top, p.y());
    }
    const AxesFrame frame = build_axes_frame(bx, proj, frame_style());
    for (const PlacedText& label : frame.labels)
        grow(label.rect);
    for (const QLineF& mark : frame.tick_marks) {
        bounds.add(QRectF(mark.p1(), mark.p2()).normalized());
        top = std::min({top, mark.y1(), mark.y2()});
    }
    if (offsets_revision_ != revision_) {
        point_offsets_.clear();
        for (const Point3D& point : points_)
            point_offsets_.push_back(proj.on_screen_axes(point.position));
        text_offsets_.clear();
        for (const Text3D& text : texts_)
            text_offsets_.push_back(proj.on_screen_axes(text.anchor));
        offsets_revision_ = revision_;
    }
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const double r = 0.5 * points_[i].size;
        const QPointF p = proj.place(point_offsets_[i]);
        bounds.add(QRectF(p - QPointF(r, r), QSizeF(2 * r, 2 * r)));
        top = std::min(top, p.y() - r);
    }
    for (std::size_t i = 0; i < texts_.size(); ++i)
        if (shown(texts_[i]))
            grow(text_rect(texts_[i], proj.place(text_offsets_[i])));
    // The title keeps the place of the unzoomed view: zooming enlarges the drawing beneath it.
    if (!title_.isEmpty())
        bounds.add(with_zoom && view_.zoom != 1.0 ? title_rect(rect) : title_rect(rect, top));
    return bounds.rect();
}

void Axes3D::draw(QPainter& painter, const QRectF& rect) const
{
    const Projection proj = projection(rect);
    const AxesFrame frame = build_axes_frame(box(), proj, frame_style());

    painter.save();
    painter.setPen(QPen(kPaneEdge, 0.8));
    painter.setBrush(kPaneFill);
    for (const QPolygonF& pane : frame.panes)
        painter.drawPolygon(pane);
    painter.setPen(QPen(kGrid, 0.8));
    painter.drawLines(frame.grid.data(), int(frame.grid.size()));
    painter.setPen(QPen(kPaneEdge, 0.8));
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF& pane : frame.panes)
        painter.drawPolygon(pane);
    painter.restore();

    draw_lines(painter, proj);
    draw_points(painter, proj);

    painter.save();
    painter.setPen(QPen(kTickText, 0.8));
    painter.drawLines(frame.tick_marks.data(), int(frame.tick_marks.size()));
    for (const PlacedText& label : frame.labels) {
        painter.setFont(label.font);
        painter.drawText(label.rect, Qt::AlignCenter, label.text);
    }
    painter.restore();

    draw_texts(painter, proj);

    if (!title_.isEmpty()) {
        painter.save();
        painter.setPen(kTitleText);
        painter.setFont(pixel_font(family_, kTitleSize));
        painter.drawText(title_rect(rect), Qt::AlignCenter, title_);
        painter.restore();
    }
}

void Axes3D::draw_lines(QPainter& painter, const Projection& proj) const
{
    // Runs of lines with one pen go to the painter as one batch of segments;
    // on a vector device, as one path of the polylines.
    const bool vectors = paints_vectors(painter);
    painter.save();
    std::vector<QLineF> batch;
    std::vector<std::vector<QPointF>> polylines;
    for (std::size_t i = 0; i < lines_.size();) {
        const Line3D& first = lines_[i];
        batch.clear();
        polylines.clear();
        for (; i < lines_.size() && same_pen(lines_[i], first); ++i) {
            const auto& pts = lines_[i].points;
            if (vectors) {
                std::vector<QPointF>& line = polylines.emplace_back();
                for (const Point3& p : pts)
                    line.push_back(proj(p));
                continue;
            }
            QPointF prev;
            for (std::size_t k = 0; k < pts.size(); ++k) {
                const QPointF p = proj(pts[k]);
                if (k > 0)
                    batch.emplace_back(prev, p);
                prev = p;
            }
        }
        if (vectors) {
            draw_vector_lines(painter, polylines, vector_pen(first));
            continue;
        }
        painter.setPen(line_pen(first));
        painter.drawLines(batch.data(), int(batch.size()));
    }
    painter.restore();
}

namespace {

std::array<QPointF, 4> diamond(const QPointF& c, double r)
{
    return {c + QPointF(0, -r * 1.3), c + QPointF(r * 1.3, 0), c + QPointF(0, r * 1.3), c + QPointF(-r * 1.3, 0)};
}

/// A marker as a path, for a vector device.
QPainterPath marker_path(MarkerShape shape, const QPointF& c, double r)
{
    QPainterPath path;
    switch (shape) {
    case MarkerShape::Circle: path.addEllipse(c, r, r); break;
    case MarkerShape::Square: path.addRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r)); break;
    case MarkerShape::Diamond: {
        const std::array<QPointF, 4> d = diamond(c, r);
        path.addPolygon(QPolygonF({d[0], d[1], d[2], d[3]}));
        path.closeSubpath();
        break;
    }
    }
    return path;
}

}  // namespace

void Axes3D::draw_points(QPainter& painter, const Projection& proj) const
{
    const bool vectors = paints_vectors(painter);
    painter.save();
    std::vector<QPainterPath> shapes;
    for (std::size_t i = 0; i < points_.size();) {
        const Point3D& first = points_[i];
        const QPen pen(first.color.darker(130), 0.6);
        painter.setPen(pen);
        painter.setBrush(first.color);
        shapes.clear();
        const double r = 0.5 * first.size;
        for (; i < points_.size() && same_marker(points_[i], first); ++i) {
            const QPointF c = proj(points_[i].position);
            if (vectors) {
                shapes.push_back(marker_path(first.shape, c, r));
                continue;
            }
            switch (first.shape) {
            case MarkerShape::Circle: painter.drawEllipse(c, r, r); break;
            case MarkerShape::Square: painter.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r)); break;
            case MarkerShape::Diamond: painter.drawPolygon(diamond(c, r).data(), 4); break;
            }
        }
        if (vectors)
            draw_vector_shapes(painter, shapes, pen, first.color);
    }
    painter.restore();
}

std::vector<std::size_t> Axes3D::visible_texts(const QRectF& rect) const { return visible_texts(projection(rect)); }

std::vector<std::size_t> Axes3D::visible_texts(const Projection& proj) const
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < texts_.size(); ++i)
        if (shown(texts_[i]))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Text3D& ta = texts_[a];
        const Text3D& tb = texts_[b];
        if (ta.gives_way != tb.gives_way)
            return !ta.gives_way;
        return ta.priority > tb.priority;
    });
    // The boxes placed so far, bucketed on a coarse pixel grid so that each
    // new box is tested only against its neighbours.
    constexpr double kCell = 48.0;
    constexpr double kClearance = 1.0;  // pixels kept between two labels
    std::unordered_map<long long, std::vector<QRectF>> cells;
    auto key = [](long long cx, long long cy) { return cx * 1000003LL + cy; };
    auto range = [&](const QRectF& r, auto&& visit) {
        for (long long cx = (long long)std::floor(r.left() / kCell); cx <= (long long)std::floor(r.right() / kCell);
             ++cx)
            for (long long cy = (long long)std::floor(r.top() / kCell); cy <= (long long)std::floor(r.bottom() / kCell);
                 ++cy)
                if (!visit(key(cx, cy)))
                    return false;
        return true;
    };
    std::vector<std::size_t> kept;
    for (const std::size_t i : order) {
        const QRectF r =
            text_rect(texts_[i], proj(texts_[i].anchor)).adjusted(-kClearance, -kClearance, kClearance, kClearance);
        const bool clear = !texts_[i].gives_way || range(r, [&](long long k) {
            const auto it = cells.find(k);
            return it == cells.end() ||
                   std::none_of(it->second.begin(), it->second.end(), [&](const QRectF& o) { return o.intersects(r); });
        });
        if (!clear)
            continue;
        kept.push_back(i);
        range(r, [&](long long k) {
            cells[k].push_back(r);
            return true;
        });
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

void Axes3D::draw_texts(QPainter& painter, const Projection& proj) const
{
    painter.save();
    double font_size = -1;
    double ascent = 0;
    for (const std::size_t i : visible_texts(proj)) {
        const Text3D& text = texts_[i];
        if (text.size != font_size) {
            font_size = text.size;
            painter.setFont(pixel_font(family_, font_size));
            ascent = QFontMetricsF(painter.font()).ascent();
        }
        painter.setPen(with_alpha(text.color, text.alpha));
        // On its baseline at the box's top left: where a box aligned left and top puts one
        // line, without laying the line out again for every label.
        const QRectF box = text_rect(text, proj(text.anchor));
        painter.drawText(QPointF(box.left(), box.top() + ascent), text.text);
    }
    painter.restore();
}

}  // namespace plot
