#pragma once
// Pixel sizes of texts kept per font and text. Laying out a figure asks for
// the sizes of the same tick labels and title many times over, and each
// measurement through QFontMetricsF looks the font up and shapes the text
// anew.

#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QString>

namespace plot {

class TextSizes {
public:
    /// The size text_size() gives, measured the first time it is asked for.
    QSizeF operator()(const QString& text, const QFont& font);

private:
    QHash<QString, QSizeF> sizes_;  ///< keyed by the text and the font
};

}  // namespace plot
