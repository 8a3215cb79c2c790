/*
 * Converts the report's light markup, _{...} for subscripts and ^{...} for superscripts, to HTML
 * or plain text, with one shared pattern deciding what counts as a mark.
 */
#include "report/rich_text.h"

#include "report/report_content.h"

#include <QRegularExpression>

namespace report {
namespace {

const QRegularExpression& mark_pattern()
{
    // Group 1 is the sign and group 2 the content, which excludes braces, so marks cannot nest.
    static const QRegularExpression pattern(QStringLiteral(R"(([_^])\{([^{}]*)\})"));
    return pattern;
}

}  // namespace

QString rich_html(const QString& text)
{
    QString html;
    int at = 0;
    for (auto it = mark_pattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        html += text.mid(at, m.capturedStart() - at).toHtmlEscaped();
        const QString tag = m.captured(1) == QLatin1String("_") ? QStringLiteral("sub") : QStringLiteral("sup");
        html += QString("<%1>%2</%1>").arg(tag, m.captured(2).toHtmlEscaped());
        at = m.capturedEnd();
    }
    html += text.mid(at).toHtmlEscaped();
    // Colouring comes last, because escaping would break its tag.
    const QString failing = verdict(false);
    html.replace(failing, QString("<b style=\"color:#961414\">%1</b>").arg(failing));
    return html;
}

QString plain_text(const QString& text)
{
    QString plain = text;
    return plain.replace(mark_pattern(), QStringLiteral("\\2"));
}

bool has_marks(const QString& text) { return mark_pattern().match(text).hasMatch(); }

}  // namespace report
