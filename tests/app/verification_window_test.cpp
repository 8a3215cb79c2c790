/*
 * Checks the window that shows a seismic verification, and the PDF report that goes with it, by
 * working a real main window from the keyboard. Before each test a form is filled in. Ctrl+E or
 * Ctrl+P then runs the commands attached to that window, and the tests read the resulting tables
 * by name. Expected figures come from a separate analysis of a model file, so that file and the
 * filled form must describe the same building. The path chooser set before each test supplies the
 * report's file and records who asked for it.
 */
#include "app_tests.h"
#include "form_fixture.h"
#include "main_window.h"
#include "design_choices.h"
#include "report_commands.h"
#include "stale_notice.h"
#include "verification_window.h"
#include "chart_widget.h"

#include "analysis/files/model_file.h"
#include "analysis/check/seismic_check.h"
#include "engine/engine.h"
#include "report/number_format.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <memory>
#include <numeric>

namespace {

using analysis::Field;
using report::fixed;

/// The usual frame as the OpenSees run B holds it, analysed apart from the program's engine.
struct Reference {
    fe::Engine engine;
    analysis::SeismicCheck r;
    // The body runs a whole analysis, so only tests that compare figures build one. Its results
    // stay in newtons whatever force unit the form has chosen, and the tests convert them.
    Reference()
    {
        const auto form = analysis::read_model_file(TERVANE_TEST_DATA_DIR "/B.json");
        r = analysis::run_seismic_check(engine, analysis::read_model_inputs(form), form,
                                        analysis::CheckedDirections::Both);
    }
};

// Row and column count from zero, headers excluded. A missing table or an empty position gives the
// text "<no cell>", so a comparison fails with a readable value instead of dereferencing null.
QString cell(const app::VerificationWindow& w, const QString& table, int row, int column)
{
    const QTableWidget* t = w.table(table);
    if (!t || !t->item(row, column))
        return QStringLiteral("<no cell>");
    return t->item(row, column)->text();
}

QStringList action_texts(const QWidget& widget)
{
    QStringList texts;
    for (const QAction* a : widget.actions())
        texts << a->text();
    return texts;
}

// Needs the exact text, including the single character "…", and gives the first match. It returns
// null when there is none, so callers that dereference the result check the texts first.
QAction* action_named(const QWidget& widget, const QString& text)
{
    for (QAction* a : widget.actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

}  // namespace

// Qt Test runs init() before each of the test slots and cleanup() after it. Every test therefore
// gets a new main window, while the test object and its temporary folder last for the whole run.
class VerificationWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ctrlEShowsTheNumbersOfTheAnalysis();
    void noDirectionChosenStillChecksBoth();
    void failedAnalysisKeepsThePreviousWindow();
    void ctrlPWritesTheReportToTheChosenFile();
    void resultsTableMenuOpensBoth();
    void mainWindowKeepsItsWidgets();
    void changedFormMarksTheCheckStale();
    void summaryFoldsAndTabsReadWhole();
    void tonnesForceInEveryHeaderAndFigure();

private:
    // Looked up from the current window at each call. A reference kept from one test must not be
    // used in the next, because cleanup() destroys the window.
    app::ReportCommands& commands() { return app::report_commands(*window); }
    /// The shortcut as typed in the main window, which a message or another window may have left inactive.
    void press(int key)
    {
        window->activateWindow();
        // A failed QVERIFY returns from press() only: no key is sent, the test is marked as failed
        // and the caller carries on with its next line.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key(key), Qt::ControlModifier);
    }

    std::unique_ptr<app::MainWindow> window;
    // Shared by all the tests and removed with the test object, which is why init() deletes the
    // report an earlier test may have left.
    QTemporaryDir dir;
    // The chooser reads this when it is called, not when it is set, so a test can change the path
    // after init().
    QString chosen;
    // The widget given to the chooser at its last call: the main window for Ctrl+P, the results
    // window for the table's menu.
    QWidget* asked_from = nullptr;
    int asked = 0;
};

void VerificationWindowTest::init()
{
    window = std::make_unique<app::MainWindow>();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    fill_form(window->ui, Grid{3, 3, 3});
    asked = 0;
    asked_from = nullptr;
    chosen = dir.filePath("informe.pdf");
    // A file left by an earlier test would satisfy the checks that a report was written, and break
    // those that none was.
    QFile::remove(chosen);
    commands().set_path_chooser([this](QWidget* parent) {
        ++asked;
        asked_from = parent;
        return chosen;
    });
}

void VerificationWindowTest::cleanup()
{
    // Needs the window, so it comes before reset(). The flush comes last, when the window is
    // already gone.
    discard_messages(*window);
    window.reset();
    flush_deletes();
}

void VerificationWindowTest::ctrlEShowsTheNumbersOfTheAnalysis()
{
    QVERIFY(!commands().verification_window());
    press(Qt::Key_E);
    QVERIFY(!error_message(*window));
    const app::VerificationWindow* w = commands().verification_window();
    // No parent: it is a window of its own, not a child of the main window.
    QVERIFY(w && w->isVisible() && !w->parent());
    QCOMPARE(w->windowTitle(), QString("Verificación E.030"));

    const Reference ref;
    const analysis::ModalResult& m = ref.r.modal;
    // The first mode, one in between and the last of the twelve.
    for (int n : {0, 4, 11})
        QCOMPARE(cell(*w, "Periodos y fracciones de masa efectiva", n, 1), fixed(m.modes.periods[std::size_t(n)], 4));
    for (const analysis::DirectionCheck& d : ref.r.directions) {
        const analysis::StaticMethodResult& r = d.static_method;
        const analysis::SpectralResult& spectral = d.spectral;
        const bool x = r.seismic.direction == analysis::Direction::X;
        const QString of = x ? " (X)" : " (Y)";
        const QString coefficients = x ? "Coeficientes de la dirección X" : "Coeficientes de la dirección Y";
        // The base shear is the sum of the design forces of the levels, in newtons. Dividing by
        // 1000 gives the kN shown: 250000 N reads as 250 with two decimals.
        const double V = std::accumulate(r.F_design.begin(), r.F_design.end(), 0.0);
        QCOMPARE(cell(*w, coefficients, 10, 1), fixed(V / 1000, 2));
        // Pins the label of row 10, so that a row inserted above it shows up as a wrong name and
        // not just as a wrong number.
        QCOMPARE(cell(*w, coefficients, 10, 0), QString("Cortante basal V"));
        QCOMPARE(cell(*w, coefficients, 2, 1), fixed(r.used.period_static, 4));
        QCOMPARE(cell(*w, coefficients, 5, 1), fixed(r.used.C_over_R_design, 4));
        for (int n : {0, 4, 11})
            QCOMPARE(cell(*w, "Aceleración espectral por modo" + of, n, 3), fixed(spectral.Sa[std::size_t(n)], 4));
        for (int j = 0; j < 3; ++j) {
            const auto& row = r.table.rows()[std::size_t(j)];
            QCOMPARE(cell(*w, "Tabla de resultados" + of, j, 1), fixed(row.vx, 2));
            QCOMPARE(cell(*w, "Tabla de resultados" + of, j, 2), fixed(row.ux_max, 3));
            // Each direction is judged by its own drift column: 4 for X, 5 for Y.
            QCOMPARE(cell(*w, "Tabla de resultados" + of, j, x ? 4 : 5), fixed(x ? row.drift_x : row.drift_y, 2));
            QCOMPARE(cell(*w, "Tabla de resultados" + of, j, 6), QString("No cumple"));
            QCOMPARE(cell(*w, "Fuerzas y cortantes por nivel" + of, j, 2), fixed(m.P[std::size_t(j)] / 1000, 2));
            QCOMPARE(cell(*w, "Resultados por nivel (combinación CQC)" + of, j, 4),
                     fixed(spectral.drifts_permille[std::size_t(j)], 2));
            QCOMPARE(cell(*w, "Excentricidad accidental y derivas en los bordes" + of, j, 5),
                     fixed(d.modal_torsion.governing_drifts_permille[std::size_t(j)], 2));
        }
        QCOMPARE(cell(*w, "Cortante basal mínima (E.030 29.4)" + of, 1, 1), fixed(spectral.base_shear / 1000, 2));
        QCOMPARE(cell(*w, "Cortante basal mínima (E.030 29.4)" + of, 4, 1), fixed(spectral.scale_factor, 4));
    }

    // Read-only cells, units in the headers, one summary with each direction's verdict and the overall one.
    const QTableWidget* drifts = w->table("Tabla de resultados (X)");
    QVERIFY(!(drifts->item(0, 4)->flags() & Qt::ItemIsEditable));
    QCOMPARE(drifts->horizontalHeaderItem(4)->text(), QString("Deriva X (‰)"));
    const QString summary = w->findChild<QLabel*>("label_veredictos")->text();
    QVERIFY(summary.contains("Verificación E.030: No cumple (falla: derivas en X; derivas en Y)."));
    // One verdict: the summary of checks says the same as the first line.
    const QTableWidget* checks = w->table("Resumen");
    // The overall verdict is the last row, so it is found from the row count and does not depend
    // on how many checks come before it.
    QCOMPARE(checks->item(checks->rowCount() - 1, 3)->text(), QString("No cumple"));
    QVERIFY(summary.contains("Parámetros E.030: Cumple (según las tablas)"));
    QCOMPARE(cell(*w, "Parámetros frente a las Tablas 1 a 9", 2, 3), QString("Zona 4, perfil S2 (Tabla 3)"));
    QVERIFY(summary.contains("X · Deriva, método estático (información): No cumple"));
    QVERIFY(summary.contains("Y · Deriva, análisis espectral en los bordes (diseño): No cumple"));
    QVERIFY(summary.contains("inelásticos"));
    QVERIFY(!summary.contains("torsión accidental"));
    const auto* chart = w->findChild<app::ChartWidget*>("espectro");
    QVERIFY(chart);
    // One marker for each mode, which agrees with 11 being the last index compared above.
    QCOMPARE(chart->chart().markers.size(), std::size_t(12));
}

// The window and the report check both directions whatever the radio buttons say.
void VerificationWindowTest::noDirectionChosenStillChecksBoth()
{
    // Qt refuses to uncheck the checked button of an exclusive group. Lifting the exclusivity for
    // a moment is what allows a state with neither direction chosen.
    window->ui.rbtn_x->setAutoExclusive(false);
    window->ui.rbtn_x->setChecked(false);
    window->ui.rbtn_x->setAutoExclusive(true);
    QVERIFY(!window->ui.rbtn_x->isChecked() && !window->ui.rbtn_y->isChecked());
    press(Qt::Key_E);
    QVERIFY(!error_message(*window));
    const app::VerificationWindow* w = commands().verification_window();
    QVERIFY(w);
    QVERIFY(w->table("Tabla de resultados (X)") && w->table("Tabla de resultados (Y)"));
    press(Qt::Key_P);
    QVERIFY(!error_message(*window));
    QVERIFY(QFile::exists(chosen));
}

void VerificationWindowTest::failedAnalysisKeepsThePreviousWindow()
{
    press(Qt::Key_E);
    // A QPointer turns null if the window is deleted, so the checks below can tell a window that
    // was kept from one that was destroyed.
    QPointer<app::VerificationWindow> first = commands().verification_window();
    QVERIFY(first);
    // An empty field makes the form unusable, so the next Ctrl+E ends in a message.
    set_field(window->ui, Field::Fc, "");
    press(Qt::Key_E);
    QVERIFY(error_message(*window));
    QVERIFY(first && first->isVisible());
    QCOMPARE(commands().verification_window(), first.data());

    // A report of an unusable form asks for no file and writes none.
    discard_messages(*window);
    // The earlier message has been discarded, so the one found after this key belongs to the
    // report.
    press(Qt::Key_P);
    QVERIFY(error_message(*window));
    // The form is checked before a path is asked for.
    QCOMPARE(asked, 0);
    QVERIFY(!QFile::exists(chosen));
}

void VerificationWindowTest::ctrlPWritesTheReportToTheChosenFile()
{
    press(Qt::Key_P);
    QVERIFY(!error_message(*window));
    QCOMPARE(asked, 1);
    QCOMPARE(asked_from, window.get());
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF-"));
    file.close();

    // Cancelled: nothing written.
    QFile::remove(chosen);
    // An empty path stands for a cancelled choice. This chooser replaces the one from init(), so
    // it no longer counts in asked.
    commands().set_path_chooser([](QWidget*) { return QString(); });
    press(Qt::Key_P);
    QVERIFY(!error_message(*window));
    QVERIFY(!QFile::exists(chosen));

    // A folder that does not exist: a message says so.
    chosen = dir.filePath("no_such_folder/informe.pdf");
    // The chooser that cancels is still in place, so one that returns the path has to be set
    // again.
    commands().set_path_chooser([this](QWidget*) { return chosen; });
    press(Qt::Key_P);
    QMessageBox* box = error_message(*window);
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QString("No se pudo guardar el informe"));
}

