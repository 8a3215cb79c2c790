#pragma once
// Three-dimensional axes: artists in data coordinates, a view, an
// equal-aspect box around the data, ticks, the axis letters and a title.

#include "plot/artists.h"
#include "plot/axes_frame.h"
#include "plot/projection.h"
#include "plot/text_sizes.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

namespace plot {

class Axes3D {
public:
    /// `family`: the font family of every text, from the figure's style.
    explicit Axes3D(QString family);

    void add_line(Line3D line);
    void add_point(Point3D point);
    void add_text(Text3D text);
    const std::vector<Line3D>& lines() const { return lines_; }
    const std::vector<Point3D>& points() const { return points_; }
    const std::vector<Text3D>& texts() const { return texts_; }
    /// Whether the switchable text artists (labels) are drawn and take room in
    /// the layout; they are by default. The others are always drawn.
    void set_texts_shown(bool shown);
    bool texts_shown() const { return texts_shown_; }
    bool shown(const Text3D& text) const { return texts_shown_ || !text.switchable; }

    void set_title(const QString& title);
    const QString& title() const { return title_; }
    /// The letters of the three axes: "X", "Y", "Z".
    static QString axis_label(int axis);

    const View& view() const { return view_; }
    /// Elevation is clamped to [-90, 90] degrees, zoom to [0.05, 50].
    void set_view(const View& view);

    /// The box the axes show: the data's bounds with a small margin, in
    /// true proportions. A flat direction gets a thickness of a fraction of
    /// the largest extent so that the box never degenerates.
    Box box() const;

    /// Moves on every change of what the axes draw or of their view (not of
    /// rect()): what a layout or a drawing made of the axes at one revision
    /// holds until the next.
    std::uint64_t revision() const { return revision_; }

    /// The rectangle (figure pixels) that the box is fitted into, as the
    /// figure's layout last placed it.
    const QRectF& rect() const { return rect_; }
    void set_rect(const QRectF& rect) { rect_ = rect; }

    /// The projection into `rect`; without zoom it is the fitted view the
    /// layout works with.
    Projection projection(const QRectF& rect, bool with_zoom = true) const;
    /// Everything the axes draw when fitted into `rect`: box, frame texts,
    /// artists and title, in figure pixels.
    QRectF content_bounds(const QRectF& rect, bool with_zoom = true) const;
    /// Height the title takes above the axes rectangle (0 without a title).
    double title_height() const;
    /// Where the title goes for axes fitted into `rect`: centred over it, above the box, its
    /// tick labels, axis letters and the artists' texts as the current view shows them
    /// unzoomed.
    QRectF title_rect(const QRectF& rect) const;

    void draw(QPainter& painter, const QRectF& rect) const;

    /// The indices of the texts drawn when fitted into `rect` as the view
    /// stands: the shown ones, less those that give way to an overlap.
    std::vector<std::size_t> visible_texts(const QRectF& rect) const;

    /// Pixel box of a text artist around its projected anchor.
    QRectF text_rect(const Text3D& text, const QPointF& anchor) const;

private:
    FrameStyle frame_style() const;
    /// Highest pixel row of the box, its frame and the artists' points and texts.
    double drawing_top(const AxesFrame& frame, const Projection& proj) const;
    QRectF title_rect(const QRectF& rect, double drawing_top) const;
    void draw_lines(QPainter& painter, const Projection& proj) const;
    void draw_points(QPainter& painter, const Projection& proj) const;
    void draw_texts(QPainter& painter, const Projection& proj) const;
    std::vector<std::size_t> visible_texts(const Projection& proj) const;

    std::vector<Line3D> lines_;
    std::vector<Point3D> points_;
    std::vector<Text3D> texts_;
    std::vector<QSizeF> text_sizes_;  // measured once when a text is added
    // The metrics of the last added text's font: a thousand labels of one size resolve
    // their font once, not once each.
    std::optional<QFontMetricsF> text_metrics_;
    double text_metrics_size_ = 0;
    TextAdvances* text_advances_ = nullptr;  // of that font, kept for the process
    mutable TextSizes frame_sizes_;   // the frame's and the title's texts, kept across layouts
    Point3 data_lo_{};
    Point3 data_hi_{};
    bool has_data_ = false;
    bool texts_shown_ = true;
    QString title_;
    QString family_;
    View view_;
    QRectF rect_{0, 0, 640, 480};
    std::uint64_t revision_ = 0;
    // The points' and texts' Projection::on_screen_axes() at revision offsets_revision_: a
    // fit asks for the content's bounds in a dozen rectangles of one view.
    mutable std::vector<std::array<double, 2>> point_offsets_;
    mutable std::vector<std::array<double, 2>> text_offsets_;
    mutable std::optional<std::uint64_t> offsets_revision_;
};

}  // namespace plot
