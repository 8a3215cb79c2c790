#include "plot/text_sizes.h"

#include "plot/axes_frame.h"

#include <deque>

namespace plot {

QSizeF TextSizes::operator()(const QString& text, const QFont& font)
{
    // The figures' fonts differ only in family, size, weight and slant;
    // QFont::key() would say more, but formats numbers, which costs about as much
    // as the measurement it saves.
    QString key = text;
    key += QChar(0x1f);
    key += font.family();
    key += QChar(0x1f);
    if (font.pixelSize() > 0)
        key += QChar(char16_t(font.pixelSize()));
    else
        key += QString::number(font.pointSizeF());
    key += QChar(char16_t(font.weight() * 2 + (font.italic() ? 1 : 0)));
    const auto it = sizes_.constFind(key);
    if (it != sizes_.constEnd())
        return *it;
    const QSizeF size = text_size(text, font);
    sizes_.insert(key, size);
    return size;
}

TextAdvances& TextAdvances::of(const QString& family, double pixel_size)
{
    struct Font {
        QString family;
        double pixel_size;
        TextAdvances advances;
    };
    // A deque keeps every entry where it is as more are added; never destroyed,
    // since figures may be taken apart by other objects' destructors at exit.
    static std::mutex mutex;
    static auto* fonts = new std::deque<Font>;
    const std::lock_guard<std::mutex> lock(mutex);
    for (Font& f : *fonts)
        if (f.pixel_size == pixel_size && f.family == family)
            return f.advances;
    fonts->emplace_back();
    fonts->back().family = family;
    fonts->back().pixel_size = pixel_size;
    return fonts->back().advances;
}

double TextAdvances::operator()(const QFontMetricsF& metrics, const QString& text)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = advances_.constFind(text);
    if (it != advances_.constEnd())
        return *it;
    const double advance = metrics.horizontalAdvance(text);
    advances_.insert(text, advance);
    return advance;
}

}  // namespace plot