void VerificationWindowTest::resultsTableMenuOpensBoth()
{
    QTest::mouseClick(window->ui.btn_resultados, Qt::LeftButton);
    QVERIFY(window->resultados);
    QTableView& view = *window->ui2.table_resultados;
    // With this policy Qt builds the context menu from the widget's own actions, so reading and
    // triggering them tests the menu without opening it.
    QCOMPARE(view.contextMenuPolicy(), Qt::ActionsContextMenu);
    const QStringList texts = action_texts(view);
    QVERIFY(texts.contains("Copiar"));
    QVERIFY(texts.contains("Verificación E.030…"));
    QVERIFY(texts.contains("Informe PDF…"));

    action_named(view, "Verificación E.030…")->trigger();
    QVERIFY(commands().verification_window() && commands().verification_window()->isVisible());
    action_named(view, "Informe PDF…")->trigger();
    QCOMPARE(asked, 1);
    QCOMPARE(asked_from, window->resultados.get());
    QVERIFY(QFile::exists(chosen));
}

void VerificationWindowTest::mainWindowKeepsItsWidgets()
{
    // findChild only looks. QMainWindow::menuBar() and statusBar() would create the missing bar.
    QVERIFY(!window->findChild<QMenuBar*>());
    QVERIFY(!window->findChild<QStatusBar*>());
    QVERIFY(!window->findChild<QToolBar*>());
    QCOMPARE(window->ui.tabWidget->count(), 3);
    QStringList shortcuts;
    // toString() gives the portable form by default, so the names compared do not depend on the
    // system's language.
    for (const QAction* a : window->actions())
        shortcuts << a->shortcut().toString();
    QVERIFY(shortcuts.contains("Ctrl+E"));
    QVERIFY(shortcuts.contains("Ctrl+P"));
}

