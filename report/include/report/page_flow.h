#pragma once
// Text, tables and drawings laid out one after another down the pages of a
// paged device (a PDF writer), each page with a running title and its number.
// Lengths are given in points; the device may have any resolution.

#include "report/report_content.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace report {

class PageFlow {
public:
    /// Starts the first page. `painter` must be active on `device`.
    PageFlow(QPagedPaintDevice& device, QPainter& painter, QString running_title);

    void title(const QString& text, const QString& subtitle);
    /// A section heading; it moves to a new page rather than end one.
    void heading(const QString& text);
    void paragraph(const QString& text);
    /// A paragraph in a framed box (verdicts, notes).
    void boxed(const QStringList& lines);
    /// Its title, header row (repeated after a page break), rows and note.
    void table(const ReportTable& t);
    /// A caption and a drawing `height` points high across the text width,
    /// painted by `paint` in its own pixel units: `layout` is the size in
    /// pixels it is laid out for, scaled to the width.
    void drawing(const QString& caption, double height, const QSizeF& layout,
                 const std::function<void(QPainter&, const QRectF&)>& paint);
    /// Two drawings side by side, each half the width in its layout's proportions.
    void drawing_pair(const QString& left_caption, const QString& right_caption, const QSizeF& layout,
                      const std::function<void(QPainter&, const QRectF&, int)>& paint);
    void new_page();

private:
    double pt(double points) const { return points * scale_; }
    double remaining() const { return bottom_ - y_; }
    /// Starts a new page unless `height` (device units) fits on this one.
    void keep(double height);
    void start_page();
    double text_height(const QString& text, const QFont& font, double width) const;
    void paint_scaled(const QRectF& target, const QSizeF& layout,
                      const std::function<void(QPainter&, const QRectF&)>& paint);

    QPagedPaintDevice& device_;
    QPainter& painter_;
    QString running_title_;
    double scale_ = 1;  // device units per point
    QRectF body_;       // the text area of a page, device units
    double y_ = 0;
    double bottom_ = 0;
    int page_ = 0;
    QFont body_font_, small_font_, bold_font_, heading_font_, title_font_, table_font_, table_bold_;
};

}  // namespace report
