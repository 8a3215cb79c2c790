/*
 * Drives the results table the way a user does: a filled form, a click on the results button, then
 * checks on the window, its model, the copied text, the notice of outdated data and the force
 * units. A fresh main window is made and filled before each test function or data row and
 * destroyed after it, so nothing carries over through the form. Most tests begin with
 * clickResultados(), which fills window->resultados, window->model and window->ui2. A later
 * successful click replaces these objects, so pointers taken before it must not be used after it.
 * The cell format and the one-row copy are checked on their own, on values and tables made by
 * hand.
 */
#include "app_tests.h"
#include "form_fixture.h"
#include "main_window.h"
#include "results_window.h"
#include "stale_notice.h"
#include "table_copy.h"
#include "csv_export.h"
#include "design_choices.h"
#include "drawing_menu.h"
#include "form_texts.h"
#include "model_document.h"

#include "analysis/files/model_file.h"

#include "analysis/qt/results_model.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

// Lets QTest::addColumn and QFETCH carry a Field through QVariant, as the stale-results data does.
// The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(analysis::Field)

namespace {

using analysis::Field;

// In the order of the model's columns. The comparisons of copied text join these names with tabs,
// so a changed header or order has to be changed here too. "Vx(kN)" holds only while kN is the
// chosen force unit.
const QStringList column_names = {"Nivel", "Vx(kN)", "UxMax(cm)", "UyMax(cm)", "DriftX(‰)", "DriftY(‰)"};

// Finds the windows by title among all top-level widgets, not through window->resultados, so a
// stray window left open by an earlier click would appear as an extra entry.
QList<QMainWindow*> visible_results_windows()
{
    QList<QMainWindow*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w);
            main && main->isVisible() && main->windowTitle() == "Tabla de Resultados")
            found << main;
    return found;
}

// Texts row by row: cell (r, c) stands at r * columnCount() + c. With six columns the shear of row
// 1 is entry 7, which shearsFollowTheForceUnitsChosen() relies on when it picks entries with i % 6
// == 1.
QStringList cells(const QAbstractItemModel& model)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            texts << model.data(model.index(r, c)).toString();
    return texts;
}

// A table made without any analysis; the values of a row follow the order of the columns, so
// 0.2333 of the last row is read back at index (2, 5).
analysis::DriftTable three_levels()
{
    analysis::DriftTable table;
    table.append({1, 413.4375, 0.69, 0.09, 2.3, 0.3});
    table.append({2, 336.875, 1.62, 0.18, 3.1, 0.3});
    table.append({3, 183.75, 2.1, 0.25, 1.6, 0.2333});
    return table;
}

}  // namespace

class ResultsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // QTest pairs a slot with the one of the same name ending in _data and runs the test once per
    // row, with init() and cleanup() around each row.
    void cellText_data();
    void cellText();
    void modelPassesTheItemModelTester();
    void clickShowsOneWindowWithTheTable();
    void nextClickReplacesTheWindow();
    void changedFormGivesNewTable();
    void failedAnalysisKeepsThePreviousWindow();
    void copyAllGivesHeaderAndRows();
    void copySomeCellsGivesJustThose();
    void oneRowTableNamesColumnsOnlyWhenAllIsCopied();
    void tableNamesItsDirectionAndShowsEveryColumn_data();
    void tableNamesItsDirectionAndShowsEveryColumn();
    void changedFormMarksTheResultsStale_data();
    void changedFormMarksTheResultsStale();
    void shearsFollowTheForceUnitsChosen();

private:
    void clickResultados();
    std::unique_ptr<app::MainWindow> window;
};

// Nothing here calls show(), so the wait succeeds only if the main window shows itself when
// constructed. The form is filled afterwards; a test that needs other values changes them before
// its click.
void ResultsWindowTest::init()
{
    window = std::make_unique<app::MainWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    fill_form(window->ui);
    window->ui.tabWidget->setCurrentIndex(2);
}

// The messages are discarded first because that call needs the window alive; the pending deletions
// are flushed last, once destroying the window can no longer add to them.
void ResultsWindowTest::cleanup()
{
    discard_messages(*window);
    window.reset();
    flush_deletes();
}

void ResultsWindowTest::clickResultados() { QTest::mouseClick(window->ui.btn_resultados, Qt::LeftButton); }

