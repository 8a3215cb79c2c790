#include "report/number_format.h"

#include <QRegularExpression>

#include <cmath>

namespace report {
namespace {

/// A value that rounds to zero prints without a sign.
QString unsigned_zero(QString text)
{
    bool only_zeros = true;
    for (const QChar c : text)
        if (c != '-' && c != '0' && c != '.')
            only_zeros = false;
    if (only_zeros && text.startsWith('-'))
        text.remove(0, 1);
    return text;
}

}  // namespace

QString fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("—");
    return unsigned_zero(QString::number(value, 'f', decimals));
}

QString trimmed(double value, int decimals)
{
    QString text = fixed(value, decimals);
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    return text;
}

int number_point(const QString& cell)
{
    static const QRegularExpression number(QStringLiteral(R"(^[-−]?\d+(\.\d+)?)"));
    // A list of lengths is read left to right like text: aligned on its first
    // point, its tail would push every number of the column to the left.
    static const QRegularExpression list(QStringLiteral(R"(^[-−]?\d+(\.\d+)?( [-−]?\d+(\.\d+)?)+$)"));
    const QRegularExpressionMatch m = number.match(cell);
    if (!m.hasMatch() || list.match(cell).hasMatch())
        return -1;
    const int point = m.captured(0).indexOf('.');
    return point >= 0 ? point : m.capturedLength(0);
}

QString percent(double fraction, int decimals) { return fixed(100.0 * fraction, decimals); }

}  // namespace report
