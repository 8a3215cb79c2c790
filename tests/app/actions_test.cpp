/*
 * Drives a real main window as a user would, filling the form and clicking buttons, then checks
 * the drawn panels, the messages, the focused field and the model left in the engine. Each test
 * gets a window of its own, but the engine behind the buttons belongs to the process and holds
 * whichever model was built last. Expected displacements are therefore solved again on a private
 * engine, while node tags and coordinates are read from the shared one right after the click.
 * Slots ending in _data supply the rows for the slot they are named after, and run_actions_tests
 * runs the whole class.
 */
#include "app_tests.h"
#include "action_runner.h"
#include "actions.h"
#include "process_engine.h"
#include "form_fields.h"
#include "form_fixture.h"
#include "main_window.h"
#include "mpl_widget.h"

#include "analysis/check/drift_table.h"
#include "analysis/common/errors.h"
#include "analysis/files/read_inputs.h"
#include "analysis/check/seismic_check.h"
#include "engine/engine.h"
#include "plot/axes3d.h"
#include "plot/drawings.h"
#include "plot/figure.h"

#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

// Lets a Field travel through the QVariant behind QTest::addColumn and QFETCH. It has to stand at
// global scope, ahead of the first use of the type in a table.
Q_DECLARE_METATYPE(analysis::Field)

namespace {

using analysis::Field;

// Positions of the pages in the tab widget; reordering the pages means changing these three.
constexpr int tab_modelo = 0;
constexpr int tab_modos = 1;
constexpr int tab_estatico = 2;

// Nodes of the grid plus one floor master per storey.
std::size_t node_count(Grid g) { return std::size_t((g.nx + 1) * (g.ny + 1) * (g.nz + 1) + g.nz); }

// Every displaced point of a shape drawing sits at its node moved `scale` times the motion.
void check_displaced_points(const plot::Axes3D& axes, double scale,
                            const std::function<double(int tag, int dof)>& motion)
{
    // The coordinates come from the shared engine, so this must run while that engine still holds
    // the model that was drawn.
    const fe::Engine& engine = app::process_engine();
    const std::vector<int> tags = engine.getNodeTags();
    // A failing QCOMPARE returns from this helper and not from the test that called it. A caller
    // with more to do must ask QTest::currentTestFailed() itself.
    QCOMPARE(axes.points().size(), tags.size());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // The drawing is expected to list its points in the order of the engine's tags, one per
        // node, floor masters included.
        const fe::Vec3 x = engine.nodeCoord(tags[i]);
        for (int d = 0; d < 3; ++d) {
            // Degrees of freedom count from 1 and coordinates from 0, hence d + 1: the shift along
            // X is dof 1.
            const double expected = x[std::size_t(d)] + scale * motion(tags[i], d + 1);
            QVERIFY2(std::abs(axes.points()[i].position[std::size_t(d)] - expected) < 1e-9,
                     qPrintable(QString("node %1, axis %2").arg(tags[i]).arg(d)));
        }
    }
}

/// The chosen direction's static steps of the frame the form holds, on an engine of their own.
analysis::StaticMethodResult static_steps(const Ui_MainWindow& ui)
{
    // Solving on a local engine leaves the shared one as the click left it. The result is returned
    // by value, since the check it is taken from ends with this statement.
    const app::FormFields fields(ui);
    fe::Engine engine;
    return analysis::run_seismic_check(engine, analysis::read_model_inputs(fields), fields).chosen().static_method;
}

/// motion(tag, dof) of a displaced state, every node's six in ascending tag order.
std::function<double(int, int)> motion_of(const analysis::NodeState& state)
{
    // The tags are copied into the function but the state is held by reference, so the result that
    // owns the state must outlive the function returned.
    return [tags = app::process_engine().getNodeTags(), &state](int tag, int dof) {
        // A tag's position among the ascending tags is its index in the state: with tags 1, 2 and
        // 1000, node 1000 is entry 2. The search gives the next higher tag for one that does not
        // exist, so callers must pass tags of the current model.
        const auto at = std::lower_bound(tags.begin(), tags.end(), tag) - tags.begin();
        return state.at(std::size_t(at))[std::size_t(dof - 1)];
    };
}

