// The drawings of an engine model: their artists, titles and curved members.
#include "engine/engine.h"
#include "engine_models.h"
#include "support/grid_frame.h"
#include "plot/drawings.h"
#include "plot/member_curve.h"
#include "plot_fixtures.h"
#include "test_suites.h"

#include <QPainter>
#include <QtTest>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

using plot::Point3;

// Checks the drawings made from small frame models against what the engine itself reports: node
// coordinates, displacements, eigenvectors and eigenvalues. A test builds a frame, runs a static
// step or asks for a mode where motion is needed, and then reads back the lines, markers, texts
// and title of the resulting axes. The helpers in the unnamed namespace do the repeated
// comparisons, and they rely on markers following the ascending order of node tags. Two
// data-driven tests need no engine, since they feed hand-made geometry and motions to the scale
// and curve functions. The metatype declarations let those points and motions travel as columns of
// test data.
Q_DECLARE_METATYPE(plot::Point3)
Q_DECLARE_METATYPE(plot::Motion6)

namespace {

/// The texts the user may hide: node and member labels, not the grid's axis names.
std::vector<plot::Text3D> labels_of(const plot::Axes3D& axes)
{
    // The copies keep the drawing order, so front() is the label of the first member when only
    // members are labelled. They also stay valid after the drawing they came from is gone.
    std::vector<plot::Text3D> out;
    for (const plot::Text3D& t : axes.texts())
        if (t.switchable)
            out.push_back(t);
    return out;
}

// The test is per component and strict, not a distance. A NaN coordinate compares false and so
// counts as not near.
bool near(const Point3& a, const Point3& b, double tol = 1e-9)
{
    return std::abs(a[0] - b[0]) < tol && std::abs(a[1] - b[1]) < tol && std::abs(a[2] - b[2]) < tol;
}

Point3 coord(const fe::Engine& engine, int tag)
{
    const fe::Vec3 c = engine.nodeCoord(tag);
    return {c[0], c[1], c[2]};
}

/// The marker drawn for `tag`: drawings add one per node in ascending tag order.
const plot::Point3D& marker_of(const plot::Axes3D& axes, const fe::Engine& engine, int tag)
{
    const std::vector<int> tags = engine.getNodeTags();
    // The position of the tag in the ascending list is also the index of its marker. With tags 1,
    // 2, 1000, tag 1000 gives index 2. The tag must exist: a missing one gives the marker of the
    // next higher tag, or makes at() throw when there is none.
    const auto at = std::lower_bound(tags.begin(), tags.end(), tag) - tags.begin();
    return axes.points().at(std::size_t(at));
}

/// Loads the floor masters (tag, six forces and moments, N and N m) and solves the static step.
void push_floors(fe::Engine& engine, const std::vector<std::pair<int, fe::Vec6>>& loads)
{
    // The series comes first because the pattern refers to it by tag, and the loads come after the
    // pattern because load() names none. Both tags are fixed at 1, so a second push on the same
    // engine has to remove the pattern and the series first.
    engine.timeSeries(fe::TimeSeriesType::Linear, 1);
    engine.pattern(fe::PatternType::Plain, 1, 1);
    for (const auto& [tag, load] : loads)
        engine.load(tag, load);
    fe::testing::staticStep(engine);
}

/// Every node's marker sits at coord + scale x motion(tag).
template <typename Motion>
void verify_displaced_nodes(const plot::Axes3D& axes, const fe::Engine& engine, double scale, Motion motion)
{
    // The count is compared first, so that an extra or missing marker is reported before any index
    // shifts. A failed check returns from this helper only; the calling test is marked as failed
    // but carries on.
    QCOMPARE(axes.points().size(), engine.getNodeTags().size());
    for (int tag : engine.getNodeTags()) {
        const Point3 x = coord(engine, tag);
        // Degrees of freedom count from 1 in the engine and components from 0 in the point. With
        // scale 500, a node at x = 5 that moves 0.002 in X is expected at x = 6.
        const Point3 expected{x[0] + scale * motion(tag, 1), x[1] + scale * motion(tag, 2),
                              x[2] + scale * motion(tag, 3)};
        QVERIFY2(near(marker_of(axes, engine, tag).position, expected), qPrintable(QString("node %1").arg(tag)));
    }
}

/// A rendered drawing is not blank and its tight fit keeps it inside.
void verify_renders(const plot::Drawing& d)
{
    // The layout depends on the size, so the size is set before the tight fit, and the bounds are
    // read after both.
    d.figure->set_size({500, 400});
    d.figure->tight_layout();
    QVERIFY(QRectF(0, 0, 500, 400).contains(d.axes->content_bounds(d.axes->rect())));
    QImage image(500, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    d.figure->render(painter, QRectF(image.rect()));
    // Painting is ended before the pixels are read. The threshold of 1000 is 0.5 % of the 200,000
    // pixels.
    painter.end();
    QVERIFY(non_white_pixels(image) > 1000);
}

}  // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot of the same name. Every test builds its own engine or source, so none depends
// on the order in which they run.
class DrawingsTests : public QObject {
    Q_OBJECT
private slots:
    void modelWithNodeLabels()
    {
        fe::Engine engine;
        build_frame(engine, 2, 1, 2);
        const plot::Drawing d = plot::plot_model(engine, true, false);
        QVERIFY(d.figure && d.axes == d.figure->axes().front());
        QCOMPARE(d.axes->title(), QString("Modelo"));

        // One straight line per member between its nodes.
        const std::vector<int> elements = engine.getEleTags();
        // Equal counts make the index below valid: line k belongs to the k-th element tag.
        QCOMPARE(d.axes->lines().size(), elements.size());
        for (std::size_t k = 0; k < elements.size(); ++k) {
            const auto ends = engine.eleNodes(elements[k]);
            const auto& pts = d.axes->lines()[k].points;
            QCOMPARE(pts.size(), std::size_t(2));
            QVERIFY(near(pts[0], coord(engine, ends[0])) && near(pts[1], coord(engine, ends[1])));
        }
        // A label with its tag at every node, masters included; none for members.
        const std::vector<int> nodes = engine.getNodeTags();
        // A 2 x 1 plan on 2 storeys has 3 x 2 x 3 = 18 grid nodes and 2 masters, so 20 labels. The
        // equal count here and the search for every tag below together show that each node has
        // exactly one label.
        QCOMPARE(labels_of(*d.axes).size(), nodes.size());
        std::set<QString> labels;
        for (const plot::Text3D& t : labels_of(*d.axes)) {
            labels.insert(t.text);
            // The text is read back as a tag, which ties each label to the position of the very
            // node it names.
            QVERIFY(near(t.anchor, coord(engine, t.text.toInt())));
        }
        for (int tag : nodes)
            QVERIFY(labels.count(QString::number(tag)));
        QVERIFY(labels.count("1000") && labels.count("1001"));

        // Masters stand out from the grid nodes.
        QCOMPARE(d.axes->points().size(), nodes.size());
        // Markers follow ascending tags, so the first is a grid node and the last is the master of
        // the top floor, 1001.
        const plot::Point3D& grid_node = d.axes->points().front();
        const plot::Point3D& master = d.axes->points().back();
        QVERIFY(master.color != grid_node.color && master.shape != grid_node.shape);
        verify_renders(d);
    }

