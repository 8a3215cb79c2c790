#include "report/page_flow.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace report {
namespace {

const QColor kText(30, 30, 30);
const QColor kMuted(110, 110, 110);
const QColor kRule(170, 170, 170);
const QColor kHeaderFill(232, 234, 238);
const QColor kHighlightFill(220, 234, 250);
const QColor kFailureFill(252, 224, 224);
const QColor kFailureText(150, 20, 20);

constexpr double kMarginMm = 18.0;
constexpr double kCellPadPt = 3.0;
constexpr double kGapPt = 8.0;

QFont font(double points, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

/// A column holds numbers when every non-empty cell reads as one; those are right-aligned.
bool numeric_column(const ReportTable& t, int c)
{
    bool any = false;
    for (const QStringList& row : t.rows) {
        const QString cell = row.value(c).trimmed();
        if (cell.isEmpty())
            continue;
        bool ok = false;
        cell.toDouble(&ok);
        if (!ok)
            return false;
        any = true;
    }
    return any;
}

QColor fill_of(RowMark mark)
{
    switch (mark) {
    case RowMark::Highlight: return kHighlightFill;
    case RowMark::Failure: return kFailureFill;
    case RowMark::None: break;
    }
    return Qt::transparent;
}

}  // namespace

PageFlow::PageFlow(QPagedPaintDevice& device, QPainter& painter, QString running_title)
    : device_(device), painter_(painter), running_title_(std::move(running_title))
{
    scale_ = device.logicalDpiY() / 72.0;
    const double margin = pt(kMarginMm / 25.4 * 72.0);
    body_ = QRectF(margin, margin, device.width() - 2 * margin, device.height() - 2 * margin);
    body_font_ = font(9);
    small_font_ = font(7.5, false, true);
    bold_font_ = font(9, true);
    heading_font_ = font(12.5, true);
    title_font_ = font(17, true);
    table_font_ = font(8);
    table_bold_ = font(8, true);
    start_page();
}

void PageFlow::start_page()
{
    ++page_;
    painter_.save();
    painter_.setPen(kMuted);
    painter_.setFont(small_font_);
    const double h = QFontMetricsF(small_font_, &device_).height();
    painter_.drawText(QRectF(body_.left(), body_.top() - h - pt(8), body_.width(), h), Qt::AlignLeft | Qt::AlignBottom,
                      running_title_);
    painter_.drawText(QRectF(body_.left(), body_.bottom() + pt(6), body_.width(), h), Qt::AlignHCenter | Qt::AlignTop,
                      QString("Página %1").arg(page_));
    painter_.setPen(QPen(kRule, pt(0.5)));
    painter_.drawLine(QPointF(body_.left(), body_.top() - pt(5)), QPointF(body_.right(), body_.top() - pt(5)));
    painter_.restore();
    y_ = body_.top();
    bottom_ = body_.bottom();
}

void PageFlow::new_page()
{
    device_.newPage();
    start_page();
}

void PageFlow::keep(double height)
{
    if (height > remaining() && y_ > body_.top())
        new_page();
}

double PageFlow::text_height(const QString& text, const QFont& f, double width) const
{
    return QFontMetricsF(f, &device_).boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text).height();
}

void PageFlow::title(const QString& text, const QString& subtitle)
{
    painter_.setPen(kText);
    painter_.setFont(title_font_);
    const double h = text_height(text, title_font_, body_.width());
    painter_.drawText(QRectF(body_.left(), y_, body_.width(), h), Qt::TextWordWrap, text);
    y_ += h + pt(4);
    painter_.setFont(body_font_);
    painter_.setPen(kMuted);
    const double sh = text_height(subtitle, body_font_, body_.width());
    painter_.drawText(QRectF(body_.left(), y_, body_.width(), sh), Qt::TextWordWrap, subtitle);
    y_ += sh + pt(kGapPt);
}

void PageFlow::heading(const QString& text)
{
    const double h = text_height(text, heading_font_, body_.width());
    keep(h + pt(90));  // a heading never ends a page: room for it and a few lines after
    if (y_ > body_.top())
        y_ += pt(6);
    painter_.setPen(kText);
    painter_.setFont(heading_font_);
    painter_.drawText(QRectF(body_.left(), y_, body_.width(), h), Qt::TextWordWrap, text);
    y_ += h + pt(2);
    painter_.setPen(QPen(kRule, pt(0.75)));
    painter_.drawLine(QPointF(body_.left(), y_), QPointF(body_.right(), y_));
    y_ += pt(6);
}

