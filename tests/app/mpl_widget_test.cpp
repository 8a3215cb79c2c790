/*
 * Shows app::MplWidget panels in real windows and checks how they host a plot::FigureCanvas.
 * Before the first plotear the panel has no layout, and its canvas stands outside it as a hidden
 * top-level widget; plotear then puts a canvas inside the panel, and later figures go to that same
 * canvas. Drawing supplies a figure with its axes, and topLevelCanvases finds canvases that have
 * no parent. Layout and painting follow on events, so checks of size and pixels first wait with
 * the QTRY macros or run processEvents.
 */
#include "app_tests.h"
#include "form_fixture.h"
#include "mpl_widget.h"
#include "plot/figure.h"
#include "plot/figure_canvas.h"

#include <QLayout>
#include <QPointer>
#include <QTabWidget>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

struct Drawing {
    // Must stay declared before axes: members are initialised in this order, and axes points into
    // the figure. A copy of a Drawing shares the figure, so the pointer holds as long as one copy
    // lives.
    std::shared_ptr<plot::Figure> figure = std::make_shared<plot::Figure>();
    plot::Axes3D* axes = &figure->add_axes3d();
};

QList<plot::FigureCanvas*> topLevelCanvases()
{
    QList<plot::FigureCanvas*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* canvas = qobject_cast<plot::FigureCanvas*>(w))
            found << canvas;
    return found;
}

}  // namespace

class MplWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void emptyPanelShowsNoCanvas();
    void plotearInstallsOneCanvasWithoutMargins();
    void laterFiguresTakeTheShownCanvas();
    void figureInHiddenTabShowsWhenTabOpens();
    void canvasFollowsPanelSize();
};

void MplWidgetTest::emptyPanelShowsNoCanvas()
{
    QPointer<plot::FigureCanvas> initial;
    {
        const QList<plot::FigureCanvas*> before = topLevelCanvases();
        app::MplWidget panel;
        panel.resize(300, 200);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(!panel.layout());
        QVERIFY(panel.findChildren<plot::FigureCanvas*>().isEmpty());
        for (plot::FigureCanvas* canvas : topLevelCanvases()) {
            if (before.contains(canvas))
                continue;
            // Canvases listed in before were there without this panel; a second new one fails
            // here, so the panel may make just one.
            QVERIFY(!initial);
            initial = canvas;
        }
        QVERIFY(initial);
        QVERIFY(!initial->isVisible());
        QVERIFY(!initial->testAttribute(Qt::WA_WState_Created));  // no native window was made
        QVERIFY(has_content(panel.grab().toImage()) == false);
    }
    QVERIFY(!initial);  // deleted with the panel
}

void MplWidgetTest::plotearInstallsOneCanvasWithoutMargins()
{
    app::MplWidget panel;
    panel.resize(400, 300);
    panel.show();
    Drawing drawing;
    panel.plotear(drawing.figure, drawing.axes);

    QVERIFY(panel.layout());
    QCOMPARE(panel.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    plot::FigureCanvas* canvas = shown_canvas(panel);
    QVERIFY(canvas);
    QCOMPARE(canvas->figure(), drawing.figure);
    QCOMPARE(canvas->parentWidget(), &panel);
    QVERIFY(drawing.figure->is_tight());
    QTRY_VERIFY(canvas->isVisible());
    QTRY_COMPARE(canvas->geometry(), panel.rect());
    QVERIFY(has_content(panel.grab().toImage()));
}

void MplWidgetTest::laterFiguresTakeTheShownCanvas()
{
    app::MplWidget panel;
    panel.resize(400, 300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    std::vector<std::weak_ptr<plot::Figure>> replaced;
    QPointer<plot::FigureCanvas> first;
    Drawing last;
    for (int i = 0; i < 4; ++i) {
        Drawing drawing;
        drawing.figure->set_message(QString("figura %1").arg(i));
        panel.plotear(drawing.figure, drawing.axes);
        QCoreApplication::processEvents();
        if (i == 0)
            first = shown_canvas(panel);
        // Figures 0 to 2 are watched through weak pointers, while last takes a strong hold of
        // figure 3. Once drawing leaves scope, a replaced figure that is still alive would mean
        // the panel or its canvas kept it.
        if (i < 3)
            replaced.push_back(drawing.figure);
        last = drawing;
    }
    QCOMPARE(panel.layout()->count(), 1);
    QCOMPARE(panel.findChildren<plot::FigureCanvas*>().size(), 1);
    // first is a QPointer and turns null if its canvas is deleted, so a canvas swapped for a new
    // one fails this comparison.
    QCOMPARE(shown_canvas(panel), first.data());
    QCOMPARE(shown_canvas(panel)->figure(), last.figure);
    for (const auto& figure : replaced)
        QVERIFY(figure.expired());

    // The last figure is drawn over the pixels of the ones before exactly as on a fresh panel.
    app::MplWidget fresh;
    fresh.resize(panel.size());
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    fresh.plotear(last.figure, last.axes);
    QCoreApplication::processEvents();
    QCOMPARE(panel.grab().toImage(), fresh.grab().toImage());
}

void MplWidgetTest::figureInHiddenTabShowsWhenTabOpens()
{
    QTabWidget tabs;
    tabs.addTab(new QWidget, "first");
    // The tab widget takes ownership in addTab, so the panel needs no delete.
    auto* panel = new app::MplWidget;
    tabs.addTab(panel, "second");
    tabs.resize(500, 400);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));

    Drawing drawing;
    panel->plotear(drawing.figure, drawing.axes);
    QCoreApplication::processEvents();
    plot::FigureCanvas* canvas = shown_canvas(*panel);
    QVERIFY(canvas && !canvas->isVisible());

    tabs.setCurrentIndex(1);
    QTRY_VERIFY(canvas->isVisible());
    QCOMPARE(canvas->figure(), drawing.figure);
    QTRY_COMPARE(canvas->size(), panel->size());
}

void MplWidgetTest::canvasFollowsPanelSize()
{
    app::MplWidget panel;
    panel.resize(300, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    Drawing drawing;
    panel.plotear(drawing.figure, drawing.axes);
    // From 300 × 200 the panel first grows both ways, then becomes narrower and taller, so a
    // canvas that merely grew would be caught.
    for (const QSize size : {QSize(640, 480), QSize(250, 500)}) {
        panel.resize(size);
        QTRY_COMPARE(shown_canvas(panel)->size(), size);
    }
}

int run_mpl_widget_tests(int argc, char** argv)
{
    MplWidgetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "mpl_widget_test.moc"
