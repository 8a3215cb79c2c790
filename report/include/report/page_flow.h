#pragma once
// Text, tables and drawings laid out one after another down the pages of a
// paged device (a PDF writer). Each block is measured as it is added; paint()
// places them all (page_layout) and paints them, each page under a running
// title and over "Página n de N". Lengths are given in points; the device
// may have any resolution.

#include "report/page_layout.h"
#include "report/report_content.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace report {

class TextCache;

class PageFlow {
public:
    /// Measures on `device`; nothing is painted before paint().
    PageFlow(QPagedPaintDevice& device, QString running_title);

    void title(const QString& text, const QString& subtitle);
    /// A framed block of labelled lines (the project's data); an empty value
    /// leaves a line to write on.
    void fields(const std::vector<std::pair<QString, QString>>& lines);
    /// A heading, kept with the start of what follows; `chapter` marks the
    /// start of a chapter, the only place a page may end well short.
    void heading(const QString& text, bool chapter = true);
    /// A paragraph; "_{...}" and "^{...}" set sub- and superscripts.
    void paragraph(const QString& text);
    /// Lines in a framed box (verdicts, notes); a failing line is shaded.
    void boxed(const QStringList& lines);
    /// Its title, header row (repeated after a page break), rows and note.
    void table(const ReportTable& t);
    /// A caption and a drawing up to `height` points high, at least
    /// `min_share` of it, painted by `paint` in its own pixel units: `layout`
    /// is the size in pixels it is laid out for, scaled to the space given.
    void drawing(const QString& caption, double height, const QSizeF& layout,
                 const std::function<void(QPainter&, const QRectF&)>& paint, double min_share = 0.6);
    /// Two drawings side by side, each half the width in its layout's proportions.
    void drawing_pair(const QString& left_caption, const QString& right_caption, const QSizeF& layout,
                      const std::function<void(QPainter&, const QRectF&, int)>& paint);
    /// A line to sign on, right of the page, with `lines` beneath it as typed (no marks set).
    void signature(const QStringList& lines);

    /// Lays out and paints every block; `painter` must be active on the device.
    Pagination paint(QPainter& painter);
    /// The height of a page's text area, device units.
    double page_height() const { return body_.height(); }

private:
    /// Paints a placed block at the top-left `at` of its place.
    using Painter = std::function<void(QPainter&, const PlacedBlock&, const QPointF& at)>;
    double pt(double points) const { return points * scale_; }
    void add(FlowBlock block, Painter paint);
    void paint_page_frame(QPainter& painter, int page, int pages) const;

    QPagedPaintDevice& device_;
    QString running_title_;
    double scale_ = 1;  // device units per point
    QRectF body_;       // the text area of a page, device units
    std::vector<FlowBlock> blocks_;
    std::vector<Painter> painters_;
    QFont body_font_, small_font_, bold_font_, heading_font_, title_font_, table_font_, table_bold_;
    std::shared_ptr<TextCache> texts_;  // what has been laid out, for the texts met again
};

}  // namespace report