QImage rendered(const plot::Figure& figure)
{
    QImage image(640, 480, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill, two renderings of equal figures could
    // differ.
    image.fill(Qt::white);
    QPainter painter(&image);
    figure.render(painter, QRectF(0, 0, 640, 480));
    return image;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// test and each data row. The class lives in a source file, so the moc output included at the end
// is what gives it its meta-object.
class ActionsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachButtonRedrawsOnlyItsPanels();
    void modelDrawingLabelsEveryNodeAndNoMember();
    void modeShapesAreTheFourLowestAtScale500();
    void deformedShapeIsScaledToRead();
    void deformedShapeIsTheGoverningSigns();
    void aLaterStageFailingKeepsTheStaticResultShown();
    void failuresThatAreNotTheDatasAreToldSo_data();
    void failuresThatAreNotTheDatasAreToldSo();
    void theCombinationCaptionFollowsTheUseFactor();
    void badFieldKeepsPanelsAndFocusesIt_data();
    void badFieldKeepsPanelsAndFocusesIt();
    void neverEditedCellIsReported();
    void everyFieldReachesItsInput();
    void withoutDirectionTheAnalysisIsRefused();
    void modeTitlesAndMissingModes_data();
    void modeTitlesAndMissingModes();
    void unchangedFormGivesEqualDrawingsAndTables();
    void valuesOfAnotherUnitAreAskedAboutOnce_data();
    void valuesOfAnotherUnitAreAskedAboutOnce();

private:
    // Owned here and rebuilt for each run, so no form contents or panels pass from one test to the
    // next.
    std::unique_ptr<app::MainWindow> window;
};

void ActionsTest::init()
{
    window = std::make_unique<app::MainWindow>();
    // Nothing here calls show(), so the wait also requires that constructing the window puts it on
    // screen. The simulated mouse clicks later on need visible widgets.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void ActionsTest::cleanup()
{
    // Needs the window alive, so it comes before the reset; the deferred deletions are flushed
    // last, once the window has queued its own.
    discard_messages(*window);
    window.reset();
    flush_deletes();
}

// Panels 0 to 4 hold the model and the four modes, which GRAFICAR draws; panel 5 holds the
// deformed shape, which ANALIZAR draws. A kept panel shows the very same figure and a redrawn one
// a new figure.
void ActionsTest::eachButtonRedrawsOnlyItsPanels()
{
    Ui_MainWindow& ui = window->ui;
    fill_form(ui);

    // ANALIZAR, clicked where the user sees it.
    ui.tabWidget->setCurrentIndex(tab_estatico);
    // A simulated mouse click lands on a visible button, so the page that holds it is brought
    // forward first; the tests that call click() need no such step.
    QTest::mouseClick(ui.btn_analizar, Qt::LeftButton);
    QVERIFY(!error_message(*window));
    const PanelFigures analysed = panel_figures(ui);
    for (std::size_t i = 0; i < 5; ++i)
        QVERIFY(!analysed[i]);
    QVERIFY(analysed[5]);

    ui.tabWidget->setCurrentIndex(tab_modelo);
    QTest::mouseClick(ui.btn_graficar, Qt::LeftButton);
    QVERIFY(!error_message(*window));
    const PanelFigures drawn = panel_figures(ui);
    for (std::size_t i = 0; i < 5; ++i)
        QVERIFY(drawn[i]);
    // The same figure as before, so GRAFICAR did not touch the deformed shape.
    QCOMPARE(drawn[5], analysed[5]);

    // A second ANALIZAR replaces the deformed shape alone.
    ui.tabWidget->setCurrentIndex(tab_estatico);
    QTest::mouseClick(ui.btn_analizar, Qt::LeftButton);
    const PanelFigures again = panel_figures(ui);
    for (std::size_t i = 0; i < 5; ++i)
        QCOMPARE(again[i], drawn[i]);
    // A different figure, though the form has not changed: the second click really drew again.
    QVERIFY(again[5] && again[5] != drawn[5]);
}

void ActionsTest::modelDrawingLabelsEveryNodeAndNoMember()
{
    fill_form(window->ui, {2, 1, 2});
    window->ui.btn_graficar->click();
    const std::vector<int> tags = app::process_engine().getNodeTags();
    // Two bays by one by two storeys: 3 x 2 x 3 = 18 grid nodes plus 2 floor masters, 20 in all.
    QCOMPARE(tags.size(), node_count({2, 1, 2}));

    const plot::Axes3D& axes = shown_axes(*window->ui.MplWidget_model);
    QCOMPARE(axes.title(), QString("Modelo"));
    QStringList labels;
    // The switchable texts are taken as the labels; other texts in the drawing do not count.
    for (const plot::Text3D& text : axes.texts())
        if (text.switchable)
            labels << text.text;
    QStringList expected;
    for (int tag : tags)
        expected << QString::number(tag);
    // Both lists are sorted as text, which puts "10" before "2". That does no harm, as the two are
    // ordered alike and just their contents matter.
    labels.sort();
    expected.sort();
    QCOMPARE(labels, expected);  // one per node, none for the members
}

void ActionsTest::modeShapesAreTheFourLowestAtScale500()
{
    fill_form(window->ui, {2, 1, 2});
    window->ui.btn_graficar->click();
    fe::Engine& engine = app::process_engine();

    // The last drawing's own eigen solve is still the engine's: mode 4 is its vector times 500.
    check_displaced_points(shown_axes(*window->ui.MplWidget_mode4), 500.0,
                           [&engine](int tag, int dof) { return engine.nodeEigenvector(tag, 4, dof); });
    // The helper's failure ends the helper alone, so the test has to stop here by itself.
    if (QTest::currentTestFailed())
        return;

    // Solved anew only after mode 4 has been compared, because that comparison reads the
    // eigenvectors the drawing left in the engine.
    const std::vector<double> lowest = engine.eigen(4);
    const app::MplWidget* panels[] = {window->ui.MplWidget_mode1, window->ui.MplWidget_mode2,
                                      window->ui.MplWidget_mode3, window->ui.MplWidget_mode4};
    const QRegularExpression period(R"(T = ([0-9.]+) s)");
    // Infinity lets the first mode pass the comparison whatever its period.
    double previous = INFINITY;
    for (int mode = 1; mode <= 4; ++mode) {
        const QString title = shown_axes(*panels[mode - 1]).title();
        QVERIFY2(title.startsWith(QString("Modo %1").arg(mode)), qPrintable(title));
        const QRegularExpressionMatch match = period.match(title);
        QVERIFY2(match.hasMatch(), qPrintable(title));
        const double T = match.captured(1).toDouble();
        // Equal periods are allowed: two modes can share one, and the title shows just four
        // decimals.
        QVERIFY2(T <= previous, qPrintable(title));
        previous = T;
        const double lambda = lowest[std::size_t(mode - 1)];
        // T = 2π / √λ, so λ = 100 reads "0.6283". The texts are compared, which checks the
        // rounding shown to the user as well.
        QCOMPARE(match.captured(1), QString::number(2 * M_PI / std::sqrt(lambda), 'f', 4));
    }
}

void ActionsTest::deformedShapeIsScaledToRead()
{
    fill_form(window->ui);
    window->ui.btn_analizar->click();
    const analysis::StaticMethodResult st = static_steps(window->ui);
    const auto motion = motion_of(st.governing_state());
    // If nothing had moved, the points would match under any scale and the comparison below would
    // prove nothing.
    QVERIFY(std::abs(motion(1000, 1)) > 1e-6);  // direction X moved the floors
    const plot::Axes3D& axes = shown_axes(*window->ui.MplWidget_defo);
    // The scale is worked out from the same state as the expected points, and the title must state
    // that same number.
    const double scale = plot::readable_scale(*plot::static_state(app::process_engine(), st.governing_state()));
    QVERIFY2(axes.title().contains(QString("×%1").arg(scale)), qPrintable(axes.title()));
    check_displaced_points(axes, scale, motion);
    // 10 m along X in two bays of 5 m: the roof's sway drawn at 11 % to 15 % of it.
    double roof = 0;
    for (const fe::Vec6& node : st.governing_state())
        roof = std::max(roof, std::abs(node[0]));
    // With 10 m of plan, the drawn sway has to fall between 1.1 m and 1.5 m.
    QVERIFY2(scale * roof >= 0.11 * 10 && scale * roof <= 0.15 * 10, qPrintable(QString::number(scale * roof)));
}

// Bays of 6 and 4 m along X loaded along Y: the masters at the centre of mass stand off the
// centre of stiffness, and the step with -e drifts more. Its state is the one drawn, not the
// +e step's, whichever of the two the engine solved last.
void ActionsTest::deformedShapeIsTheGoverningSigns()
{
    fill_form(window->ui, {2, 2, 2}, false);
    // Chosen before ANALIZAR, since both the click and static_steps read the direction from the
    // form.
    window->ui.rbtn_y->click();
    set_field(window->ui, Field::Dx, "6 4");
    window->ui.btn_analizar->click();
    const analysis::StaticMethodResult st = static_steps(window->ui);
    // The premise of the test: the step with -e, stored as signed_states[1], is the governing one
    // here.
    QCOMPARE(st.governing_sign, -1);
    const fe::Engine& engine = app::process_engine();
    const double scale = plot::readable_scale(*plot::static_state(engine, st.signed_states[1]));
    check_displaced_points(shown_axes(*window->ui.MplWidget_defo), scale, motion_of(st.signed_states[1]));
    // If both signs gave nearly the same shape, drawing the wrong one would go unnoticed. Some
    // node must differ along Y by more than 1e-4 m, a tenth of a millimetre.
    double apart = 0;  // the two signs' roof corners move apart by millimetres
    for (std::size_t n = 0; n < st.signed_states[0].size(); ++n)
        apart = std::max(apart, std::abs(st.signed_states[0][n][1] - st.signed_states[1][n][1]));
    QVERIFY2(apart > 1e-4, qPrintable(QString::number(apart)));
}

// The deformed shape is drawn as soon as the static step is solved: the last
// stage failing (here made to) shows its message over that drawing.
void ActionsTest::aLaterStageFailingKeepsTheStaticResultShown()
{
    fill_form(window->ui);
    // The panel starts empty, so a figure found there later was drawn by the run that failed.
    QVERIFY(!shown_figure(*window->ui.MplWidget_defo));
    app::run_action(*window, window->ui, [this] {
        // The second argument takes the place of the last stage. Its exception leaves A_estatico,
        // and run_action turns it into the message the user sees.
        app::UIFunctions::A_estatico(*window, [] {
            throw analysis::AnalysisError("No se pudo completar el análisis espectral: falla de prueba.");
        });
    });
    QMessageBox* message = error_message(*window);
    QVERIFY(message);
    QVERIFY2(message->text().contains("falla de prueba"), qPrintable(message->text()));
    QVERIFY(shown_figure(*window->ui.MplWidget_defo));
    const analysis::StaticMethodResult st = static_steps(window->ui);
    // The drawing must be the complete static result, not merely some figure in the panel.
    check_displaced_points(shown_axes(*window->ui.MplWidget_defo),
                           plot::readable_scale(*plot::static_state(app::process_engine(), st.governing_state())),
                           motion_of(st.governing_state()));
}

void ActionsTest::failuresThatAreNotTheDatasAreToldSo_data()
{
    // An exception cannot be a table column, so a number selects which one the test throws.
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("says");
    QTest::newRow("memory ran out") << 0 << "No hay memoria suficiente para el cálculo";
    QTest::newRow("a library's own failure") << 1 << "El cálculo falló por una causa interna";
}

// Thrown from inside the static step's stage, as the modal stage's own would be.
void ActionsTest::failuresThatAreNotTheDatasAreToldSo()
{
    QFETCH(int, failure);
    QFETCH(QString, says);
    fill_form(window->ui);
    app::run_action(*window, window->ui, [&] {
        app::UIFunctions::A_estatico(*window, [failure] {
            if (failure == 0)
                throw std::bad_alloc();
            // The text imitates what a library would put in its exception; the last line of the
            // test checks that none of it reaches the user.
            throw std::out_of_range("vector::_M_range_check");
        });
    });
    QMessageBox* message = error_message(*window);
    QVERIFY(message);
    QVERIFY2(message->text().contains(says), qPrintable(message->text()));
    QVERIFY2(!message->text().contains("vector"), qPrintable(message->text()));
}

// The caption is read right after each edit with no button pressed, so it has to follow the field
// by itself. U = 1.5 and 1.3 give 50 % of the live load, U = 1.0 gives 25 %.
void ActionsTest::theCombinationCaptionFollowsTheUseFactor()
{
    Ui_MainWindow& ui = window->ui;
    fill_form(ui);
    set_field(ui, Field::U, "1.5");
    QCOMPARE(ui.label_4->text(), QString("Combinación 100%CM + 50%CV (azotea 25%CV)"));
    set_field(ui, Field::U, "");  // not a number yet: kept
    QCOMPARE(ui.label_4->text(), QString("Combinación 100%CM + 50%CV (azotea 25%CV)"));
    set_field(ui, Field::U, "1.0");
    QCOMPARE(ui.label_4->text(), QString("Combinación 100%CM + 25%CV"));
    set_field(ui, Field::U, "1.3");
    QVERIFY(ui.label_4->text().contains("50%CV"));
}

void ActionsTest::badFieldKeepsPanelsAndFocusesIt_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("tab");
    // The model inputs are read before the model is built and most seismic inputs after it, so a
    // bad R or Z leaves the new model in the engine while a bad f'c leaves the old one. U belongs
    // to the first group because of the seismic weight.
    QTest::addColumn<bool>("rebuilt");  // whether the model was rebuilt before the failure

    QTest::newRow("f'c letters, GRAFICAR") << Field::Fc << "abc"
                                           << "btn_graficar"
                                           << "F'c" << tab_modelo << false;
    QTest::newRow("f'c comma, ANALIZAR") << Field::Fc << "21,5"
                                         << "btn_analizar"
                                         << "F'c" << tab_modelo << false;
    QTest::newRow("storey height comma") << Field::Dz << "3,5"
                                         << "btn_graficar"
                                         << "Z · Distancia" << tab_modelo << false;
    QTest::newRow("beam emptied") << Field::H << ""
                                  << "btn_analizar"
                                  << "Altura (viga)" << tab_modelo << false;
    QTest::newRow("R zero") << Field::R << "0"
                            << "btn_analizar"
                            << "R" << tab_estatico << true;
    QTest::newRow("R empty") << Field::R << ""
                             << "btn_analizar"
                             << "R" << tab_estatico << true;
    QTest::newRow("Z letters") << Field::Z << "x"
                               << "btn_analizar"
                               << "Z" << tab_estatico << true;
    QTest::newRow("Z zero") << Field::Z << "0"
                            << "btn_analizar"
                            << "Z" << tab_estatico << true;
    QTest::newRow("Tl below Tp") << Field::Tl << "0.5"
                                 << "btn_analizar"
                                 << "Tl" << tab_estatico << true;
    // Far below any soil's: the spectrum would give no base shear.
    QTest::newRow("Tp of 1e-300 s") << Field::Tp << "1e-300"
                                    << "btn_analizar"
                                    << "Tp" << tab_estatico << true;
    // Two lengths for the three bays the test sets beforehand. A single length would serve for
    // every bay; a list has to match their number.
    QTest::newRow("bays list too short") << Field::Dx << "4 6"
                                         << "btn_graficar"
                                         << "X · Distancia" << tab_modelo << false;
    // The use factor sets the seismic weight, so the modes need it too.
    QTest::newRow("U letters, GRAFICAR") << Field::U << "x"
                                         << "btn_graficar"
                                         << "U" << tab_estatico << false;
    QTest::newRow("beam of no width") << Field::B << "0"
                                      << "btn_graficar"
                                      << "Base (viga)" << tab_modelo << false;
}

void ActionsTest::badFieldKeepsPanelsAndFocusesIt()
{
    QFETCH(Field, field);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(int, tab);
    QFETCH(bool, rebuilt);

    Ui_MainWindow& ui = window->ui;
    fill_form(ui);
    // Both buttons run first with good data, so that the panels hold figures a failed run could
    // wrongly replace.
    ui.btn_graficar->click();
    ui.btn_analizar->click();
    QVERIFY(!error_message(*window));
    const PanelFigures before = panel_figures(ui);
    const std::vector<int> old_tags = app::process_engine().getNodeTags();

    // A wider grid, so that a rebuilt model can be told from the old one.
    set_field(ui, Field::Nx, "3");
    set_field(ui, field, text);
    // The page of the modes holds none of the fields in the table, so ending on the expected page
    // shows that the failure switched to it.
    ui.tabWidget->setCurrentIndex(tab_modos);
    window->findChild<QPushButton*>(button)->click();

    QMessageBox* message = error_message(*window);
    QVERIFY(message);
    // A modal box would hold up the user's correction of the field; this one leaves the window
    // usable.
    QVERIFY(message->windowModality() == Qt::NonModal);
    // The quotes are part of the match: a bare "R" or "Z" could turn up anywhere in the sentence.
    QVERIFY2(message->text().contains("\"" + caption + "\""), qPrintable(message->text()));
    const PanelFigures after = panel_figures(ui);
    for (std::size_t i = 0; i < after.size(); ++i)
        QCOMPARE(after[i], before[i]);

    const std::vector<int> tags = app::process_engine().getNodeTags();
    // Three bays by two by two storeys: 4 x 3 x 3 + 2 = 38 nodes when the model was rebuilt.
    // Otherwise the tags are still those of the first run.
    if (rebuilt)
        QCOMPARE(tags.size(), node_count({3, 2, 2}));
    else
        QCOMPARE(tags, old_tags);

    QWidget* editor = field_editor(*window, field);
    QCOMPARE(ui.tabWidget->currentIndex(), tab);
    QCOMPARE(window->focusWidget(), editor);
    // A field of the grid table has a cell, and for it the current cell is checked. A negative row
    // means that the field is a line edit of its own.
    if (const auto [row, column] = grid_cell(field); row >= 0) {
        QCOMPARE(ui.table_grilla->currentRow(), row);
        QCOMPARE(ui.table_grilla->currentColumn(), column);
    } else {
        // The whole rejected text is selected, ready to be typed over; for an emptied field the
        // selection is empty as well.
        QCOMPARE(static_cast<QLineEdit*>(editor)->selectedText(), text);
    }
}

void ActionsTest::neverEditedCellIsReported()
{
    // Every field typed but "Y · #Tramos", whose cell the user never touched.
    Ui_MainWindow& ui = window->ui;
    fill_form(ui);
    // takeItem hands the item over to the caller, hence the delete. The cell then has no item at
    // all, which is not the same as an item with empty text, and reading it must cope with that.
    delete ui.table_grilla->takeItem(1, 0);
    ui.tabWidget->setCurrentIndex(tab_estatico);
    ui.btn_analizar->click();

    QMessageBox* message = error_message(*window);
    QVERIFY(message);
    QVERIFY2(message->text().contains("\"Y · #Tramos\""), qPrintable(message->text()));
    QCOMPARE(ui.tabWidget->currentIndex(), tab_modelo);
    QCOMPARE(window->focusWidget(), static_cast<QWidget*>(ui.table_grilla));
    QCOMPARE(ui.table_grilla->currentRow(), 1);
    QCOMPARE(ui.table_grilla->currentColumn(), 0);
    QVERIFY(!shown_figure(*ui.MplWidget_defo));

    // A second failure replaces the message instead of stacking another.
    ui.btn_graficar->click();
    // A message that has been replaced may still await its deferred deletion; without the flush it
    // could be counted along with the new one.
    flush_deletes();
    // The box is looked up by its object name, so renaming it in the application breaks this
    // count.
    QCOMPARE(window->findChildren<QMessageBox*>("mensaje_de_error").size(), 1);
}

// A distinct value typed into each of the 21 fields arrives in the input it
// belongs to: a field wired to the wrong widget or member shows here.
void ActionsTest::everyFieldReachesItsInput()
{
    struct Case {
        Field field;
        const char* text;
        double value;
        // Lambdas without captures convert to this plain pointer. One signature serves both
        // structs, and each reader ignores the one it does not need.
        double (*read)(const analysis::ModelInputs&, const analysis::SeismicInputs&);
    };
    using M = analysis::ModelInputs;
    using S = analysis::SeismicInputs;
    // No two values are alike, so a pair of swapped fields cannot pass. The number is the same
    // decimal as the text, which lets the comparison below be exact.
    const Case cases[] = {
        {Field::Dx, "4.5", 4.5, [](const M& m, const S&) { return m.dx; }},
        {Field::Nx, "2", 2, [](const M& m, const S&) { return double(m.nx); }},
        {Field::Dy, "5.5", 5.5, [](const M& m, const S&) { return m.dy; }},
        {Field::Ny, "3", 3, [](const M& m, const S&) { return double(m.ny); }},
        {Field::Dz, "2.75", 2.75, [](const M& m, const S&) { return m.dz; }},
        {Field::Nz, "4", 4, [](const M& m, const S&) { return double(m.nz); }},
        {Field::Fc, "211", 211, [](const M& m, const S&) { return m.fc; }},
        {Field::B, "0.26", 0.26, [](const M& m, const S&) { return m.b; }},
        {Field::H, "0.51", 0.51, [](const M& m, const S&) { return m.h; }},
        {Field::A, "0.41", 0.41, [](const M& m, const S&) { return m.a; }},
        {Field::Rho, "2401", 2401, [](const M& m, const S&) { return m.rho; }},
        {Field::WLive, "201", 201, [](const M& m, const S&) { return m.wLive; }},
        {Field::WLosa, "302", 302, [](const M& m, const S&) { return m.wLosa; }},
        {Field::WAcab, "103", 103, [](const M& m, const S&) { return m.wAcab; }},
        {Field::WTabi, "154", 154, [](const M& m, const S&) { return m.wTabi; }},
        {Field::Z, "0.35", 0.35, [](const M&, const S& s) { return s.Z; }},
        {Field::U, "1.3", 1.3, [](const M&, const S& s) { return s.U; }},
        {Field::S, "1.15", 1.15, [](const M&, const S& s) { return s.S; }},
        {Field::Tp, "0.65", 0.65, [](const M&, const S& s) { return s.Tp; }},
        {Field::Tl, "2.25", 2.25, [](const M&, const S& s) { return s.Tl; }},
        {Field::R, "7.5", 7.5, [](const M&, const S& s) { return s.R; }},
    };
    Ui_MainWindow& ui = window->ui;
    fill_form(ui);
    // All the fields are set before any is read, so that a later edit overwriting an earlier one
    // would show.
    for (const Case& c : cases)
        set_field(ui, c.field, c.text);
    // Y, so that a direction read as X by default would be noticed.
    ui.rbtn_y->setChecked(true);
    const app::FormFields fields(ui);
    const analysis::ModelInputs m = analysis::read_model_inputs(fields);
    const analysis::SeismicInputs s = analysis::read_seismic_inputs(fields);
    for (const Case& c : cases)
        QVERIFY2(c.read(m, s) == c.value, qPrintable(QString::fromStdString(analysis::caption(c.field))));
    QVERIFY(s.direction == analysis::Direction::Y);
    QCOMPARE(m.wTotal, 302 + 103 + 154 + 0.25 * 201);  // 100 % dead + 25 % live
}

void ActionsTest::withoutDirectionTheAnalysisIsRefused()
{
    Ui_MainWindow& ui = window->ui;
    fill_form(ui);
    ui.btn_analizar->click();
    const PanelFigures before = panel_figures(ui);
    QVERIFY(before[5]);

    // An auto-exclusive radio button cannot be unchecked while it is the selected one of its
    // group, so the rule is lifted for a moment to reach the state with no direction.
    ui.rbtn_x->setAutoExclusive(false);
    ui.rbtn_x->setChecked(false);
    ui.rbtn_x->setAutoExclusive(true);
    ui.tabWidget->setCurrentIndex(tab_modelo);
    // The results button must refuse in the same way as ANALIZAR: the same message, page and
    // focus, and no panel redrawn.
    for (QPushButton* button : {ui.btn_analizar, ui.btn_resultados}) {
        button->click();
        QMessageBox* message = error_message(*window);
        QVERIFY(message);
        QVERIFY2(message->text().contains("dirección de análisis"), qPrintable(message->text()));
        QCOMPARE(ui.tabWidget->currentIndex(), tab_estatico);
        QCOMPARE(window->focusWidget(), static_cast<QWidget*>(ui.rbtn_x));
        QVERIFY(panel_figures(ui) == before);
        // Cleared so that the message found on the next turn is that button's own.
        discard_messages(*window);
    }
    QVERIFY(!window->resultados);  // no results window either
}

// Each mode drawing names its direction from the modal masses; a frame with
// fewer modes than panels shows why in the place of the missing ones.
void ActionsTest::modeTitlesAndMissingModes_data()
{
    QTest::addColumn<int>("nx");
    QTest::addColumn<int>("ny");
    QTest::addColumn<int>("nz");
    QTest::addColumn<QStringList>("kinds");  // per panel: the title's end, or "" for a note

    // An empty entry accepts a title ending in either X or Y, "note" expects a panel without axes,
    // and any other text is the ending itself.
    QTest::newRow("2 x 2 x 2") << 2 << 2 << 2 << QStringList{"", "", "Torsión", ""};
    QTest::newRow("1 x 1 x 1, a vertical fourth mode") << 1 << 1 << 1 << QStringList{"", "", "Torsión", "Vertical"};
    QTest::newRow("a lone column, three modes") << 0 << 0 << 1 << QStringList{"", "", "Vertical", "note"};
}

void ActionsTest::modeTitlesAndMissingModes()
{
    QFETCH(int, nx);
    QFETCH(int, ny);
    QFETCH(int, nz);
    QFETCH(QStringList, kinds);
    Ui_MainWindow& ui = window->ui;
    fill_form(ui, {nx, ny, nz});
    ui.btn_graficar->click();
    QVERIFY(!error_message(*window));

    const std::array<app::MplWidget*, 4> panels{ui.MplWidget_mode1, ui.MplWidget_mode2, ui.MplWidget_mode3,
                                                ui.MplWidget_mode4};
    for (int i = 0; i < 4; ++i) {
        const std::shared_ptr<plot::Figure> figure = shown_figure(*panels[std::size_t(i)]);
        QVERIFY(figure);
        const QString& kind = kinds[i];
        if (kind == "note") {
            // The panel still has a figure, but one with a message in place of axes. The rest of
            // the loop reads a title from the axes, so it is skipped.
            QVERIFY(figure->axes().empty());
            QVERIFY2(figure->message().contains("3 modos"), qPrintable(figure->message()));
            continue;
        }
        const QString title = shown_axes(*panels[std::size_t(i)]).title();
        QVERIFY2(title.startsWith(QString("Modo %1").arg(i + 1)), qPrintable(title));
        if (kind.isEmpty())
            QVERIFY2(title.endsWith(" · X") || title.endsWith(" · Y"), qPrintable(title));
        else
            QVERIFY2(title.endsWith(" · " + kind), qPrintable(title));
    }
}

void ActionsTest::unchangedFormGivesEqualDrawingsAndTables()
{
    Ui_MainWindow& ui = window->ui;
    fill_form(ui);
    ui.btn_graficar->click();
    ui.btn_analizar->click();
    const PanelFigures first = panel_figures(ui);
    // Called directly because it returns the drift table, which a click on the button does not
    // give back.
    const analysis::DriftTable first_table = app::UIFunctions::A_estatico(*window);
    ui.btn_graficar->click();
    ui.btn_analizar->click();
    const PanelFigures second = panel_figures(ui);
    const analysis::DriftTable second_table = app::UIFunctions::A_estatico(*window);

    for (std::size_t i = 0; i < first.size(); ++i) {
        // Distinct figures show that each click drew afresh; the next line then requires them to
        // be equal pixel by pixel.
        QVERIFY(first[i] && second[i] && first[i] != second[i]);
        QVERIFY2(rendered(*first[i]) == rendered(*second[i]), qPrintable(QString("panel %1").arg(i)));
    }
    QVERIFY(first_table == second_table);
    QCOMPARE(first_table.row_count(), std::size_t(2));
}

void ActionsTest::valuesOfAnotherUnitAreAskedAboutOnce_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("text");
    // The expected line gives the caption, the value, the unit to write and the unit it seems to
    // be in.
    QTest::addColumn<QString>("asked");  // the notice's line, or "" when nothing is asked
    QTest::newRow("a slab in t/m²") << Field::WLosa << "0.3"
                                    << "LOSA = 0.3: se escribe en kg/m² (parece un valor en t/m² o kN/m²)";
    QTest::newRow("f'c in MPa") << Field::Fc << "21"
                                << "F'c = 21: se escribe en kg/cm² (parece un valor en MPa)";
    QTest::newRow("a density in t/m³") << Field::Rho << "2.4"
                                       << "Densidad = 2.4: se escribe en kg/m³ (parece un valor en t/m³)";
    QTest::newRow("a bay in cm") << Field::Dx << "500"
                                 << "X · Distancia = 500: se escribe en m (parece un valor en cm)";
    // Each length of a list is looked at separately, and the notice names the 40 and not the 5
    // before it.
    QTest::newRow("one bay of a list") << Field::Dy << "5 40"
                                       << "Y · Distancia = 40: se escribe en m (parece un valor en cm)";
    // From this row on nothing is asked: a zero load is a valid choice, and the others are low or
    // large values that still count as plausible. A bay of 30 m goes through where one of 40 m is
    // asked about.
    QTest::newRow("no partitions") << Field::WTabi << "0"
                                   << "";
    QTest::newRow("a live load of 10") << Field::WLive << "10"
                                       << "";
    QTest::newRow("f'c of 100") << Field::Fc << "100"
                                << "";
    QTest::newRow("a density of 100") << Field::Rho << "100"
                                      << "";
    QTest::newRow("a bay of 30 m") << Field::Dx << "30"
                                   << "";
}

