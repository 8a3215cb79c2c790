// The canvas widget: rendering, following its size, drag rotation, wheel zoom.
#include "plot/axes_frame.h"
#include "plot/figure_canvas.h"
#include "plot/tight_layout.h"
#include "plot_fixtures.h"
#include "test_suites.h"

#include <QPainter>
#include <QtTest>

namespace {

// Presses at `from`, sends one move that carries the whole displacement with the button held, and
// releases at `to`. The events are delivered before each call returns, so the view can be read
// straight afterwards.
void drag(QWidget& widget, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(&widget, button, Qt::NoModifier, from);
    // QTest::mouseMove carries no buttons in Qt 5; send the move ourselves.
    QMouseEvent move(QEvent::MouseMove, to, widget.mapToGlobal(to), Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    QTest::mouseRelease(&widget, button, Qt::NoModifier, to);
}

// Turns the wheel at the centre of the widget. Qt counts the angle in eighths of a degree, so 120
// is one notch of an ordinary mouse wheel and a negative angle turns it back.
void wheel(QWidget& widget, int angle)
{
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    QWheelEvent event(at, QPointF(widget.mapToGlobal(at.toPoint())), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace

class CanvasTests : public QObject {
    Q_OBJECT
private slots:
    void rendersTheFigure()
    {
        auto figure = grid_figure(2, 2, 2);
        // The canvas and the test share one figure, so what the canvas does to it can be read
        // through `figure`.
        plot::FigureCanvas canvas(figure);
        QCOMPARE(canvas.figure(), figure);
        canvas.resize(400, 300);
        figure->tight_layout();
        const QImage image = canvas.grab().toImage();
        QCOMPARE(image.size(), QSize(400, 300));
        // A low bound: 2000 of the 120000 pixels is under 2 percent, enough to tell a drawing from
        // a blank page without depending on fonts.
        QVERIFY(non_white_pixels(image) > 2000);
        // The corners are margin: white.
        QCOMPARE(image.pixel(1, 1) & 0xffffff, 0xffffffu);
        // The mask drops the alpha byte. The image ends at (399, 299), so this is one pixel in
        // from the far corner, as (1, 1) is from the near one.
        QCOMPARE(image.pixel(398, 298) & 0xffffff, 0xffffffu);
    }

    void followsItsSize()
    {
        auto figure = grid_figure(2, 2, 2);
        figure->tight_layout();
        plot::FigureCanvas canvas(figure);
        canvas.resize(500, 260);
        canvas.show();
        // Qt holds back the resize event of a hidden widget until it is shown, so the sizes are
        // compared only once the window is up.
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QCOMPARE(figure->size(), QSizeF(500, 260));
        const QRectF page(0, 0, 500, 260);
        const plot::Axes3D& axes = *figure->axes().front();
        // tight_layout ran before the canvas existed, so this also asks that the fit follow the
        // size the canvas gave the figure.
        QVERIFY(page.contains(axes.content_bounds(axes.rect())));
    }

    void dragRotatesTheView()
    {
        auto figure = grid_figure(1, 1, 1);
        plot::FigureCanvas canvas(figure);
        canvas.resize(300, 300);
        const plot::Axes3D& axes = *figure->axes().front();
        // A copy, while `axes` is a reference: `before` stays put as the drags change the view.
        const plot::View before = axes.view();

        drag(canvas, {100, 100}, {140, 100});
        // 40 pixels to the right lower the azimuth by 40 steps; y did not change, so the elevation
        // must not either.
        QCOMPARE(axes.view().azim, before.azim - 40 * plot::FigureCanvas::kDegreesPerPixel);
        QCOMPARE(axes.view().elev, before.elev);

        drag(canvas, {100, 100}, {100, 120});
        // Screen y grows downwards, so dragging 20 pixels down raises the elevation.
        QCOMPARE(axes.view().elev, before.elev + 20 * plot::FigureCanvas::kDegreesPerPixel);

        // Elevation stops at the poles.
        drag(canvas, {100, 0}, {100, 1000});
        QCOMPARE(axes.view().elev, 90.0);
        // 3000 pixels upwards, since the elevation has to cross the full 180 degrees from the pole
        // reached just before.
        drag(canvas, {100, 1000}, {100, -2000});
        QCOMPARE(axes.view().elev, -90.0);

        // Only the left button rotates.
        const plot::View now = axes.view();
        // The sideways part, 100 pixels, would change the azimuth if this button rotated the view.
        drag(canvas, {100, 100}, {200, 200}, Qt::RightButton);
        QCOMPARE(axes.view().azim, now.azim);
    }

    void wheelZooms()
    {
        auto figure = grid_figure(1, 1, 1);
        plot::FigureCanvas canvas(figure);
        canvas.resize(300, 300);
        const plot::Axes3D& axes = *figure->axes().front();
        wheel(canvas, 120);
        QVERIFY(qFuzzyCompare(axes.view().zoom, plot::FigureCanvas::kZoomPerNotch));
        wheel(canvas, -240);
        // One notch forward and then two back in a single event leave one notch back: k / (k x k)
        // = 1 / k.
        QVERIFY(qFuzzyCompare(axes.view().zoom, 1.0 / plot::FigureCanvas::kZoomPerNotch));
    }

    // Labels are drawn on their baseline at the top left of their box, ascent below its top:
    // pixel for pixel what a box aligned left and top shows, at every label size and at
    // fractional positions.
    void labelOnItsBaselineIsWhereItsBoxPutsIt()
    {
        for (const double size : {7.0, 8.0, 9.0, 10.0, 12.0, 14.0}) {
            const QFont font = plot::pixel_font(QGuiApplication::font().family(), size);
            for (const QPointF at : {QPointF(3, 4), QPointF(10.25, 7.5), QPointF(20.7, 11.3)}) {
                QImage boxed(80, 40, QImage::Format_ARGB32_Premultiplied);
                // Takes the size and format of `boxed`. The two share pixels only until the first
                // fill, when Qt gives the filled image its own copy.
                QImage based = boxed;
                for (QImage* image : {&boxed, &based}) {
                    image->fill(Qt::white);
                    QPainter painter(image);
                    painter.setRenderHint(QPainter::Antialiasing);
                    painter.setRenderHint(QPainter::TextAntialiasing);
                    painter.setFont(font);
                    // The images differ in this call alone; background, font and render hints are
                    // the same for both.
                    if (image == &boxed)
                        painter.drawText(QRectF(at, QSizeF(50, 20)), Qt::AlignLeft | Qt::AlignTop, "1027");
                    else
                        painter.drawText(at + QPointF(0, QFontMetricsF(font).ascent()), "1027");
                }
                // An exact comparison of pixels, with no tolerance; the message names the size and
                // position that failed.
                QVERIFY2(boxed == based, qPrintable(QString("%1 px at %2, %3").arg(size).arg(at.x()).arg(at.y())));
            }
        }
    }

    // The canvas keeps what it drew and the figure keeps its fit: after any change a repaint
    // must show the figure as a canvas made for it now does, never the earlier picture.
    void repaintShowsEveryChange_data()
    {
        // Each row is named after its change, and the same string picks the branch in the test. A
        // name without a branch would change nothing and fail the last check there.
        QTest::addColumn<QString>("change");
        for (const char* change : {"drag", "wheel", "labels hidden", "title", "line added", "point added", "text added",
                                   "message", "resized"})
            QTest::newRow(change) << QString(change);
    }

    void repaintShowsEveryChange()
    {
        QFETCH(QString, change);
        auto figure = grid_figure(2, 2, 2);
        plot::FigureCanvas canvas(figure);
        canvas.resize(400, 300);
        figure->tight_layout();
        // Painting once before the change gives the canvas a picture it could wrongly show again.
        const QImage before = canvas.grab().toImage();
        QCOMPARE(canvas.grab().toImage(), before);  // a repaint of the same figure

        plot::Axes3D& axes = *figure->axes().front();
        if (change == "drag")
            drag(canvas, {100, 100}, {140, 110});
        else if (change == "wheel")
            wheel(canvas, 120);
        else if (change == "labels hidden")
            axes.set_texts_shown(false);
        else if (change == "title")
            axes.set_title("Modo 1");
        else if (change == "line added")
            axes.add_line({{{0, 0, 0}, {10, 10, 12}}, Qt::red});
        else if (change == "point added")
            axes.add_point({{12, 0, 0}, Qt::red, 8.0});
        else if (change == "text added")
            axes.add_text({{5, 5, 3}, "nuevo", Qt::red, 14.0});
        else if (change == "message")
            figure->set_message("sin dibujo");
        else if (change == "resized")
            canvas.resize(360, 320);
        // Taken before `fresh` is built, because that canvas works on the same figure.
        const QImage after = canvas.grab().toImage();

        const QRectF page(canvas.rect());
        // The rectangle the figure reports must equal one computed here from the axes as they are
        // now, so a fit left from before the change fails.
        QCOMPARE(figure->axes_rect(axes, page), plot::fit_axes(axes, page));
        plot::FigureCanvas fresh(figure);
        fresh.resize(canvas.size());
        QCOMPARE(after, fresh.grab().toImage());
        // Without this, a change that had no visible effect would pass the comparison above for
        // nothing.
        QVERIFY(after != before);
    }
};

// Hands the tests over as a plain QObject owned by the caller, so the class itself stays inside
// this source.
std::unique_ptr<QObject> make_canvas_tests() { return std::make_unique<CanvasTests>(); }

#include "canvas_test.moc"