    void modelLabelSwitches()
    {
        fe::Engine engine;
        build_frame(engine, 1, 1, 1);
        const std::size_t nodes = engine.getNodeTags().size();
        const std::size_t members = engine.getEleTags().size();
        // The temporary drawing lives until the end of this full expression, long enough for its
        // labels to be counted.
        QCOMPARE(labels_of(*plot::plot_model(engine, false, false).axes).size(), std::size_t(0));
        const plot::Drawing both = plot::plot_model(engine, true, true);
        QCOMPARE(labels_of(*both.axes).size(), nodes + members);
        const plot::Drawing members_only = plot::plot_model(engine, false, true);
        QCOMPARE(labels_of(*members_only.axes).size(), members);
        // Member labels sit at the middle of their member.
        const auto ends = engine.eleNodes(engine.getEleTags().front());
        // Both lists start with the same member, so the first label is compared with the midpoint
        // of the first element's two end nodes.
        const Point3 a = coord(engine, ends[0]), b = coord(engine, ends[1]);
        QVERIFY(near(labels_of(*members_only.axes).front().anchor,
                     {0.5 * (a[0] + b[0]), 0.5 * (a[1] + b[1]), 0.5 * (a[2] + b[2])}));
    }

    void gridAxesNamedAtTheBaseWhateverTheLabels()
    {
        fe::Engine engine;
        build_frame(engine, 2, 1, 2, 4.0);
        const plot::Drawing d = plot::plot_model(engine, false, false);
        std::map<QString, Point3> names;
        // With both label switches off, the texts collected here are the axis names, keyed by
        // their text.
        for (const plot::Text3D& t : d.axes->texts())
            if (!t.switchable)
                names[t.text] = t.anchor;
        QCOMPARE(names.size(), std::size_t(5));  // A, B, C along X and 1, 2 along Y
        for (const auto& [name, x] : {std::pair<QString, double>{"A", 0}, {"B", 4}, {"C", 8}}) {
            // Indexing the map would insert a missing name at the origin, and "A" is expected at x
            // = 0, so presence is checked before the position.
            QVERIFY2(names.count(name), qPrintable(name));
            QCOMPARE(names[name][0], x);
            QVERIFY(names[name][1] < 0 && names[name][2] == 0);  // in front of the plan, at the base
        }
        QCOMPARE(names["2"][1], 4.0);
        QVERIFY(names["1"][0] < 0 && names["1"][1] == 0);
        // Hiding the labels keeps the axis names.
        d.axes->set_texts_shown(false);
        QVERIFY(d.axes->shown(d.axes->texts().back()));
    }

