// The tight fit of a figure: nothing cut off, most of the figure used.
#include "plot/axes_frame.h"
#include "plot/figure.h"
#include "plot/tight_layout.h"
#include "plot_fixtures.h"
#include "test_suites.h"

#include <QGuiApplication>
#include <QPainter>
#include <QtTest>

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// test of the same name.
class LayoutTests : public QObject {
    Q_OBJECT
private slots:
    void fitsEveryPart_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<int>("bays");
        QTest::addColumn<double>("elev");
        QTest::addColumn<double>("azim");
        // The same number of bays is used both ways and for the storeys. The strips make one
        // direction scarce, and the last two rows turn the view far from the default.
        QTest::newRow("900x700 default") << QSizeF(900, 700) << 3 << 30.0 << -60.0;
        QTest::newRow("640x480 default") << QSizeF(640, 480) << 4 << 30.0 << -60.0;
        QTest::newRow("wide strip") << QSizeF(1200, 300) << 3 << 30.0 << -60.0;
        QTest::newRow("tall strip") << QSizeF(260, 800) << 3 << 30.0 << -60.0;
        QTest::newRow("small panel") << QSizeF(240, 180) << 3 << 30.0 << -60.0;
        QTest::newRow("from below") << QSizeF(500, 400) << 2 << -40.0 << 120.0;
        QTest::newRow("top view") << QSizeF(500, 400) << 2 << 90.0 << -90.0;
    }
    void fitsEveryPart()
    {
        QFETCH(QSizeF, size);
        QFETCH(int, bays);
        QFETCH(double, elev);
        QFETCH(double, azim);
        auto figure = grid_figure(bays, bays, bays);
        plot::Axes3D& axes = *figure->axes().front();
        // The view and the size both have to be set before the fit, which depends on them.
        axes.set_view({elev, azim, 1.0});
        figure->set_size(size);
        figure->tight_layout();

        const QRectF page(QPointF(0, 0), size);
        // Measured from the rectangle the fit has just stored in the axes.
        const QRectF content = axes.content_bounds(axes.rect());
        QVERIFY2(page.contains(content), qPrintable(QString("content %1,%2 %3x%4")
                                                        .arg(content.x())
                                                        .arg(content.y())
                                                        .arg(content.width())
                                                        .arg(content.height())));
        // The limiting direction reaches nearly from margin to margin.
        const double fill = std::max(content.width() / size.width(), content.height() / size.height());
        QVERIFY2(fill > 0.9, qPrintable(QString("fill %1").arg(fill)));
        // Each projected text lies inside, not only their union.
        const plot::Projection proj = axes.projection(axes.rect());
        for (const plot::Text3D& text : axes.texts())
            QVERIFY(page.contains(axes.text_rect(text, proj(text.anchor))));
    }

    void titleClearOfTheDrawingAtAnyView()
    {
        // Every view a drag can reach, in steps of 15 degrees: the fitted title stays inside
        // the figure and clear of the box, its ticks, labels and the node labels.
        auto figure = grid_figure(3, 2, 3);
        // Not const, since the loops below turn its view.
        plot::Axes3D& axes = *figure->axes().front();
        figure->set_size(QSizeF(500, 400));
        figure->tight_layout();
        // The frame is rebuilt here to learn where its labels fall; it takes the application's
        // font family, on which their sizes depend.
        plot::FrameStyle style;
        style.family = QGuiApplication::font().family();
        const QRectF page(0, 0, 500, 400);
        // 13 elevations, both poles included, times 24 azimuths make 312 views.
        for (double elev = -90; elev <= 90; elev += 15) {
            for (double azim = 0; azim < 360; azim += 15) {
                axes.set_view({elev, azim, 1.0});
                // Asked again after each turn without another tight_layout, so the figure has to
                // follow the new view by itself.
                const QRectF rect = figure->axes_rect(axes, page);
                const QRectF title = axes.title_rect(rect);
                const QString where = QString("elev %1 azim %2").arg(elev).arg(azim);
                QVERIFY2(page.contains(title), qPrintable(where));
                const plot::Projection proj = axes.projection(rect);
                const plot::AxesFrame frame = plot::build_axes_frame(axes.box(), proj, style);
                QRectF drawn;
                // The corners get a tiny size because QRectF leaves a rectangle of zero width and
                // height out of a union, and bare points would be lost.
                for (const plot::Point3& c : axes.box().corners())
                    drawn |= QRectF(proj(c), QSizeF(0.01, 0.01));
                for (const plot::PlacedText& label : frame.labels)
                    drawn |= label.rect;
                for (const plot::Text3D& text : axes.texts())
                    drawn |= axes.text_rect(text, proj(text.anchor));
                // y grows downwards, so the title is clear when its bottom edge is no lower than
                // the highest thing drawn. Touching is allowed.
                QVERIFY2(title.bottom() <= drawn.top(), qPrintable(where));
            }
        }
    }

    void rendersTightAtAnyTargetSize()
    {
        // The layout follows the target handed to render, not only the stored size.
        auto figure = grid_figure(3, 3, 3);
        // Fits to the stored size first, so a rectangle left from it would show up against the
        // targets below.
        figure->tight_layout();
        const plot::Axes3D& axes = *figure->axes().front();
        // The second target does not start at the origin, so its offset must be honoured as well
        // as its size.
        for (const QRectF target : {QRectF(0, 0, 300, 300), QRectF(50, 40, 700, 350)}) {
            const QRectF content = axes.content_bounds(figure->axes_rect(axes, target));
            QVERIFY(target.contains(content));
        }
    }

    void zoomDoesNotChangeTheFit()
    {
        auto figure = grid_figure(2, 2, 2);
        plot::Axes3D& axes = *figure->axes().front();
        const QRectF fitted = plot::fit_axes(axes, QRectF(0, 0, 500, 400));
        // These are the angles the rows above call default, so the zoom is what sets this view
        // apart from the one fitted first.
        axes.set_view({30, -60, 3.0});
        QCOMPARE(plot::fit_axes(axes, QRectF(0, 0, 500, 400)), fitted);
    }

    void equalAspectBoxAroundABuilding()
    {
        // 20 x 15 x 9 m: the box keeps those proportions, padded alike on each side.
        plot::Axes3D axes(QStringLiteral("DejaVu Sans"));
        // One diagonal is enough to span the whole building: the box comes from the extremes of
        // its points.
        axes.add_line({{{0, 0, 0}, {20, 15, 9}}});
        const plot::Box box = axes.box();
        // The low corner of the data is at zero, so this is the margin with a minus sign.
        const double pad = box.lo[0] - 0.0;
        QVERIFY(pad < 0);
        QCOMPARE(box.lo[1], pad);
        QCOMPARE(box.lo[2], pad);
        // Subtracting the negative margin twice widens the box on both sides: a pad of -1 would
        // give 20 + 2 = 22.
        QCOMPARE(box.hi[0] - box.lo[0], 20 - 2 * pad);
        QCOMPARE(box.hi[2] - box.lo[2], 9 - 2 * pad);
        // A flat frame still gets a box with depth.
        plot::Axes3D flat(QStringLiteral("DejaVu Sans"));
        flat.add_line({{{0, 0, 0}, {10, 0, 3}}});
        // The line has no extent along Y, so all of this depth has to come from the box itself.
        QVERIFY(flat.box().hi[1] - flat.box().lo[1] > 0.5);
    }

    void emptyFigureRendersWhite()
    {
        plot::Figure figure;
        QVERIFY(figure.axes().empty());
        // With no axes there is nothing to fit, and the call must still return normally.
        figure.tight_layout();
        QImage image(120, 90, QImage::Format_RGB32);
        // Starts from black, so white pixels at the end can only come from render.
        image.fill(Qt::black);
        QPainter painter(&image);
        figure.render(painter, QRectF(image.rect()));
        painter.end();
        // Zero, not merely few: the background has to reach the edges of the target.
        QCOMPARE(non_white_pixels(image), 0);
    }
};

// Gives the caller ownership, with the class known only as a QObject.
std::unique_ptr<QObject> make_layout_tests() { return std::make_unique<LayoutTests>(); }

#include "layout_test.moc"