// The rows fix the format: at most four decimals, no trailing zeros, no exponent. So 2.0 gives
// "2", 0.3 stays "0.3", 1e-5 rounds to "0" and 12345678.5 is written out in full.
void ResultsWindowTest::cellText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("text");
    QTest::newRow("level") << 1.0 << true << "1";
    QTest::newRow("one") << 1.0 << false << "1";
    QTest::newRow("four decimals") << 809.5552 << false << "809.5552";
    QTest::newRow("one decimal") << 0.3 << false << "0.3";
    QTest::newRow("whole double") << 2.0 << false << "2";
    // Zero has no sign in the table, whether the value is -0.0 itself or, as in the next row, a
    // small negative that rounds to zero.
    QTest::newRow("negative zero") << -0.0 << false << "0";
    QTest::newRow("tiny negative") << -1e-5 << false << "0";
    QTest::newRow("negative") << -1.25 << false << "-1.25";
    QTest::newRow("large") << 12345678.5 << false << "12345678.5";
    QTest::newRow("tiny") << 1e-5 << false << "0";
}

void ResultsWindowTest::cellText()
{
    QFETCH(double, value);
    QFETCH(bool, whole);
    QFETCH(QString, text);
    QCOMPARE(analysis::cell_text(value, whole), text);
}

void ResultsWindowTest::modelPassesTheItemModelTester()
{
    analysis::ResultsModel model(three_levels());
    // The tester checks the model's indexes, parents and counts when it is built; in this mode an
    // inconsistency fails the test instead of only being logged.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 6);
    QCOMPARE(model.data(model.index(2, 0)).toString(), QString("3"));
    QCOMPARE(model.data(model.index(2, 5)).toString(), QString("0.2333"));
    // No value is offered for editing: the edit role gives an invalid QVariant, although the same
    // cell has a display text.
    QVERIFY(!model.data(model.index(0, 1), Qt::EditRole).isValid());
}

void ResultsWindowTest::clickShowsOneWindowWithTheTable()
{
    // No ANALIZAR before: the click runs the analysis itself.
    QVERIFY(!window->resultados && !window->model);
    clickResultados();
    QVERIFY(!error_message(*window));
    QVERIFY(window->resultados && window->model);
    // Comparing whole lists proves both that the new window is visible and that it is the only
    // one.
    QCOMPARE(visible_results_windows(), QList<QMainWindow*>{window->resultados.get()});
    QVERIFY(shown_figure(*window->ui.MplWidget_defo));  // it drew the deformed shape too

    QMainWindow& results = *window->resultados;
    // Without a parent it is a window of its own, and its lifetime hangs on window->resultados
    // rather than on Qt's parent and child ownership.
    QVERIFY(!results.parent());
    QCOMPARE(results.size(), QSize(617, 250));
    QCOMPARE(results.windowIcon().availableSizes(), QList<QSize>{QSize(375, 567)});
    QCOMPARE(window->ui2.table_resultados->model(), window->model.get());
    QVERIFY(window->ui2.table_resultados->window() == &results);

    const analysis::ResultsModel& model = *window->model;
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 6);
    for (int c = 0; c < 6; ++c)
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), column_names[c]);
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString("1"));
    QCOMPARE(model.data(model.index(1, 0)).toString(), QString("2"));
    // Up to four decimals of which the last is not zero: "413.4375" and "2" match, "2.0", "0.10"
    // and "1e5" do not.
    const QRegularExpression number(R"(^-?\d+(\.\d{0,3}[1-9])?$)");
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            const QModelIndex index = model.index(r, c);
            const QString text = model.data(index).toString();
            QVERIFY2(number.match(text).hasMatch(), qPrintable(text));
            QVERIFY(!(model.flags(index) & Qt::ItemIsEditable));
            QVERIFY(model.flags(index) & Qt::ItemIsSelectable);
        }
    }
    // Direction X: shear, displacements and drifts along X are not zero.
    for (int c : {1, 2, 4})
        QVERIFY(model.data(model.index(0, c)).toString() != "0");
}

void ResultsWindowTest::nextClickReplacesTheWindow()
{
    clickResultados();
    QPointer<QMainWindow> first = window->resultados.get();
    QPointer<analysis::ResultsModel> first_model = window->model.get();
    // Copied as texts now, because the model itself is gone after the second click.
    const QStringList first_cells = cells(*first_model);
    // Moved away from the default size, so that the size check below shows the new window starts
    // at 617 x 250 instead of inheriting the old one's geometry.
    first->resize(800, 400);
    first->move(30, 40);

    clickResultados();
    // QPointer turns null when its object is destroyed. With no flush_deletes() in between, this
    // requires the old window and model to be gone by the time the click returns.
    QVERIFY(!first && !first_model);
    QCOMPARE(visible_results_windows(), QList<QMainWindow*>{window->resultados.get()});
    QCOMPARE(window->resultados->size(), QSize(617, 250));
    QCOMPARE(cells(*window->model), first_cells);
}

