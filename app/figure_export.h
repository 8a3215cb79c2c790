#pragma once
// A drawing saved as an image file: raster at the size it has on screen or
// twice it, or as vectors, painted by the figure itself on each device.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

namespace plot {
class Figure;
}

namespace app {

enum class ImageFormat {
    Png,    ///< the size on screen
    Png2x,  ///< twice the size on screen, the same layout
    Svg,    ///< vectors, the page the size on screen
    Pdf,    ///< vectors, one page the size on screen (at 96 pixels per inch)
};

/// The file's bytes of `figure` laid out for `size` (pixels on screen).
QByteArray figure_image(const plot::Figure& figure, QSize size, ImageFormat format);

/// Writes figure_image to `path`, whole or not at all, never over one of
/// `keep`. Throws FileWriteError.
void save_figure_image(const plot::Figure& figure, QSize size, ImageFormat format, const QString& path,
                       const QStringList& keep = {});

}  // namespace app
