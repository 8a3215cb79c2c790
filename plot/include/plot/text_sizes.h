#pragma once
// Pixel sizes of texts kept per font and text. Laying out a figure asks for
// the sizes of the same tick labels and title many times over, and each
// measurement through QFontMetricsF looks the font up and shapes the text
// anew.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QSizeF>
#include <QString>

#include <mutex>

namespace plot {

class TextSizes {
public:
    /// The size text_size() gives, measured the first time it is asked for.
    QSizeF operator()(const QString& text, const QFont& font);

private:
    QHash<QString, QSizeF> sizes_;  ///< keyed by the text and the font
};

/// The advances of texts in one font, kept for the whole process: a model
/// drawn again (each GRAFICAR, each drawing of the report) labels the same
/// nodes, and shaping each label costs more than all the rest of adding it.
/// The fonts a process resolves do not change while it runs.
class TextAdvances {
public:
    /// The advances kept for `family` at `pixel_size` (as pixel_font() makes the font); never destroyed.
    static TextAdvances& of(const QString& family, double pixel_size);
    /// metrics.horizontalAdvance(text), measured the first time; metrics are of this font.
    double operator()(const QFontMetricsF& metrics, const QString& text);

private:
    std::mutex mutex_;
    QHash<QString, double> advances_;
};

}  // namespace plot