    void nodeNumbersThinOutWhereTheyWouldOverlap()
    {
        // The master of an even grid stands right over a grid node, which keeps its own number.
        fe::Engine small;
        build_frame(small, 2, 2, 1);
        const plot::Drawing few = plot::plot_model(small, true, false);
        few.figure->set_size({720, 540});
        few.figure->tight_layout();
        // Nothing is dropped here, although the master at the plan centre (5, 5) shares its plan
        // position and height with the middle node of the 3 x 3 floor grid.
        QCOMPARE(few.axes->visible_texts(few.axes->rect()).size(), few.axes->texts().size());

        fe::Engine engine;
        // This frame has 7 x 7 x 9 = 441 grid nodes and 8 masters, far more numbers than either
        // size can show without overlap.
        build_frame(engine, 6, 6, 8);
        const plot::Drawing d = plot::plot_model(engine, true, false);
        for (const QSizeF size : {QSizeF(720, 540), QSizeF(1600, 1200)}) {
            d.figure->set_size(size);
            d.figure->tight_layout();
            const QRectF rect = d.axes->rect();
            // The projection is taken for the same rectangle as the visible texts; boxes computed
            // for another size would not match the choice being tested.
            const plot::Projection proj = d.axes->projection(rect);
            const std::vector<std::size_t> shown = d.axes->visible_texts(rect);
            std::vector<QRectF> boxes;
            int masters = 0;
            for (const std::size_t i : shown) {
                const plot::Text3D& t = d.axes->texts()[i];
                boxes.push_back(d.axes->text_rect(t, proj(t.anchor)));
                // Adds 1 for each master label. An axis name such as "A" converts to 0, and a
                // numbered axis stays far below 1000.
                masters += t.text.toInt() >= 1000 && t.switchable;
            }
            // Each pair is compared once. Rectangles that merely touch along an edge do not count
            // as intersecting.
            for (std::size_t a = 0; a < boxes.size(); ++a)
                for (std::size_t b = a + 1; b < boxes.size(); ++b)
                    QVERIFY2(!boxes[a].intersects(boxes[b]), qPrintable(QString("%1 x %2").arg(a).arg(b)));
            QCOMPARE(masters, 8);  // every floor's master keeps its number
            QVERIFY(shown.size() < d.axes->texts().size());
            // A lower bound, so that hiding nearly everything would not pass as a drawing free of
            // overlaps.
            QVERIFY(shown.size() > 40);
        }
        // A larger drawing has room for more of them.
        d.figure->set_size({720, 540});
        d.figure->tight_layout();
        const std::size_t at_small = d.axes->visible_texts(d.axes->rect()).size();
        d.figure->set_size({1600, 1200});
        d.figure->tight_layout();
        QVERIFY(d.axes->visible_texts(d.axes->rect()).size() > at_small);
    }