void PageFlow::paragraph(const QString& text)
{
    const double h = text_height(text, body_font_, body_.width());
    keep(h);
    painter_.setPen(kText);
    painter_.setFont(body_font_);
    painter_.drawText(QRectF(body_.left(), y_, body_.width(), h), Qt::TextWordWrap, text);
    y_ += h + pt(4);
}

void PageFlow::boxed(const QStringList& lines)
{
    const double pad = pt(6);
    const double width = body_.width() - 2 * pad;
    std::vector<double> heights;
    double total = pad;
    for (const QString& line : lines) {
        heights.push_back(text_height(line, body_font_, width));
        total += heights.back() + pt(2);
    }
    total += pad;
    keep(total);
    painter_.setPen(QPen(kRule, pt(0.75)));
    painter_.setBrush(QColor(248, 248, 250));
    painter_.drawRect(QRectF(body_.left(), y_, body_.width(), total));
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(kText);
    painter_.setFont(body_font_);
    double y = y_ + pad;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        painter_.drawText(QRectF(body_.left() + pad, y, width, heights[i]), Qt::TextWordWrap, lines[int(i)]);
        y += heights[i] + pt(2);
    }
    y_ += total + pt(kGapPt);
}

void PageFlow::table(const ReportTable& t)
{
    const int n = t.columns.size();
    const double pad = pt(kCellPadPt);
    const QFontMetricsF cell_metrics(table_font_, &device_);
    const QFontMetricsF head_metrics(table_bold_, &device_);

    // Column widths: the widest cell, and the header on one line if that fits
    // the page, else its widest word (the header wraps); then spread to the width.
    std::vector<double> cells(n, 0), head_line(n, 0), head_word(n, 0);
    for (int c = 0; c < n; ++c) {
        for (const QStringList& row : t.rows)
            cells[c] = std::max(cells[c], cell_metrics.horizontalAdvance(row.value(c)) + 2 * pad);
        head_line[c] = head_metrics.horizontalAdvance(t.columns[c]) + 2 * pad;
        for (const QString& word : t.columns[c].split(' '))
            head_word[c] = std::max(head_word[c], head_metrics.horizontalAdvance(word) + 2 * pad);
    }
    std::vector<double> w(n);
    for (int c = 0; c < n; ++c)
        w[c] = std::max(cells[c], head_line[c]);
    if (std::accumulate(w.begin(), w.end(), 0.0) > body_.width())
        for (int c = 0; c < n; ++c)
            w[c] = std::max(cells[c], head_word[c]);
    const double natural = std::accumulate(w.begin(), w.end(), 0.0);
    for (double& x : w)
        x *= body_.width() / natural;

    std::vector<bool> right(n);
    for (int c = 0; c < n; ++c)
        right[c] = numeric_column(t, c);

    auto row_height = [&](const QStringList& texts, const QFont& f) {
        double h = 0;
        for (int c = 0; c < n; ++c)
            h = std::max(h, text_height(texts.value(c), f, w[c] - 2 * pad));
        return h + 2 * pad;
    };
    const double header_h = row_height(t.columns, table_bold_);
    const double title_h = t.title.isEmpty() ? 0.0 : text_height(t.title, bold_font_, body_.width()) + pt(3);

    auto draw_row = [&](const QStringList& texts, double h, const QFont& f, const QColor& fill, bool header) {
        if (fill.alpha() > 0)
            painter_.fillRect(QRectF(body_.left(), y_, body_.width(), h), fill);
        painter_.setFont(f);
        double x = body_.left();
        for (int c = 0; c < n; ++c) {
            const QString text = texts.value(c);
            const bool failing = !header && text == verdict(false);
            painter_.setPen(failing ? kFailureText : kText);
            if (failing)
                painter_.setFont(table_bold_);
            const int align = (header ? Qt::AlignHCenter : (right[c] ? Qt::AlignRight : Qt::AlignLeft)) |
                              Qt::AlignVCenter | Qt::TextWordWrap;
            painter_.drawText(QRectF(x + pad, y_ + pad, w[c] - 2 * pad, h - 2 * pad), align, text);
            if (failing)
                painter_.setFont(f);
            x += w[c];
        }
        painter_.setPen(QPen(kRule, pt(0.4)));
        painter_.drawLine(QPointF(body_.left(), y_ + h), QPointF(body_.right(), y_ + h));
        y_ += h;
    };
    auto draw_header = [&] {
        painter_.setPen(QPen(kRule, pt(0.4)));
        painter_.drawLine(QPointF(body_.left(), y_), QPointF(body_.right(), y_));
        draw_row(t.columns, header_h, table_bold_, kHeaderFill, true);
    };

    // A table that fits in half a page is kept whole; a longer one breaks
    // between rows and repeats its header.
    double rows_h = 0;
    for (const QStringList& row : t.rows)
        rows_h += row_height(row, table_font_);
    const double first_row = t.rows.empty() ? 0.0 : row_height(t.rows.front(), table_font_);
    const double whole = title_h + header_h + rows_h;
    keep(whole <= body_.height() / 2 ? whole : title_h + header_h + first_row);
    if (!t.title.isEmpty()) {
        painter_.setPen(kText);
        painter_.setFont(bold_font_);
        painter_.drawText(QRectF(body_.left(), y_, body_.width(), title_h), Qt::TextWordWrap, t.title);
        y_ += title_h;
    }
    draw_header();
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const double h = row_height(t.rows[r], table_font_);
        if (h > remaining()) {
            new_page();
            draw_header();
        }
        draw_row(t.rows[r], h, table_font_, fill_of(r < t.marks.size() ? t.marks[r] : RowMark::None), false);
    }
    if (!t.note.isEmpty()) {
        const double h = text_height(t.note, small_font_, body_.width());
        keep(h + pt(2));
        y_ += pt(2);
        painter_.setPen(kMuted);
        painter_.setFont(small_font_);
        painter_.drawText(QRectF(body_.left(), y_, body_.width(), h), Qt::TextWordWrap, t.note);
        y_ += h;
    }
    y_ += pt(kGapPt);
}

