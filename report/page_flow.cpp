#include "report/page_flow.h"

#include "report/column_fit.h"

#include "report/number_format.h"
#include "report/rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <numeric>
#include <tuple>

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

/// The texts of one flow laid out on its device: a text met again (a unit, a
/// verdict, a value a table repeats) is laid out once and painted wherever it stands.
class TextCache {
public:
    explicit TextCache(QPaintDevice& device) : device_(device) {}

    /// HTML laid out `width` wide (or as wide as it needs when `width` is negative).
    std::shared_ptr<QTextDocument> laid_out(const QString& html, const QFont& f, double width, const QColor& color,
                                            Qt::Alignment align)
    {
        const char* side = align & Qt::AlignRight ? "right" : align & Qt::AlignHCenter ? "center" : "left";
        const QString text = QString("<div style=\"color:%1\" align=\"%2\">%3</div>").arg(color.name(), side, html);
        std::shared_ptr<QTextDocument>& doc = docs_[{text, f.key(), width}];
        if (doc)
            return doc;
        doc = std::make_shared<QTextDocument>();
        doc->documentLayout()->setPaintDevice(&device_);
        doc->setDocumentMargin(0);
        doc->setDefaultFont(f);
        doc->setHtml(text);
        if (width > 0)
            doc->setTextWidth(width);
        else
            doc->setTextWidth(doc->idealWidth());
        return doc;
    }

private:
    QPaintDevice& device_;
    std::map<std::tuple<QString, QString, double>, std::shared_ptr<QTextDocument>> docs_;
};

namespace {

/// A text of the report with its sub- and superscripts set.
std::shared_ptr<QTextDocument> rich(const QString& text, const QFont& f, double width, TextCache& texts,
                                    const QColor& color = kText, Qt::Alignment align = Qt::AlignLeft)
{
    return texts.laid_out(rich_html(text), f, width, color, align);
}

/// A text typed by the engineer, as typed: no mark in it is set.
std::shared_ptr<QTextDocument> typed(const QString& text, const QFont& f, double width, TextCache& texts,
                                     Qt::Alignment align)
{
    return texts.laid_out(text.toHtmlEscaped(), f, width, kText, align);
}

void draw_rich(QPainter& painter, QTextDocument& doc, const QPointF& at)
{
    painter.save();
    painter.translate(at);
    doc.drawContents(&painter);
    painter.restore();
}

/// A drawing laid out at `layout` pixels, scaled into `target`, in a thin frame.
void paint_framed(QPainter& p, const QRectF& target, const QSizeF& layout,
                  const std::function<void(QPainter&, const QRectF&)>& paint, double rule)
{
    p.save();
    p.translate(target.topLeft());
    p.scale(target.width() / layout.width(), target.height() / layout.height());
    paint(p, QRectF(QPointF(0, 0), layout));
    p.restore();
    p.save();
    p.setPen(QPen(kRule, rule));
    p.setBrush(Qt::NoBrush);
    p.drawRect(target);
    p.restore();
}

}  // namespace

PageFlow::PageFlow(QPagedPaintDevice& device, QString running_title)
    : device_(device), running_title_(std::move(running_title)), texts_(std::make_shared<TextCache>(device))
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
}

void PageFlow::add(FlowBlock block, Painter paint)
{
    blocks_.push_back(std::move(block));
    painters_.push_back(std::move(paint));
}

void PageFlow::title(const QString& text, const QString& subtitle)
{
    auto main = rich(text, title_font_, body_.width(), *texts_);
    auto sub = rich(subtitle, body_font_, body_.width(), *texts_, kMuted);
    const double gap = pt(4);
    FlowBlock b;
    b.height = main->size().height() + gap + sub->size().height();
    b.after = pt(kGapPt);
    add(b, [=](QPainter& p, const PlacedBlock&, const QPointF& at) {
        draw_rich(p, *main, at);
        draw_rich(p, *sub, at + QPointF(0, main->size().height() + gap));
    });
}