void ResultsWindowTest::changedFormGivesNewTable()
{
    clickResultados();
    QCOMPARE(window->model->rowCount(), 2);
    set_field(window->ui, Field::Nz, "3");
    clickResultados();
    QCOMPARE(window->model->rowCount(), 3);
    QCOMPARE(window->model->data(window->model->index(2, 0)).toString(), QString("3"));
}

void ResultsWindowTest::failedAnalysisKeepsThePreviousWindow()
{
    clickResultados();
    QMainWindow* results = window->resultados.get();
    analysis::ResultsModel* model = window->model.get();
    const QStringList before = cells(*model);

    // The decimal comma makes Tp unreadable as a number, so the analysis is refused before it can
    // give a new table.
    set_field(window->ui, Field::Tp, "0,6");
    clickResultados();
    QMessageBox* message = error_message(*window);
    QVERIFY(message);
    QVERIFY2(message->text().contains("\"Tp\""), qPrintable(message->text()));
    QCOMPARE(window->focusWidget(), field_editor(*window, Field::Tp));
    // QCOMPARE leaves the test on a mismatch, so the plain pointers are dereferenced below only
    // after they are known to be still the current objects.
    QCOMPARE(window->resultados.get(), results);
    QCOMPARE(window->model.get(), model);
    QVERIFY(results->isVisible());
    QCOMPARE(window->ui2.table_resultados->model(), model);
    QCOMPARE(cells(*model), before);
}

void ResultsWindowTest::copyAllGivesHeaderAndRows()
{
    clickResultados();
    QTableView* view = window->ui2.table_resultados;
    // The copy is asked for with a key press, so the results window must be active and the view
    // must have the focus before Ctrl+C is sent.
    window->resultados->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window->resultados.get()));
    view->setFocus();
    view->selectAll();
    // Emptied first, so that text left by an earlier copy cannot satisfy the comparison.
    QApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);

    const QAbstractItemModel& model = *window->model;
    QStringList lines = {column_names.join('\t')};
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < 6; ++c)
            row << model.data(model.index(r, c)).toString();
        lines << row.join('\t');
    }
    // Cells are separated by tabs and each line ends with a newline, the last one included.
    QCOMPARE(QApplication::clipboard()->text(), lines.join('\n') + '\n');
}

void ResultsWindowTest::copySomeCellsGivesJustThose()
{
    // Three storeys are needed: the selection uses row indexes 1 and 2, and must leave row 0 out
    // so that it is not the whole table.
    set_field(window->ui, Field::Nz, "3");
    clickResultados();
    QTableView* view = window->ui2.table_resultados;
    window->resultados->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window->resultados.get()));
    view->setFocus();
    const QAbstractItemModel& model = *window->model;
    // Rows 1 and 2 of columns 2 and 3, selected bottom-right first.
    view->selectionModel()->select(model.index(2, 3), QItemSelectionModel::Select);
    view->selectionModel()->select(QItemSelection(model.index(1, 2), model.index(2, 2)), QItemSelectionModel::Select);
    view->selectionModel()->select(model.index(1, 3), QItemSelectionModel::Select);
    QApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);

    const auto text = [&model](int r, int c) { return model.data(model.index(r, c)).toString(); };
    // The text follows the position in the table, not the order of selection: cell (2, 3) was
    // selected first but comes last. No header is copied with a partial selection.
    QCOMPARE(QApplication::clipboard()->text(),
             text(1, 2) + '\t' + text(1, 3) + '\n' + text(2, 2) + '\t' + text(2, 3) + '\n');
}

void ResultsWindowTest::oneRowTableNamesColumnsOnlyWhenAllIsCopied()
{
    // A one-storey building: each cell of its single row is a whole column.
    analysis::DriftTable table;
    table.append({1, 120.5, 0.3, 0, 1, 0});
    analysis::ResultsModel model(table);
    QTableView view;
    view.setModel(&model);
    view.selectionModel()->select(QItemSelection(model.index(0, 1), model.index(0, 2)), QItemSelectionModel::Select);
    // Both selected columns are complete, yet no names are copied: what counts is that the whole
    // table is selected, not that whole columns are.
    QCOMPARE(app::selection_as_text(view), QString("120.5\t0.3\n"));
    view.selectAll();
    QCOMPARE(app::selection_as_text(view), column_names.join('\t') + "\n1\t120.5\t0.3\t0\t1\t0\n");
}