    void modeShapeDisplacesNodesByTheEigenvector()
    {
        fe::Engine engine;
        build_frame(engine, 2, 1, 1);
        const double scale = 500;
        // No eigenvalues were asked for before this call, so the eigenvectors read back below are
        // those the drawing itself had the engine compute.
        const plot::Drawing d = plot::plot_modeshape(engine, plot::read_geometry(engine), 1, scale);
        verify_displaced_nodes(*d.axes, engine, scale,
                               [&](int tag, int dof) { return engine.nodeEigenvector(tag, 1, dof); });

        // Title: mode, period to four decimals, direction.
        const double lambda = engine.eigen(1).front();
        const QString period = QString::number(2 * M_PI / std::sqrt(lambda), 'f', 4);
        QVERIFY2(d.axes->title().startsWith("Modo 1 · T = " + period + " s · "), qPrintable(d.axes->title()));

        // The undeformed model behind (faint, straight) and the displaced one curved.
        const std::size_t members = engine.getEleTags().size();
        // Each member is drawn twice, at rest and displaced. The resting lines come first, hence
        // front() for the faint line and back() for the curved one.
        QCOMPARE(d.axes->lines().size(), 2 * members);
        QVERIFY(d.axes->lines().front().alpha < 1.0);
        QVERIFY(d.axes->lines().back().points.size() >= 9);
        verify_renders(d);
    }

    void fourLowestModes()
    {
        fe::Engine engine;
        build_frame(engine, 2, 1, 2);
        const std::vector<double> lambdas = engine.eigen(4);
        std::set<QString> directions;
        for (int mode = 1; mode <= 4; ++mode) {
            const plot::Drawing d = plot::plot_modeshape(engine, plot::read_geometry(engine), mode, 500);
            const QString period = QString::number(2 * M_PI / std::sqrt(lambdas[std::size_t(mode - 1)]), 'f', 4);
            const QString head = QString("Modo %1 · T = %2 s · ").arg(mode).arg(period);
            QVERIFY2(d.axes->title().startsWith(head), qPrintable(d.axes->title()));
            verify_displaced_nodes(*d.axes, engine, 500,
                                   [&](int tag, int dof) { return engine.nodeEigenvector(tag, mode, dof); });
            // Section 2 is what follows the second separator: "X" in a title of the form "Modo 1 ·
            // T = 0.1000 s · X". The set leaves open which of the three modes has which direction.
            if (mode <= 3)
                directions.insert(d.axes->title().section(" · ", 2));
        }
        // The three first modes of a regular frame: one each along X, along Y and in torsion.
        QCOMPARE(directions, (std::set<QString>{"X", "Y", "Torsión"}));
    }

    void modeShapeFailures()
    {
        fe::Engine engine;
        build_frame(engine, 1, 1, 1);
        // More modes than the model has DOFs: the engine's refusal reaches the caller.
        QVERIFY_EXCEPTION_THROWN(plot::plot_modeshape(engine, plot::read_geometry(engine), 1000, 500), fe::EngineError);
        // Modes count from 1, so 0 is refused as a bad argument, with another exception type than
        // a request the engine cannot meet.
        QVERIFY_EXCEPTION_THROWN(plot::plot_modeshape(engine, plot::read_geometry(engine), 0, 500),
                                 std::invalid_argument);
    }