void PageFlow::paint_scaled(const QRectF& target, const QSizeF& layout,
                            const std::function<void(QPainter&, const QRectF&)>& paint)
{
    painter_.save();
    painter_.translate(target.topLeft());
    painter_.scale(target.width() / layout.width(), target.height() / layout.height());
    paint(painter_, QRectF(QPointF(0, 0), layout));
    painter_.restore();
}

void PageFlow::drawing(const QString& caption, double height, const QSizeF& layout,
                       const std::function<void(QPainter&, const QRectF&)>& paint)
{
    const double caption_h = text_height(caption, bold_font_, body_.width());
    const double h = std::min(pt(height), body_.height() - caption_h - pt(4));
    keep(caption_h + pt(4) + h);
    painter_.setPen(kText);
    painter_.setFont(bold_font_);
    painter_.drawText(QRectF(body_.left(), y_, body_.width(), caption_h), Qt::TextWordWrap, caption);
    y_ += caption_h + pt(4);
    // The drawing keeps its layout's proportions, centred across the width.
    const double width = std::min(body_.width(), h * layout.width() / layout.height());
    const QRectF target(body_.left() + (body_.width() - width) / 2, y_, width,
                        width * layout.height() / layout.width());
    paint_scaled(target, layout, paint);
    painter_.setPen(QPen(kRule, pt(0.5)));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(target);
    y_ += target.height() + pt(kGapPt);
}

void PageFlow::drawing_pair(const QString& left_caption, const QString& right_caption, const QSizeF& layout,
                            const std::function<void(QPainter&, const QRectF&, int)>& paint)
{
    const double gap = pt(8);
    const double half = (body_.width() - gap) / 2;
    const double caption_h =
        std::max(text_height(left_caption, bold_font_, half), text_height(right_caption, bold_font_, half));
    const double h = half * layout.height() / layout.width();
    keep(caption_h + pt(4) + h);
    const QStringList captions{left_caption, right_caption};
    for (int i = 0; i < 2; ++i) {
        const double x = body_.left() + i * (half + gap);
        painter_.setPen(kText);
        painter_.setFont(bold_font_);
        painter_.drawText(QRectF(x, y_, half, caption_h), Qt::TextWordWrap, captions[i]);
        const QRectF target(x, y_ + caption_h + pt(4), half, h);
        paint_scaled(target, layout, [&](QPainter& p, const QRectF& r) { paint(p, r, i); });
        painter_.setPen(QPen(kRule, pt(0.5)));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(target);
    }
    y_ += caption_h + pt(4) + h + pt(kGapPt);
}

}  // namespace report