void ResultsWindowTest::tableNamesItsDirectionAndShowsEveryColumn_data()
{
    QTest::addColumn<bool>("along_x");
    QTest::addColumn<int>("storeys");
    QTest::addColumn<QString>("heading");
    QTest::newRow("X, two storeys") << true << 2 << "Dirección de análisis: X";
    // More rows than fit bring a scroll bar that takes width from the viewport, the tighter case
    // for the columns. In Y the heading must also explain a column that is still named Vx.
    QTest::newRow("Y, nine storeys: a vertical scroll bar")
        << false << 9 << "Dirección de análisis: Y (la columna Vx(kN) da la cortante de piso en Y)";
}

void ResultsWindowTest::tableNamesItsDirectionAndShowsEveryColumn()
{
    QFETCH(bool, along_x);
    QFETCH(int, storeys);
    QFETCH(QString, heading);
    fill_form(window->ui, {2, 2, storeys});
    (along_x ? window->ui.rbtn_x : window->ui.rbtn_y)->setChecked(true);
    clickResultados();
    // The geometry is measured only once the window is on screen, when the layout has given the
    // view and its columns their sizes.
    QVERIFY(QTest::qWaitForWindowExposed(window->resultados.get()));
    QCOMPARE(window->resultados->findChild<QLabel*>("direccion_resultados")->text(), heading);
    QCOMPARE(window->resultados->size(), QSize(617, 250));

    // Every column whole inside the view at the window's size: its header and its numbers.
    QTableView* view = window->ui2.table_resultados;
    QHeaderView* header = view->horizontalHeader();
    for (int c = 0; c < 6; ++c) {
        // The right edge in viewport coordinates: a section at 500 that is 80 wide ends at 580,
        // and must not pass the viewport's width or part of it would need scrolling.
        const int right = header->sectionViewportPosition(c) + header->sectionSize(c);
        QVERIFY2(right <= view->viewport()->width(),
                 qPrintable(QString("%1: %2 > %3").arg(column_names[c]).arg(right).arg(view->viewport()->width())));
        for (int r = 0; r < window->model->rowCount(); ++r) {
            const QString text = window->model->data(window->model->index(r, c)).toString();
            // Eight pixels beyond the text leave room for the cell's margins, so that a number is
            // not cut short with an ellipsis.
            QVERIFY2(header->sectionSize(c) >= view->fontMetrics().horizontalAdvance(text) + 8, qPrintable(text));
        }
        QVERIFY2(header->sectionSize(c) >= header->fontMetrics().horizontalAdvance(column_names[c]) + 8,
                 qPrintable(column_names[c]));
    }
}

void ResultsWindowTest::changedFormMarksTheResultsStale_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QStringList>("edits");  // in turn; "Y" picks the direction Y
    QTest::addColumn<bool>("stale");
    QTest::newRow("U edited") << Field::U << QStringList{"1.5"} << true;
    QTest::newRow("a grid cell") << Field::Nz << QStringList{"3"} << true;
    // Staleness depends on what the form holds now, not on its having been touched: going back to
    // the value used clears the mark.
    QTest::newRow("an edit undone") << Field::U << QStringList{"1.5", "1.0"} << false;
    // The field goes unused here, since "Y" is handled as a change of direction and not as a text
    // to type.
    QTest::newRow("ANALIZAR in Y after X") << Field::U << QStringList{"Y"} << true;
}

