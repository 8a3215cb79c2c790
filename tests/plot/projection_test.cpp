// The projection of data points and the round tick steps.
#include "plot/projection.h"
#include "plot/ticks.h"
#include "test_suites.h"

#include <QtTest>

#include <cmath>

using plot::Box;
using plot::Point3;
using plot::View;

namespace {

constexpr double kTol = 1e-9;

bool near(const QPointF& a, const QPointF& b, double tol = kTol)
{
    return std::abs(a.x() - b.x()) < tol && std::abs(a.y() - b.y()) < tol;
}

}  // namespace

class ProjectionTests : public QObject {
    Q_OBJECT
private slots:
    void knownPoints_data()
    {
        // A 2 x 2 x 2 cube centred at the origin into a 100 x 100 square at (0, 0):
        // the centre lands at (50, 50).
        QTest::addColumn<double>("elev");
        QTest::addColumn<double>("azim");
        QTest::addColumn<double>("px");
        QTest::addColumn<double>("py");
        QTest::addColumn<double>("pz");
        QTest::addColumn<QPointF>("expected");
        // Front view from -Y: X to the right, Z up; the cube spans the square.
        QTest::newRow("front, +x") << 0.0 << -90.0 << 1.0 << 0.0 << 0.0 << QPointF(100, 50);
        QTest::newRow("front, +z") << 0.0 << -90.0 << 0.0 << 0.0 << 1.0 << QPointF(50, 0);
        QTest::newRow("front, y is depth") << 0.0 << -90.0 << 0.0 << 1.0 << 0.0 << QPointF(50, 50);
        // Top view: X to the right, Y up the screen.
        QTest::newRow("top, +y") << 90.0 << -90.0 << 0.0 << 1.0 << 0.0 << QPointF(50, 0);
        QTest::newRow("top, z is depth") << 90.0 << -90.0 << 0.0 << 0.0 << 1.0 << QPointF(50, 50);
        // Side view from +X: Y to the right.
        QTest::newRow("side, +y") << 0.0 << 0.0 << 0.0 << 1.0 << 0.0 << QPointF(100, 50);
        // Default view: the cube's height on screen limits the scale; its top
        // front corner is sin(30)(cos 60 + sin 60) + cos 30 above the centre.
        const double half = 50.0 / (0.5 * (std::cos(M_PI / 3) + std::sin(M_PI / 3)) + std::cos(M_PI / 6));
        QTest::newRow("default, +x") << 30.0 << -60.0 << 1.0 << 0.0 << 0.0
                                     << QPointF(50 + half * std::sin(M_PI / 3), 50 + half * std::cos(M_PI / 3) * 0.5);
    }
    void knownPoints()
    {
        QFETCH(double, elev);
        QFETCH(double, azim);
        QFETCH(double, px);
        QFETCH(double, py);
        QFETCH(double, pz);
        QFETCH(QPointF, expected);
        const Box cube{{-1, -1, -1}, {1, 1, 1}};
        const QPointF got = plot::project({px, py, pz}, View{elev, azim, 1.0}, cube, QRectF(0, 0, 100, 100));
        QVERIFY2(near(got, expected, 1e-6), qPrintable(QString("got (%1, %2)").arg(got.x()).arg(got.y())));
    }

    void equalAspect()
    {
        // A 20 x 15 x 9 building seen from the front fills the width; one metre
        // is as long on screen along X as along Z, whatever the target's shape.
        const Box building{{0, 0, 0}, {20, 15, 9}};
        const View front{0.0, -90.0, 1.0};
        for (const QRectF rect : {QRectF(0, 0, 400, 400), QRectF(10, 20, 800, 200), QRectF(0, 0, 100, 700)}) {
            const plot::Projection proj(front, building, rect);
            const QPointF o = proj({0, 0, 0});
            const double along_x = proj({1, 0, 0}).x() - o.x();
            const double along_z = o.y() - proj({0, 0, 1}).y();
            QVERIFY(std::abs(along_x - along_z) < 1e-9);
            // The box fits: the limiting direction touches the rectangle's edges.
            const double width = proj({20, 0, 0}).x() - o.x();
            const double height = o.y() - proj({0, 0, 9}).y();
            QVERIFY(width <= rect.width() + 1e-9 && height <= rect.height() + 1e-9);
            QVERIFY(std::abs(width - rect.width()) < 1e-9 || std::abs(height - rect.height()) < 1e-9);
        }
    }

    void zoomScalesAboutCentre()
    {
        const Box cube{{-1, -1, -1}, {1, 1, 1}};
        const QRectF rect(0, 0, 100, 100);
        const QPointF one = plot::project({1, 0, 0}, View{0, -90, 1.0}, cube, rect);
        const QPointF two = plot::project({1, 0, 0}, View{0, -90, 2.0}, cube, rect);
        QVERIFY(near(two - QPointF(50, 50), 2 * (one - QPointF(50, 50))));
    }

    void niceSteps_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<int>("intervals");
        QTest::addColumn<double>("step");
        QTest::newRow("10 in 5") << 10.0 << 5 << 2.0;
        QTest::newRow("10 in 4") << 10.0 << 4 << 2.5;
        QTest::newRow("10 in 3") << 10.0 << 3 << 5.0;
        QTest::newRow("10 in 10") << 10.0 << 10 << 1.0;
        QTest::newRow("45 in 5") << 45.0 << 5 << 10.0;
        QTest::newRow("0.9 in 4") << 0.9 << 4 << 0.25;
        QTest::newRow("2700 in 6") << 2700.0 << 6 << 500.0;
        QTest::newRow("1 in 1") << 1.0 << 1 << 1.0;
    }
    void niceSteps()
    {
        QFETCH(double, span);
        QFETCH(int, intervals);
        QFETCH(double, step);
        QCOMPARE(plot::nice_step(span, intervals), step);
    }

    void tickValuesAndLabels()
    {
        const std::vector<double> ticks = plot::tick_values(-0.8, 20.8, 2.5);
        QCOMPARE(ticks.size(), std::size_t(9));
        QCOMPARE(ticks.front(), 0.0);
        QCOMPARE(ticks.back(), 20.0);
        QCOMPARE(plot::tick_label(7.5, 2.5), QString("7.5"));
        QCOMPARE(plot::tick_label(10.0, 5.0), QString("10"));
        QCOMPARE(plot::tick_label(-1e-17, 0.25), QString("0.00"));
        QVERIFY_EXCEPTION_THROWN(plot::nice_step(0.0, 3), std::invalid_argument);
    }
};

std::unique_ptr<QObject> make_projection_tests() { return std::make_unique<ProjectionTests>(); }

#include "projection_test.moc"