void PageFlow::fields(const std::vector<std::pair<QString, QString>>& lines)
{
    const double pad = pt(6);
    const double row_h = pt(19);  // room to write a line by hand
    double label_w = 0;
    for (const auto& line : lines)
        label_w = std::max(label_w, QFontMetricsF(bold_font_, &device_).horizontalAdvance(line.first));
    label_w += 2 * pad;
    FlowBlock b;
    b.height = row_h * double(lines.size());
    b.after = pt(kGapPt);
    const QRectF body = body_;
    add(b, [=](QPainter& p, const PlacedBlock& placed, const QPointF& at) {
        const QRectF box(at, QSizeF(body.width(), placed.height));
        p.save();
        p.setPen(QPen(kRule, pt(0.75)));
        p.setBrush(QColor(248, 248, 250));
        p.drawRect(box);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const QRectF row(box.left(), box.top() + row_h * double(i), box.width(), row_h);
            p.setPen(QPen(kRule, pt(0.4)));
            if (i > 0)
                p.drawLine(row.topLeft(), row.topRight());
            p.setPen(kMuted);
            p.setFont(bold_font_);
            p.drawText(QRectF(row.left() + pad, row.top(), label_w - pad, row_h), Qt::AlignLeft | Qt::AlignVCenter,
                       lines[i].first);
            const QRectF value(row.left() + label_w, row.top(), row.width() - label_w - pad, row_h);
            if (lines[i].second.isEmpty()) {
                // Nothing given: a dotted line to fill in by hand.
                p.setPen(QPen(kMuted, pt(0.5), Qt::DotLine));
                p.drawLine(QPointF(value.left(), value.bottom() - pt(5)),
                           QPointF(value.right(), value.bottom() - pt(5)));
            } else {
                p.setPen(kText);
                p.setFont(body_font_);
                p.drawText(value, Qt::AlignLeft | Qt::AlignVCenter, lines[i].second);
            }
        }
        p.restore();
    });
}

void PageFlow::heading(const QString& text, bool chapter)
{
    auto doc = rich(text, heading_font_, body_.width(), *texts_);
    FlowBlock b;
    b.kind = FlowBlock::Kind::Heading;
    b.chapter = chapter;
    b.before = pt(6);
    b.height = doc->size().height() + pt(2);
    b.after = pt(6);
    const QRectF body = body_;
    add(b, [=](QPainter& p, const PlacedBlock& placed, const QPointF& at) {
        draw_rich(p, *doc, at);
        p.save();
        p.setPen(QPen(kRule, pt(0.75)));
        const double y = at.y() + placed.height;
        p.drawLine(QPointF(body.left(), y), QPointF(body.right(), y));
        p.restore();
    });
}

void PageFlow::paragraph(const QString& text)
{
    auto doc = rich(text, body_font_, body_.width(), *texts_);
    FlowBlock b;
    b.height = doc->size().height();
    b.after = pt(4);
    add(b, [=](QPainter& p, const PlacedBlock&, const QPointF& at) { draw_rich(p, *doc, at); });
}

void PageFlow::boxed(const QStringList& lines)
{
    const double pad = pt(6);
    const double width = body_.width() - 2 * pad;
    std::vector<std::shared_ptr<QTextDocument>> docs;
    std::vector<bool> failing;
    double total = pad;
    for (const QString& line : lines) {
        docs.push_back(rich(line, body_font_, width, *texts_));
        failing.push_back(line.contains(verdict(false)));
        total += docs.back()->size().height() + pt(2);
    }
    total += pad;
    FlowBlock b;
    b.height = total;
    b.after = pt(kGapPt);
    const QRectF body = body_;
    add(b, [=](QPainter& p, const PlacedBlock& placed, const QPointF& at) {
        p.save();
        p.setPen(QPen(kRule, pt(0.75)));
        p.setBrush(QColor(248, 248, 250));
        p.drawRect(QRectF(at, QSizeF(body.width(), placed.height)));
        double y = at.y() + pad;
        for (std::size_t i = 0; i < docs.size(); ++i) {
            const double h = docs[i]->size().height();
            if (failing[i]) {
                // As a failing row of a table: shaded, with a bar in the failure's colour.
                p.fillRect(QRectF(at.x() + pt(0.75), y - pt(1), body.width() - pt(1.5), h + pt(2)), kFailureFill);
                p.fillRect(QRectF(at.x() + pt(0.75), y - pt(1), pt(2.5), h + pt(2)), kFailureText);
            }
            draw_rich(p, *docs[i], QPointF(at.x() + pad, y));
            y += h + pt(2);
        }
        p.restore();
    });
}