    void deformedShapeScaledBy200()
    {
        fe::Engine engine;
        build_frame(engine, 1, 1, 2);
        push_floors(engine, {{1000, {50e3, 0, 0, 0, 0, 10e3}}, {1001, {100e3, 0, 0, 0, 0, 20e3}}});

        const plot::Drawing d =
            plot::redraw({plot::static_state(engine, engine.nodeDisplacements()), 200, std::nullopt});
        QVERIFY(d.figure && d.axes == d.figure->axes().front());
        QCOMPARE(d.axes->title(), QString("Deformada (escala ×200)"));
        verify_displaced_nodes(*d.axes, engine, 200, [&](int tag, int dof) { return engine.nodeDisp(tag, dof); });
        // Without real motion the comparison above would hold for a drawing that ignored the
        // displacements.
        QVERIFY(std::abs(engine.nodeDisp(1001, 1)) > 1e-6);
        verify_renders(d);
    }

    // A state kept from one step draws the same after the engine has run another step or
    // gone back to rest: whichever step ran last, the drawing shows the state it is given.
    void aKeptStateDrawsTheSameWhateverTheEngineHolds()
    {
        fe::Engine engine;
        build_frame(engine, 1, 1, 2);
        push_floors(engine, {{1001, {100e3, 0, 0, 0, 0, 20e3}}});
        const std::vector<fe::Vec6> kept = engine.nodeDisplacements();
        // Captures by reference, so each call draws the same kept displacements with the engine in
        // whatever state it is then.
        const auto points = [&engine, &kept] {
            const plot::Drawing d = plot::redraw({plot::static_state(engine, kept), 200, std::nullopt});
            std::vector<Point3> out;
            for (const plot::Point3D& p : d.axes->points())
                out.push_back(p.position);
            return out;
        };
        const std::vector<Point3> drawn = points();

        // The pattern and the series go before push_floors creates both again under tag 1. The
        // reset then returns the engine to rest for the first of the two comparisons.
        engine.removeLoadPattern(1);
        engine.removeTimeSeries(1);
        engine.reset();
        QCOMPARE(points(), drawn);
        push_floors(engine, {{1001, {-100e3, 0, 0, 0, 0, -20e3}}});
        // Shows that the engine now holds the opposite sway, so the comparison after it cannot
        // pass by coincidence.
        QVERIFY(engine.nodeDisp(1001, 1) < 0);
        QCOMPARE(points(), drawn);

        // One motion fewer than the model has nodes: a state needs exactly one per node, or the
        // two lists could not be paired.
        QVERIFY_EXCEPTION_THROWN(plot::static_state(engine, std::vector<fe::Vec6>(kept.size() - 1)),
                                 std::invalid_argument);
    }

    // The largest translation drawn at 15 % of the model's largest dimension (a 10 m tall
    // column here), rounded down to a factor that reads.
    void readableScaleShowsTheLargestMotion_data()
    {
        QTest::addColumn<plot::Motion6>("largest");
        QTest::addColumn<double>("scale");
        // The target is 15 % of 10 m, or 1.5 m. Here 1.5 / 0.036 = 41.7 is rounded down to 40; 0.7
        // mm gives 2142.9, rounded down to 2000.
        QTest::newRow("3.6 cm at the roof") << plot::Motion6{0.036, 0, 0, 0, 0, 0.01} << 40.0;
        QTest::newRow("1 cm, exactly 150") << plot::Motion6{0, 0.01, 0, 0, 0, 0} << 150.0;
        QTest::newRow("0.7 mm") << plot::Motion6{0.0007, 0, 0, 0, 0, 0} << 2000.0;
        // The translation is measured as a vector: 3 and 4 cm make 5 cm, and 1.5 / 0.05 = 30. Its
        // sign plays no part.
        QTest::newRow("3, 4 cm: 5 cm across") << plot::Motion6{0.03, -0.04, 0, 0, 0, 0} << 30.0;
        QTest::newRow("1.3 m") << plot::Motion6{1.3, 0, 0, 0, 0, 0} << 1.0;
        // A rotation alone is no translation, so there is nothing to magnify and the scale stays
        // at 1 rather than dividing by zero.
        QTest::newRow("at rest") << plot::Motion6{0, 0, 0, 0.2, 0, 0} << 1.0;
    }

