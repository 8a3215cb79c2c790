#include "plot_fixtures.h"

#include <QImage>

std::shared_ptr<plot::Figure> grid_figure(int nx, int ny, int nz, double bay, double storey)
{
    auto figure = std::make_shared<plot::Figure>();
    plot::Axes3D& axes = figure->add_axes3d();
    auto at = [&](int i, int j, int k) { return plot::Point3{i * bay, j * bay, k * storey}; };
    int tag = 0;
    for (int k = 0; k <= nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                if (k < nz)
                    axes.add_line({{at(i, j, k), at(i, j, k + 1)}});
                if (k > 0 && i < nx)
                    axes.add_line({{at(i, j, k), at(i + 1, j, k)}});
                if (k > 0 && j < ny)
                    axes.add_line({{at(i, j, k), at(i, j + 1, k)}});
                axes.add_point({at(i, j, k)});
                plot::Text3D label;
                label.anchor = at(i, j, k);
                label.text = QString::number(tag++);
                label.offset = {3, -2};
                axes.add_text(label);
            }
    axes.set_title("Modelo");
    return figure;
}

int non_white_pixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0xffffff)
                ++count;
    return count;
}
