// The plan of one floor: axis labels, equal scale, and the centre of mass
// drawn where it is.
#include "test_suites.h"

#include "plot/drawing_style.h"
#include "plot/grid_axes.h"
#include "plot/plan_view.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

namespace {

plot::PlanView unequal_bays(QPointF centre_of_mass)
{
    plot::PlanView plan;
    plan.title = "Planta del nivel 1";
    plan.x_lines = {0, 4, 10, 15};
    plan.y_lines = {0, 5, 10, 15};
    plan.centre_of_mass = centre_of_mass;
    plan.ex = plan.ey = 0.75;
    return plan;
}

bool near_colour(QRgb pixel, const QColor& colour)
{
    const QColor c(pixel);
    return std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
           std::abs(c.blue() - colour.blue()) < 40;
}

class PlanViewTests : public QObject {
    Q_OBJECT

private slots:
    void axisLabels_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("number");
        QTest::newRow("first") << 0 << "A"
                               << "1";
        QTest::newRow("Z") << 25 << "Z"
                           << "26";
        QTest::newRow("after Z") << 26 << "AA"
                                 << "27";
        QTest::newRow("AZ") << 51 << "AZ"
                            << "52";
        QTest::newRow("BA") << 52 << "BA"
                            << "53";
    }
    void axisLabels()
    {
        QFETCH(int, index);
        QFETCH(QString, letters);
        QFETCH(QString, number);
        QCOMPARE(plot::x_axis_label(index), letters);
        QCOMPARE(plot::y_axis_label(index), number);
    }

    void oneScaleForBothAxesInsideTheRect()
    {
        plot::PlanView plan = unequal_bays({7.5, 2.5});
        plan.y_lines = {0, 5};
        const QRectF rect(10, 20, 600, 400);
        const QPointF o = plot::plan_to_pixels(plan, rect, 0, 0);
        const QPointF x = plot::plan_to_pixels(plan, rect, 15, 0);
        const QPointF y = plot::plan_to_pixels(plan, rect, 0, 5);
        QVERIFY(rect.contains(o) && rect.contains(x) && rect.contains(y));
        QVERIFY(x.x() > o.x() && y.y() < o.y());  // y up the page
        QVERIFY(std::abs((x.x() - o.x()) / 15 - (o.y() - y.y()) / 5) < 1e-9);
    }

    void aSingleLineOfColumnsStillHasAScale()
    {
        plot::PlanView plan = unequal_bays({0, 5});
        plan.x_lines = {0};
        plan.y_lines = {0, 5, 10};
        const QRectF rect(0, 0, 400, 300);
        const QPointF a = plot::plan_to_pixels(plan, rect, 0, 0);
        const QPointF b = plot::plan_to_pixels(plan, rect, 0, 10);
        QVERIFY(std::isfinite(a.x()) && std::isfinite(b.y()));
        QVERIFY(a.y() - b.y() > 100);
    }

    void theCentreOfMassIsMarkedWhereItIsNotAtThePlanCentre()
    {
        const plot::PlanView plan = unequal_bays({4.5, 7.5});
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            plot::draw_plan_view(painter, image.rect(), plan);
        }
        // Inside the mark's filled upper-right quarter.
        auto quarter = [&](double x, double y) {
            const QPointF c = plot::plan_to_pixels(plan, image.rect(), x, y);
            return image.pixel(static_cast<int>(c.x() + 3), static_cast<int>(c.y() - 3));
        };
        QVERIFY(near_colour(quarter(4.5, 7.5), plot::style::kMaster));
        QVERIFY(!near_colour(quarter(7.5, 7.5), plot::style::kMaster));
    }
};

}  // namespace

std::unique_ptr<QObject> make_plan_view_tests() { return std::make_unique<PlanViewTests>(); }

#include "plan_view_test.moc"