    void readableScaleShowsTheLargestMotion()
    {
        QFETCH(plot::Motion6, largest);
        QFETCH(double, scale);
        plot::ShapeSource source;
        source.geometry.nodes = {1, 2, 3};
        source.geometry.positions = {{0, 0, 0}, {2, 1, 5}, {2, 1, 10}};
        // The motions run parallel to the nodes. The middle node moves at most half as far as the
        // top, so the last entry decides the scale.
        source.motion = {plot::Motion6{}, plot::Motion6{0.5 * largest[0], 0, 0, 0, 0, 0}, largest};
        QCOMPARE(plot::readable_scale(source), scale);
        // The share of the 10 m height that the scaled motion takes up: 40 x 0.036 / 10 = 0.144.
        // Rounding down keeps it at or under 0.15, and the lower bound limits how much the
        // rounding may lose.
        const double share = scale * std::hypot(largest[0], largest[1], largest[2]) / 10;
        QVERIFY(share == 0 || scale == 1 || (share > 0.11 && share <= 0.15));
    }

    // An elevation: the members and nodes of one frame line, their motion with them.
    void elevationKeepsOneFrameLine()
    {
        fe::Engine engine;
        build_frame(engine, 2, 1, 2);
        push_floors(engine, {{1001, {0, 100e3, 0, 0, 0, 0}}});
        const auto state = plot::static_state(engine, engine.nodeDisplacements());
        const std::vector<plot::FrameLine> lines = plot::frame_lines(state->geometry);
        QCOMPARE(lines.size(), std::size_t(3 + 2));
        // The three lettered lines come first, so entry 3 is the first numbered one. Its own index
        // counts within its direction, which is why 0 is expected further down.
        const plot::FrameLine& line = lines[3];  // axis 1, y = 0
        QCOMPARE(line.name(), QString("1"));
        const plot::LinePart part = plot::on_line(state->geometry, state->motion, line);
        // 3 columns of 2 storeys, 2 beams on each of 2 floors; no floor master.
        QCOMPARE(part.geometry.nodes.size(), std::size_t(9));
        QCOMPARE(part.geometry.members.size(), std::size_t(10));
        QCOMPARE(part.motion.size(), part.geometry.nodes.size());
        for (std::size_t n = 0; n < part.geometry.nodes.size(); ++n) {
            const int tag = part.geometry.nodes[n];
            QCOMPARE(part.geometry.positions[n][1], 0.0);
            // Y is the direction of the load and is perpendicular to this frame line, so the
            // motion out of the plane has to be carried along too. Engine degree of freedom 2 is
            // component 1.
            QCOMPARE(part.motion[n][1], engine.nodeDisp(tag, 2));
        }
        const plot::Drawing d = plot::redraw({state, 50, line});
        QCOMPARE(d.axes->title(), QString("Elevación eje 1 · Deformada (escala ×50)"));
        QCOMPARE(d.axes->view().azim, -90.0);
        QCOMPARE(d.axes->lines().size(), 2 * part.geometry.members.size());  // at rest and displaced
        QCOMPARE(d.figure->origin()->line->index, 0);
        QStringList names;  // the lines that cross it
        for (const plot::Text3D& t : d.axes->texts()) {
            names << t.text;
            QVERIFY(t.anchor[2] < 0);  // below the columns' feet, seen square on
        }
        QCOMPARE(names, QStringList({"A", "B", "C"}));
        verify_renders(d);
    }