void PageFlow::table(const ReportTable& t)
{
    const int n = t.columns.size();
    const double pad = pt(kCellPadPt);
    const QFontMetricsF cell_metrics(table_font_, &device_);
    const QFontMetricsF head_metrics(table_bold_, &device_);
    auto advance = [&](const QString& text) { return cell_metrics.horizontalAdvance(text); };

    // Numbers stand on their decimal point: the widest part before it and the
    // widest part from it on set a numeric column's width.
    std::vector<double> before(n, 0), from(n, 0), other(n, 0);
    std::vector<bool> numeric(n, false);
    for (int c = 0; c < n; ++c)
        for (const QStringList& row : t.rows) {
            const QString cell = row.value(c);
            const int k = number_point(cell);
            if (k >= 0) {
                numeric[std::size_t(c)] = true;
                before[std::size_t(c)] = std::max(before[std::size_t(c)], advance(cell.left(k)));
                from[std::size_t(c)] = std::max(from[std::size_t(c)], advance(cell.mid(k)));
            } else {
                other[std::size_t(c)] =
                    std::max(other[std::size_t(c)], rich(cell, table_font_, -1, *texts_)->idealWidth());
            }
        }

    // Column widths: the content, and the header on one line where the
    // page's width allows; a header that does not fit wraps between words.
    std::vector<double> w(n), line(n), least(n);
    for (int c = 0; c < n; ++c) {
        const auto i = std::size_t(c);
        const double content = std::max(before[i] + from[i], other[i]) + 2 * pad + pt(0.5);
        // The narrowest the column may wrap to: its longest word, a number whole.
        double word_w = numeric[i] ? before[i] + from[i] : 0.0;
        for (const QString& word : plain_text(t.columns[c]).split(' '))
            word_w = std::max(word_w, head_metrics.horizontalAdvance(word));
        w[i] = std::max(content, word_w + 2 * pad + pt(0.5));
        for (const QStringList& row : t.rows)
            for (const QString& word : plain_text(row.value(c)).split(' '))
                word_w = std::max(word_w, advance(word));
        least[i] = std::min(word_w + 2 * pad + pt(0.5), w[i]);
        line[i] = std::max(content, head_metrics.horizontalAdvance(plain_text(t.columns[c])) + 2 * pad + pt(0.5));
    }
    std::vector<int> order(std::size_t(n), 0);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return line[std::size_t(a)] - w[std::size_t(a)] < line[std::size_t(b)] - w[std::size_t(b)];
    });
    for (const int c : order) {
        const auto i = std::size_t(c);
        const double spare = body_.width() - std::accumulate(w.begin(), w.end(), 0.0);
        if (line[i] - w[i] <= spare)
            w[i] = line[i];
    }
    // What is left goes in equal shares to the headers that still wrap, so they wrap less.
    for (int round = 0; round < n; ++round) {
        const double spare = body_.width() - std::accumulate(w.begin(), w.end(), 0.0);
        int wrapping = 0;
        for (std::size_t i = 0; i < w.size(); ++i)
            wrapping += w[i] < line[i];
        if (wrapping == 0 || spare <= 0.5)
            break;
        for (std::size_t i = 0; i < w.size(); ++i)
            if (w[i] < line[i])
                w[i] = std::min(line[i], w[i] + spare / wrapping);
    }
    const double natural = std::accumulate(w.begin(), w.end(), 0.0);
    w = fit_columns(w, least, body_.width());
    const double table_w = std::min(natural, body_.width());

    // Every cell laid out once: its document, and where numbers start.
    struct Cell {
        std::shared_ptr<QTextDocument> doc;
        double x = 0;  // from the column's left edge
    };
    auto layout_row = [&](const QStringList& texts, bool header, double& height) {
        std::vector<Cell> cells(static_cast<std::size_t>(n));
        height = 0;
        for (int c = 0; c < n; ++c) {
            const auto i = std::size_t(c);
            const QString text = texts.value(c);
            const double inner = w[i] - 2 * pad;
            const int k = header ? -1 : number_point(text);
            Cell& cell = cells[i];
            if (k >= 0) {
                cell.doc = rich(text, table_font_, -1, *texts_);
                cell.x = w[i] - pad - from[i] - advance(text.left(k));
            } else {
                const bool centred = header || numeric[i];
                cell.doc = rich(text, header ? table_bold_ : table_font_, inner, *texts_, kText,
                                centred ? Qt::AlignHCenter : Qt::AlignLeft);
                cell.x = pad;
            }
            height = std::max(height, cell.doc->size().height());
        }
        height += 2 * pad;
        return cells;
    };

    double header_h = 0;
    const std::vector<Cell> header = layout_row(t.columns, true, header_h);
    std::vector<std::vector<Cell>> rows;
    std::vector<double> row_h;
    for (const QStringList& row : t.rows) {
        double h = 0;
        rows.push_back(layout_row(row, false, h));
        row_h.push_back(h);
    }
    auto title = t.title.isEmpty() ? nullptr : rich(t.title, bold_font_, body_.width(), *texts_);
    const double title_h = title ? title->size().height() + pt(3) : 0.0;
    auto note = t.note.isEmpty() ? nullptr : rich(t.note, small_font_, body_.width(), *texts_, kMuted);
    const double note_h = note ? note->size().height() + pt(2) : 0.0;

    FlowBlock b = table_block(title_h + header_h, row_h, note_h);
    b.after = pt(kGapPt);
    const std::vector<RowMark> marks = t.marks;
    add(b, [=](QPainter& p, const PlacedBlock& placed, const QPointF& at) {
        p.save();
        double y = at.y();
        if (title) {
            draw_rich(p, *title, QPointF(at.x(), y));
            y += title_h;
        }
        // Fills first, then the rules over them, then the texts: no fill hides a rule.
        std::vector<double> tops{y};
        std::vector<QColor> fills{kHeaderFill};
        tops.push_back(y + header_h);
        for (std::size_t r = placed.first_row; r < placed.end_row; ++r) {
            fills.push_back(fill_of(r < marks.size() ? marks[r] : RowMark::None));
            tops.push_back(tops.back() + row_h[r]);
        }
        for (std::size_t i = 0; i < fills.size(); ++i)
            if (fills[i].alpha() > 0)
                p.fillRect(QRectF(at.x(), tops[i], table_w, tops[i + 1] - tops[i]), fills[i]);
        p.setPen(QPen(kRule, pt(0.4)));
        for (const double top : tops)
            p.drawLine(QPointF(at.x(), top), QPointF(at.x() + table_w, top));
        auto draw_cells = [&](const std::vector<Cell>& cells, double top, double h) {
            double x = at.x();
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const double dy = (h - cells[c].doc->size().height()) / 2;
                draw_rich(p, *cells[c].doc, QPointF(x + cells[c].x, top + dy));
                x += w[c];
            }
        };
        draw_cells(header, tops[0], header_h);
        for (std::size_t r = placed.first_row; r < placed.end_row; ++r)
            draw_cells(rows[r], tops[r - placed.first_row + 1], row_h[r]);
        if (note && placed.end_row == row_h.size())
            draw_rich(p, *note, QPointF(at.x(), tops.back() + pt(2)));
        p.restore();
    });
}

