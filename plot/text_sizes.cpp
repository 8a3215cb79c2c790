#include "plot/text_sizes.h"

#include "plot/axes_frame.h"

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

}  // namespace plot