void VerificationWindowTest::changedFormMarksTheCheckStale()
{
    press(Qt::Key_E);
    QPointer<app::VerificationWindow> first = commands().verification_window();
    app::StaleNotice* notice = app::stale_notice(*first);
    QVERIFY(notice && !notice->is_stale());
    // The notice must change during this call: the next line checks it without running the event
    // loop.
    set_field(window->ui, Field::U, "1.5");
    QVERIFY(notice->is_stale());

    // F5 in the window asks for it again, from the form as it is now.
    first->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(first.data()));
    QTest::keyClick(first.data(), Qt::Key_F5);
    // The old window goes away through the event loop, so the test waits for it before asking for
    // the new one.
    QTRY_VERIFY(!first);
    const app::VerificationWindow* again = commands().verification_window();
    QVERIFY(again && !app::stale_notice(*again)->is_stale());
    QVERIFY(cell(*again, "Parámetros sísmicos (E.030)", 1, 1) == "1.5");

    // The design method is the form's too; Ctrl+E again makes a new window, without the notice.
    app::design_choices(window->ui).set(std::nullopt, analysis::DesignMethod::Static);
    QVERIFY(app::stale_notice(*again)->is_stale());
    press(Qt::Key_E);
    // Asks for the window again instead of using the earlier pointer, since Ctrl+E has put a new
    // window in its place.
    QVERIFY(!app::stale_notice(*commands().verification_window())->is_stale());
}