void PageFlow::drawing(const QString& caption, double height, const QSizeF& layout,
                       const std::function<void(QPainter&, const QRectF&)>& paint, double min_share)
{
    auto cap = rich(caption, bold_font_, body_.width(), *texts_);
    const double cap_h = cap->size().height() + pt(4);
    FlowBlock b;
    b.kind = FlowBlock::Kind::Figure;
    b.height = cap_h + std::min(pt(height), body_.height() - cap_h);
    b.min_height = cap_h + min_share * (b.height - cap_h);
    b.after = pt(kGapPt);
    const QRectF body = body_;
    add(b, [=](QPainter& p, const PlacedBlock& placed, const QPointF& at) {
        draw_rich(p, *cap, at);
        // The drawing keeps its layout's proportions, centred across the width.
        const double h = placed.height - cap_h;
        const double width = std::min(body.width(), h * layout.width() / layout.height());
        const QRectF target(body.left() + (body.width() - width) / 2, at.y() + cap_h, width,
                            width * layout.height() / layout.width());
        paint_framed(p, target, layout, paint, pt(0.5));
    });
}

void PageFlow::drawing_pair(const QString& left_caption, const QString& right_caption, const QSizeF& layout,
                            const std::function<void(QPainter&, const QRectF&, int)>& paint)
{
    const double gap = pt(8);
    const double half = (body_.width() - gap) / 2;
    const std::array<std::shared_ptr<QTextDocument>, 2> caps{rich(left_caption, bold_font_, half, *texts_),
                                                             rich(right_caption, bold_font_, half, *texts_)};
    const double cap_h = std::max(caps[0]->size().height(), caps[1]->size().height()) + pt(4);
    FlowBlock b;
    b.kind = FlowBlock::Kind::Figure;
    b.height = cap_h + half * layout.height() / layout.width();
    b.min_height = cap_h + 0.75 * (b.height - cap_h);
    b.after = pt(kGapPt);
    const QRectF body = body_;
    add(b, [=](QPainter& p, const PlacedBlock& placed, const QPointF& at) {
        const double h = placed.height - cap_h;
        const double width = std::min(half, h * layout.width() / layout.height());
        for (int i = 0; i < 2; ++i) {
            const double x = body.left() + i * (half + gap);
            draw_rich(p, *caps[std::size_t(i)], QPointF(x, at.y()));
            const QRectF target(x + (half - width) / 2, at.y() + cap_h, width,
                                width * layout.height() / layout.width());
            paint_framed(
                p, target, layout, [&](QPainter& q, const QRectF& r) { paint(q, r, i); }, pt(0.5));
        }
    });
}