void ResultsWindowTest::changedFormMarksTheResultsStale()
{
    QFETCH(Field, field);
    QFETCH(QStringList, edits);
    QFETCH(bool, stale);
    clickResultados();
    app::StaleNotice* notice = app::stale_notice(*window->resultados);
    QVERIFY(notice && !notice->is_stale());
    for (const QString& edit : edits) {
        if (edit == "Y") {
            window->ui.rbtn_y->setChecked(true);
            // ANALIZAR computes in Y but leaves the results window as it is, so the table still
            // shows X and has to be marked.
            window->ui.btn_analizar->click();
        } else {
            set_field(window->ui, field, edit);
        }
    }
    QCOMPARE(notice->is_stale(), stale);
    if (!stale)
        return;
    QCOMPARE(notice->findChild<QLabel*>()->text(), QString("Los datos del formulario cambiaron: vuelva a calcular"));

    // Asked from the notice, the table is made again from the form as it is now.
    QPointer<QMainWindow> old = window->resultados.get();
    QTest::mouseClick(notice->findChild<QPushButton*>("volver_a_calcular"), Qt::LeftButton);
    // The button clicked lives inside the window being replaced, so that window may go only after
    // the click has returned; the macro runs the event loop until it does.
    QTRY_VERIFY(!old);
    // The notice must be looked up again: the earlier pointer belonged to the window just
    // destroyed.
    QVERIFY(window->resultados && !app::stale_notice(*window->resultados)->is_stale());
    QVERIFY(!error_message(*window));
    if (edits.contains("Y"))
        QVERIFY(window->resultados->findChild<QLabel*>("direccion_resultados")->text().contains(": Y"));
}

// Chosen from the table's menu or a drawing's, the unit changes the shears shown at once
// (tonnes-force of 9.80665 kN), the column's name with them; nothing else changes, the
// results stay current and the model has an unsaved change that Ctrl+S would keep.
void ResultsWindowTest::shearsFollowTheForceUnitsChosen()
{
    // In Y the heading names the shear column, so the change of unit can be seen there as well as
    // in the table.
    window->ui.rbtn_y->setChecked(true);
    clickResultados();
    QTemporaryDir dir;
    const QString path = dir.filePath("modelo.json");
    // Starting from a saved, unmodified model, the later is_modified() can come only from the
    // choice of unit.
    QVERIFY(window->document->save_to(path) && !window->document->is_modified());
    // This reference is read through every change of unit below, so such a change must update the
    // same model rather than replace it as a new calculation does.
    const analysis::ResultsModel& model = *window->model;
    const QStringList in_kN = cells(model);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Vx(kN)"));
    QVERIFY(app::table_as_csv(model).startsWith("Nivel,Vx(kN),"));

    QAction* tf = force_units_entry(window->ui2.table_resultados->actions(), "tf, tf·m");
    QVERIFY(tf && !tf->isChecked());
    tf->trigger();
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Vx(tf)"));
    QCOMPARE(window->resultados->findChild<QLabel*>("direccion_resultados")->text(),
             QString("Dirección de análisis: Y (la columna Vx(tf) da la cortante de piso en Y)"));
    const QStringList in_tf = cells(model);
    for (int i = 0; i < in_kN.size(); ++i) {
        // Only column 1 holds forces. The expected text is derived from the kN text shown: 98.0665
        // would become "10". The levels, displacements and drifts must stay identical.
        const QString expected = i % 6 == 1 ? analysis::cell_text(in_kN[i].toDouble() / 9.80665, false) : in_kN[i];
        QCOMPARE(in_tf[i], expected);
    }
    QVERIFY(app::table_as_csv(model).startsWith("Nivel,Vx(tf),"));
    QVERIFY(!app::stale_notice(*window->resultados)->is_stale());
    QVERIFY(window->document->is_modified());
    // The file now holds tf. The unit is set back to kN below without saving, so opening the file
    // again has something to restore.
    QVERIFY(window->document->save_to(path));

    // The drawing's menu shows the same choice, and sets it back.
    auto menu = app::drawing_menu(*window->ui.MplWidget_defo);
    QAction* tf_there = force_units_entry(menu->actions(), "tf, tf·m");
    QAction* kN_there = force_units_entry(menu->actions(), "kN, kN·m");
    QVERIFY(tf_there && tf_there->isChecked() && kN_there && !kN_there->isChecked());
    kN_there->trigger();
    QCOMPARE(cells(model), in_kN);
    // The table's entry follows a choice made in the drawing's menu: both show one shared setting.
    QVERIFY(!tf->isChecked());

    // The model saved in tf opens in tf, unmodified.
    window->document->ask_unsaved = [](const QString&) { return app::UnsavedChoice::Discard; };
    // The return to kN left a change unsaved; the answer set just above discards it, so no
    // question blocks the test.
    QVERIFY(window->document->open_file(path));
    QCOMPARE(app::design_choices(window->ui).force_units(), analysis::ForceUnits(analysis::ForceUnit::tf));
    QVERIFY(!window->document->is_modified());
}

// Gives back QTest's result, which is 0 when no test failed.
int run_results_window_tests(int argc, char** argv)
{
    ResultsWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "results_window_test.moc"
