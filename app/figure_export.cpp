#include "figure_export.h"

#include "file_writing.h"

#include "plot/figure.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace app {
namespace {

// The screen's pixels per inch that a figure is laid out in: vector pages
// get its physical size, so fonts and lines keep their proportions.
constexpr int screen_dpi = 96;

void paint(const plot::Figure& figure, QPaintDevice& device, QSize size)
{
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    figure.render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
}

QByteArray png(const plot::Figure& figure, QSize size, int scale)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);  // the same layout in logical pixels, sharper
    image.fill(Qt::white);
    paint(figure, image, size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray svg(const plot::Figure& figure, QSize size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(screen_dpi);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(QStringLiteral("Tervane"));
    paint(figure, generator, size);
    return bytes;
}

QByteArray pdf(const plot::Figure& figure, QSize size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(screen_dpi);
        writer.setPageSize(
            QPageSize(QSizeF(size) * 72.0 / screen_dpi, QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("Tervane"));
        paint(figure, writer, size);
    }  // the writer finishes the document when it goes
    return bytes;
}

}  // namespace

QByteArray figure_image(const plot::Figure& figure, QSize size, ImageFormat format)
{
    switch (format) {
    case ImageFormat::Png: return png(figure, size, 1);
    case ImageFormat::Png2x: return png(figure, size, 2);
    case ImageFormat::Svg: return svg(figure, size);
    case ImageFormat::Pdf: return pdf(figure, size);
    }
    return {};
}

void save_figure_image(const plot::Figure& figure, QSize size, ImageFormat format, const QString& path,
                       const QStringList& keep)
{
    write_file(path, figure_image(figure, size, format), keep);
}

}  // namespace app