void PageFlow::signature(const QStringList& lines)
{
    const double width = pt(220);
    const double room = pt(48);  // for the signature and the stamp
    std::vector<std::shared_ptr<QTextDocument>> docs;
    double h = room;
    for (const QString& line : lines) {
        docs.push_back(typed(line, body_font_, width, *texts_, Qt::AlignHCenter));
        h += docs.back()->size().height();
    }
    FlowBlock b;
    b.height = h + pt(4);
    b.before = pt(18);
    b.keep_with_previous = true;
    const QRectF body = body_;
    add(b, [=](QPainter& p, const PlacedBlock&, const QPointF& at) {
        const double x = body.right() - width;
        p.save();
        p.setPen(QPen(kText, pt(0.6)));
        p.drawLine(QPointF(x, at.y() + room), QPointF(body.right(), at.y() + room));
        double y = at.y() + room + pt(4);
        for (const auto& doc : docs) {
            draw_rich(p, *doc, QPointF(x, y));
            y += doc->size().height();
        }
        p.restore();
    });
}

void PageFlow::paint_page_frame(QPainter& painter, int page, int pages) const
{
    painter.save();
    painter.setPen(kMuted);
    painter.setFont(small_font_);
    const double h = QFontMetricsF(small_font_, &device_).height();
    painter.drawText(QRectF(body_.left(), body_.top() - h - pt(8), body_.width(), h), Qt::AlignLeft | Qt::AlignBottom,
                     running_title_);
    painter.drawText(QRectF(body_.left(), body_.bottom() + pt(6), body_.width(), h), Qt::AlignHCenter | Qt::AlignTop,
                     QString("Página %1 de %2").arg(page + 1).arg(pages));
    painter.setPen(QPen(kRule, pt(0.5)));
    painter.drawLine(QPointF(body_.left(), body_.top() - pt(5)), QPointF(body_.right(), body_.top() - pt(5)));
    painter.restore();
}

Pagination PageFlow::paint(QPainter& painter)
{
    const Pagination pages = paginate(blocks_, body_.height());
    int page = -1;
    for (const PlacedBlock& placed : pages.placed) {
        while (page < placed.page) {
            if (page >= 0)
                device_.newPage();
            paint_page_frame(painter, ++page, pages.pages);
        }
        painters_[placed.block](painter, placed, QPointF(body_.left(), body_.top() + placed.y));
    }
    return pages;
}

}  // namespace report