    void curveMeetsEndsAndSlopes_data()
    {
        QTest::addColumn<Point3>("xj");
        QTest::addColumn<plot::Motion6>("di");
        QTest::addColumn<plot::Motion6>("dj");
        QTest::newRow("column, sway and end rotations") << Point3{0, 0, 3} << plot::Motion6{0, 0, 0, 0, 0, 0}
                                                        << plot::Motion6{0.01, 0.002, -0.001, 0.003, 0.004, 0.0};
        QTest::newRow("beam along x, bending both ways")
            << Point3{5, 0, 0} << plot::Motion6{0.001, 0.002, 0.003, 0.001, -0.002, 0.004}
            << plot::Motion6{0.002, -0.001, 0.0, -0.003, 0.001, 0.002};
        QTest::newRow("skew member") << Point3{4, -3, 2} << plot::Motion6{0.01, 0, 0, 0, 0, 0.01}
                                     << plot::Motion6{0, 0.02, 0, 0.01, 0, 0};
    }
    void curveMeetsEndsAndSlopes()
    {
        QFETCH(Point3, xj);
        QFETCH(plot::Motion6, di);
        QFETCH(plot::Motion6, dj);
        const Point3 xi{0, 0, 0};
        const double scale = 50;
        const auto curve = plot::member_curve(xi, xj, di, dj, scale, 10);
        // Ten segments need eleven points, both ends included.
        QCOMPARE(curve.size(), std::size_t(11));
        QVERIFY(near(curve.front(), {scale * di[0], scale * di[1], scale * di[2]}));
        QVERIFY(near(curve.back(), {xj[0] + scale * dj[0], xj[1] + scale * dj[1], xj[2] + scale * dj[2]}));

        // End slopes: the transverse part of d(point)/dx is scale * (theta x e).
        const double length = std::sqrt(xj[0] * xj[0] + xj[1] * xj[1] + xj[2] * xj[2]);
        const Point3 e{xj[0] / length, xj[1] / length, xj[2] / length};
        // The step is a fraction of the member's length, so the difference is divided by h *
        // length to get a slope per metre.
        const double h = 1e-6;
        for (const auto& [s, d] : {std::pair{0.0, di}, std::pair{1.0, dj}}) {
            // The difference is one-sided and stays within the member: from 0 to h at the start,
            // from 1 - h to 1 at the end.
            const double s0 = s == 0 ? 0 : 1 - h, s1 = s == 0 ? h : 1;
            const Point3 a = plot::member_point(xi, xj, di, dj, scale, s0);
            const Point3 b = plot::member_point(xi, xj, di, dj, scale, s1);
            Point3 slope{};
            for (int k = 0; k < 3; ++k)
                slope[std::size_t(k)] = (b[std::size_t(k)] - a[std::size_t(k)]) / (h * length);
            // The slope also holds the member's own direction and its stretch. Taking away the
            // part along e leaves only the tilt that the end rotation causes.
            const double along = slope[0] * e[0] + slope[1] * e[1] + slope[2] * e[2];
            const Point3 transverse{slope[0] - along * e[0], slope[1] - along * e[1], slope[2] - along * e[2]};
            // For the column, e = (0, 0, 1) and the end rotations are (0.003, 0.004, 0), so at
            // scale 50 the expected slope is (0.2, -0.15, 0). The looser tolerance allows for the
            // error of the finite difference.
            const Point3 expected{scale * (d[4] * e[2] - d[5] * e[1]), scale * (d[5] * e[0] - d[3] * e[2]),
                                  scale * (d[3] * e[1] - d[4] * e[0])};
            QVERIFY2(near(transverse, expected, 1e-4), qPrintable(QString("end s = %1").arg(s)));
        }
    }
};

// Returns the suite as a plain QObject owned by the caller, so the class can stay private to this
// source. That is also why the moc output is included right after it.
std::unique_ptr<QObject> make_drawings_tests() { return std::make_unique<DrawingsTests>(); }

#include "drawings_test.moc"