// GRAFICAR asks before it draws; "Corregir" leaves the panels and goes to the
// field, "Continuar" draws, and the same value is not asked about again.
void ActionsTest::valuesOfAnotherUnitAreAskedAboutOnce()
{
    QFETCH(Field, field);
    QFETCH(QString, text);
    QFETCH(QString, asked);
    Ui_MainWindow& ui = window->ui;
    fill_form(ui);
    set_field(ui, field, text);
    const PanelFigures before = panel_figures(ui);
    ui.btn_graficar->click();
    QCOMPARE(bool(unit_notice(*window)), !asked.isEmpty());
    if (asked.isEmpty()) {
        // With no notice in the way, the click has drawn at once.
        QVERIFY(panel_figures(ui)[0] != before[0]);
        return;
    }
    QVERIFY2(unit_notice(*window)->text().contains(asked), qPrintable(unit_notice(*window)->text()));
    // While the notice waits for an answer, no panel has been touched.
    QVERIFY(panel_figures(ui) == before);

    QVERIFY(answer_unit_notice(*window, "Corregir"));
    QVERIFY(panel_figures(ui) == before);
    // "Corregir" also takes the focus to the field in question, ready for the new value.
    QCOMPARE(window->focusWidget(), field_editor(*window, field));

    ui.btn_graficar->click();
    QVERIFY(answer_unit_notice(*window, "Continuar"));
    QVERIFY(!error_message(*window));
    const PanelFigures drawn = panel_figures(ui);
    QVERIFY(drawn[0] != before[0]);
    ui.btn_graficar->click();  // once: the same value goes through
    QVERIFY(!unit_notice(*window));
    // Having no notice is not enough: a new figure shows that the click went through to the
    // drawing.
    QVERIFY(panel_figures(ui)[0] != drawn[0]);
}

int run_actions_tests(int argc, char** argv)
{
    ActionsTest test;
    // qExec returns the number of failed tests, so 0 means that all passed and the caller can use
    // the value as an exit status.
    return QTest::qExec(&test, argc, argv);
}

#include "actions_test.moc"