void VerificationWindowTest::summaryFoldsAndTabsReadWhole()
{
    press(Qt::Key_E);
    app::VerificationWindow& w = *commands().verification_window();
    // The sizes read below are settled only once the window has been shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), QSize(960, 760));
    auto* splitter = w.findChild<QSplitter*>("division_resumen");
    QVERIFY(splitter);
    // The summary starts visible but takes at most a third of the height: 760 / 3 gives 253
    // pixels.
    QVERIFY(splitter->sizes().front() > 0 && splitter->sizes().front() <= w.height() / 3);
    splitter->setSizes({0, splitter->height()});
    QCOMPARE(splitter->sizes().front(), 0);  // folded away: the tabs have the height
    auto* tabs = w.findChild<QTabWidget*>("tabs_verificacion");
    // The tabs must get all the height except the splitter's handle, with two pixels of tolerance.
    QVERIFY(tabs->height() > splitter->height() - splitter->handleWidth() - 2);

    // Every name whole, and every tab inside the bar at 960 pixels: nothing to scroll to.
    const QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        QVERIFY2(bar->tabRect(i).width() >= bar->fontMetrics().horizontalAdvance(bar->tabText(i)),
                 qPrintable(bar->tabText(i)));
        // right() is the last pixel inside the tab, hence the strict comparison: a tab from 0 that
        // is 960 wide ends at 959 and still fits in 960.
        QVERIFY2(
            bar->tabRect(i).right() < tabs->width(),
            qPrintable(
                QString("%1 ends at %2 of %3").arg(bar->tabText(i)).arg(bar->tabRect(i).right()).arg(tabs->width())));
    }
    // Verificada reads as a verdict, not as absent.
    const QTableWidget* height = w.table("Irregularidades en altura (E.030 Tabla 8)");
    QVERIFY(height);
    QStringList verified;
    for (int r = 0; r < height->rowCount(); ++r)
        verified << height->item(r, 1)->text();
    QVERIFY(verified.contains("Sí") && verified.contains("No verificable en este modelo"));
    // A string list compares whole entries, so "No verificable en este modelo" does not count as
    // "No".
    QVERIFY(!verified.contains("No"));
}

// Chosen tf: no header, unit or summary line speaks of kN but the note that converts.
void VerificationWindowTest::tonnesForceInEveryHeaderAndFigure()
{
    app::design_choices(window->ui).set_force_units(analysis::ForceUnits(analysis::ForceUnit::tf));
    press(Qt::Key_E);
    QVERIFY(!error_message(*window));
    const app::VerificationWindow* w = commands().verification_window();
    QVERIFY(w);
    const Reference ref;
    const analysis::DirectionCheck& x = ref.r.directions.front();
    const double V = std::accumulate(x.static_method.F_design.begin(), x.static_method.F_design.end(), 0.0);
    // One tf is 9806.65 N, so a shear of 98066.5 N must read as 10 with two decimals.
    QCOMPARE(cell(*w, "Coeficientes de la dirección X", 10, 1), fixed(V / 9806.65, 2));
    QCOMPARE(cell(*w, "Coeficientes de la dirección X", 10, 2), QString("tf"));
    QCOMPARE(w->table("Tabla de resultados (X)")->horizontalHeaderItem(1)->text(), QString("V (tf)"));
    QCOMPARE(w->table("Excentricidad accidental y derivas en los bordes (Y)")->horizontalHeaderItem(2)->text(),
             QString("F·e (tf·m)"));
    QCOMPARE(w->table("Rigidez lateral de entrepiso, sismo en Y")->horizontalHeaderItem(1)->text(),
             QString("K (tf/m)"));
    // Covers the tables of every tab. Each column needs a header item and each position a cell,
    // because both are dereferenced here.
    for (const QTableWidget* t : w->findChildren<QTableWidget*>()) {
        // Headers are searched for "kN" anywhere, which also catches compound units such as kN·m.
        // Cells fail only when "kN" is their whole text, so a sentence that mentions it is
        // allowed.
        for (int c = 0; c < t->columnCount(); ++c)
            QVERIFY2(!t->horizontalHeaderItem(c)->text().contains("kN"), qPrintable(t->objectName()));
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                QVERIFY2(t->item(r, c)->text() != "kN", qPrintable(t->objectName()));
    }
    const QString summary = w->findChild<QLabel*>("label_veredictos")->text();
    QVERIFY(summary.contains("dinámica: " + fixed(x.spectral.base_shear / 9806.65, 2) + " tf;"));
    // The conversion note is the one place in the summary where kN is expected.
    QVERIFY(summary.contains("Fuerzas en tf, momentos en tf·m (1 tf = 9.80665 kN)."));
}

// Returns what qExec gives: zero when every test passed. The moc include below is needed because a
// class with Q_OBJECT is defined in this source file.
int run_verification_window_tests(int argc, char** argv)
{
    VerificationWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "verification_window_test.moc"
