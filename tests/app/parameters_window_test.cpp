/*
 * Checks app::ParametersWindow against the form of a live MainWindow, in both directions: choices
 * of zone, soil, category and irregularities become the texts of six seismic fields, and texts
 * already in the form select the matching choices on opening. The tests also cover the warnings,
 * the verdicts taken from the model, the category and design method kept in the model file, and
 * the layout of the table built by make_table_widget. init gives each test function and data row a
 * new window with a filled form, dialog() reaches its parameters window, and choose() picks list
 * entries by the start of their text.
 */
#include "app_tests.h"
#include "form_fields.h"
#include "form_fixture.h"
#include "main_window.h"
#include "model_document.h"
#include "parameters_window.h"
#include "verification_window.h"

#include "report/parameters_section.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using analysis::Field;

const Field seismic_fields[] = {Field::Z, Field::U, Field::S, Field::Tp, Field::Tl, Field::R};

// Gives the texts as the form holds them, not parsed numbers, so a comparison also fixes the
// decimals: "1.0" and "1.00" differ.
QStringList seismic_texts(const Ui_MainWindow& ui)
{
    QStringList texts;
    for (Field f : seismic_fields)
        texts << app::field_text(ui, f);
    return texts;
}

// Selects the first entry that begins with the text, so a prefix shared by two entries needs more
// letters: "Irregularidad torsional (" leaves out "Irregularidad torsional extrema". Without a
// match QFAIL records the failure and returns from here, but the calling test goes on with the old
// selection.
void choose(QComboBox& list, const QString& starting_with)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.itemText(i).startsWith(starting_with)) {
            list.setCurrentIndex(i);
            return;
        }
    QFAIL(qPrintable("no choice " + starting_with));
}

}  // namespace

class ParametersWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensFromTheGroupsMenuAndCtrlT();
    void fillsTheFormFromTheChoices_data();
    void fillsTheFormFromTheChoices();
    void opensOnWhatTheFormHolds_data();
    void opensOnWhatTheFormHolds();
    void offersEveryIrregularityWithTheModelsVerdict();
    void warnsWhereTheTablesForbidTheFrame_data();
    void warnsWhereTheTablesForbidTheFrame();
    void longReadingsKeepTheLastRowInSight();
    void longReadingsWrapInsideTheWindow();
    void keepsTheCategoryAndTheDesignMethodWithTheModel();
    void warnsOfTheIrregularitiesTable10Forbids();

private:
    app::ParametersWindow& dialog() const { return app::parameters_window(*window); }
    std::unique_ptr<app::MainWindow> window;
};

void ParametersWindowTest::init()
{
    window = std::make_unique<app::MainWindow>();
    fill_form(window->ui);
}

void ParametersWindowTest::cleanup()
{
    window.reset();
    flush_deletes();
}

void ParametersWindowTest::opensFromTheGroupsMenuAndCtrlT()
{
    QWidget& group = *window->ui.groupBox_5;
    QCOMPARE(group.contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(group.actions().size(), 1);
    QAction* open = group.actions().front();
    QCOMPARE(open->text(), QStringLiteral("Parámetros E.030…"));
    QCOMPARE(open->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    // No other command of the window answers Ctrl+T.
    int with_ctrl_t = 0;
    // Adds 1 for an action with that shortcut. Two enabled actions sharing it would be ambiguous
    // to Qt, and the key press below would trigger neither.
    for (const QAction* a : window->actions())
        with_ctrl_t += a->shortcut() == QKeySequence(QStringLiteral("Ctrl+T"));
    QCOMPARE(with_ctrl_t, 1);

    QVERIFY(!dialog().isVisible());
    // Qt matches shortcuts against the active window, so the key press has to wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(dialog().isVisible());
    dialog().close();
    open->trigger();  // the group's menu entry
    QVERIFY(dialog().isVisible());
    QCOMPARE(dialog().windowTitle(), QStringLiteral("Parámetros E.030"));
}

// height and plan are positions in the lists, 0 being the regular entry. The last text is R = 8 ·
// Ia · Ip: torsion gives 8 × 0.75 = 6, extreme torsion 8 × 0.60 = 4.8, soft storey with torsion 8
// × 0.75 × 0.75 = 4.5, and extreme soft storey 8 × 0.50 = 4.
void ParametersWindowTest::fillsTheFormFromTheChoices_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("soil");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("plan");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("zone 4, S1, C, regular") << "Zona 4"
                                            << "S1"
                                            << "C" << 0 << 0 << QStringList{"0.45", "1.0", "1.00", "0.4", "2.5", "8"};
    QTest::newRow("zone 3, S2, B, torsional") << "Zona 3"
                                              << "S2"
                                              << "B" << 0 << 1 << QStringList{"0.35", "1.3", "1.15", "0.6", "2.0", "6"};
    QTest::newRow("zone 2, S3, A2, extreme torsion")
        << "Zona 2"
        << "S3"
        << "A2" << 0 << 2 << QStringList{"0.25", "1.5", "1.40", "1.0", "1.6", "4.8"};
    QTest::newRow("zone 1, S0, A1, soft storey and torsion")
        << "Zona 1"
        << "S0"
        << "A1" << 1 << 1 << QStringList{"0.10", "1.5", "0.80", "0.3", "3.0", "4.5"};
    QTest::newRow("extreme soft storey") << "Zona 4"
                                         << "S1"
                                         << "C" << 2 << 0 << QStringList{"0.45", "1.0", "1.00", "0.4", "2.5", "4"};
}

void ParametersWindowTest::fillsTheFormFromTheChoices()
{
    QFETCH(QString, zone);
    QFETCH(QString, soil);
    QFETCH(QString, category);
    QFETCH(int, height);
    QFETCH(int, plan);
    QFETCH(QStringList, texts);

    // A model with a file, so that its modified state shows in the title.
    QTemporaryDir dir;
    QVERIFY(window->document->save_to(dir.filePath("modelo.json")));
    QVERIFY(!window->document->is_modified());
    // Sets a known tab before the fill; the last check wants the tab holding line_Z in front
    // afterwards.
    window->ui.tabWidget->setCurrentIndex(0);
    const QString other_field = app::field_text(window->ui, Field::Fc);

    app::ParametersWindow& w = dialog();
    w.show();
    choose(*w.zone(), zone);
    choose(*w.soil(), soil);
    choose(*w.category(), category);
    w.height()->setCurrentIndex(height);
    w.plan()->setCurrentIndex(plan);
    QVERIFY(w.fill_button()->isEnabled());
    QTest::mouseClick(w.fill_button(), Qt::LeftButton);

    QCOMPARE(seismic_texts(window->ui), texts);
    QVERIFY(!w.isVisible());
    QVERIFY(window->document->is_modified());
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("modelo.json*")));
    QCOMPARE(app::field_text(window->ui, Field::Fc), other_field);
    // The filled fields come to the front.
    QCOMPARE(window->ui.tabWidget->currentWidget()->isAncestorOf(window->ui.line_Z), true);
}

void ParametersWindowTest::opensOnWhatTheFormHolds_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("chosen_category");  // before opening
    QTest::addColumn<QStringList>("shown");        // zone, soil, category, height, plan

    QTest::newRow("on the tables") << QStringList{"0.25", "1.3", "1.40", "1.0", "1.6", "4.8"} << "C"
                                   << QStringList{"Zona 2", "S3", "B", "Regular", "Irregularidad torsional extrema"};
    // U = 1.5 belongs to both A1 and A2, so the number cannot settle the category: A1 stays if it
    // was chosen, while starting from C the result is A2.
    QTest::newRow("U of A keeps A1") << QStringList{"0.10", "1.5", "1.00", "0.4", "2.5", "6"} << "A1"
                                     << QStringList{"Zona 1", "S1", "A1", "Regular", "Irregularidad torsional ("};
    QTest::newRow("R of both factors") << QStringList{"0.45", "1.0", "1.00", "0.4", "2.5", "3.6"} << "C"
                                       << QStringList{"Zona 4", "S1", "C", "Piso blando",
                                                      "Irregularidad torsional extrema"};
    QTest::newRow("U of A from C is A2") << QStringList{"0.10", "1.5", "1.00", "0.4", "2.5", "8"} << "C"
                                         << QStringList{"Zona 1", "S1", "A2", "Regular", "Regular"};
    // Off the tables or no number: the lists stay as they were.
    QTest::newRow("off the tables") << QStringList{"0.40", "1.2", "1.05", "0.6", "2.5", "7"} << "B"
                                    << QStringList{"Zona 4", "S1", "B", "Regular", "Regular"};
    QTest::newRow("not numbers") << QStringList{"", "x", "1.05", "0,6", "2.0", ""} << "A2"
                                 << QStringList{"Zona 4", "S1", "A2", "Regular", "Regular"};
}

void ParametersWindowTest::opensOnWhatTheFormHolds()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, chosen_category);
    QFETCH(QStringList, shown);

    for (int i = 0; i < texts.size(); ++i)
        app::set_field_text(window->ui, seismic_fields[i], texts[i]);
    app::ParametersWindow& w = dialog();
    // Puts the lists in a known state before opening, since a value that matches nothing leaves
    // its list untouched; the rows "off the tables" and "not numbers" expect exactly these choices
    // back.
    choose(*w.zone(), "Zona 4");
    choose(*w.soil(), "S1");
    choose(*w.category(), chosen_category);
    choose(*w.height(), "Regular");
    choose(*w.plan(), "Regular");
    window->ui.groupBox_5->actions().front()->trigger();

    QVERIFY(w.isVisible());
    QVERIFY2(w.zone()->currentText().startsWith(shown[0]), qPrintable(w.zone()->currentText()));
    QVERIFY2(w.soil()->currentText().startsWith(shown[1]), qPrintable(w.soil()->currentText()));
    QVERIFY2(w.category()->currentText().startsWith(shown[2]), qPrintable(w.category()->currentText()));
    QVERIFY2(w.height()->currentText().startsWith(shown[3]), qPrintable(w.height()->currentText()));
    QVERIFY2(w.plan()->currentText().startsWith(shown[4]), qPrintable(w.plan()->currentText()));
    QCOMPARE(seismic_texts(window->ui), texts);  // opening writes nothing
}

// Tables 8 and 9 whole; beside the four the model verifies, its own verdict
// once asked, gone again when the form changes.
void ParametersWindowTest::offersEveryIrregularityWithTheModelsVerdict()
{
    app::ParametersWindow& w = dialog();
    // The counts include the regular entry at position 0, which leaves eight irregularities in
    // height and five in plan.
    QCOMPARE(w.height()->count(), 9);
    QCOMPARE(w.plan()->count(), 6);
    choose(*w.height(), "Irregularidad de masa o peso (Ia = 0.90)");
    choose(*w.plan(), "Discontinuidad del diafragma (Ip = 0.85)");
    // The two spaces are part of the check: they show that the number ends after 6.12, whatever
    // text follows.
    QCOMPARE(w.findChild<QLabel*>("valor_R")->text().left(6), QString("6.12  "));  // 8 × 0.90 × 0.85
    // The note says where the 8 comes from.
    bool told = false;
    for (const QLabel* label : w.findChildren<QLabel*>())
        told = told || label->text().startsWith("R = R0·Ia·Ip, con R0 = 8 de pórticos de concreto armado (Tabla 7).");
    QVERIFY(told);

    // The OpenSees run G1b: an extreme soft storey along both directions, opened over the typed form.
    window->document->ask_unsaved = [](const QString&) { return app::UnsavedChoice::Discard; };
    QVERIFY(window->document->open_file(TERVANE_TEST_DATA_DIR "/G1b.json"));
    QTest::mouseClick(w.check_button(), Qt::LeftButton);
    QVERIFY(!error_message(*window));
    // The regular entry and the weak storey carry no verdict even after the check, so their texts
    // must stay bare.
    const QStringList expected_height = {
        "Regular en altura (Ia = 1.00)", "Piso blando (Ia = 0.75)  —  el modelo: la tiene en X e Y",
        "Irregularidad extrema de rigidez (Ia = 0.50)  —  el modelo: la tiene en X e Y",
        "Piso débil (resistencia) (Ia = 0.75)"};
    for (int i = 0; i < expected_height.size(); ++i)
        QCOMPARE(w.height()->itemText(i), expected_height[i]);
    QVERIFY2(w.plan()->itemText(1).startsWith("Irregularidad torsional (Ip = 0.75)  —  el modelo: "),
             qPrintable(w.plan()->itemText(1)));
    QCOMPARE(w.plan()->itemText(3), QString("Esquinas entrantes (Ip = 0.90)"));
    QVERIFY2(w.height()->itemText(5).startsWith("Irregularidad de masa o peso (Ia = 0.90)  —  el modelo: "),
             qPrintable(w.height()->itemText(5)));

    set_field(window->ui, Field::R, "4");
    QCOMPARE(w.height()->itemText(1), QString("Piso blando (Ia = 0.75)"));
}

// There are two kinds of warning: with note 1 of Table 5, A1 in zones 4 and 3 also disables the
// fill button, while the Table 6 warnings leave it enabled. A2 warns in zone 4 but not in zone 1.
void ParametersWindowTest::warnsWhereTheTablesForbidTheFrame_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("warning");  // its start; empty for none
    QTest::addColumn<bool>("fillable");

    QTest::newRow("A1 in zone 4") << "Zona 4"
                                  << "A1"
                                  << "Tabla 5, nota 1: una edificación A1 nueva en la zona 4" << false;
    QTest::newRow("A1 in zone 3") << "Zona 3"
                                  << "A1"
                                  << "Tabla 5, nota 1:" << false;
    QTest::newRow("A1 in zone 2") << "Zona 2"
                                  << "A1"
                                  << "Tabla 6: en la zona 2, una edificación de categoría A1" << true;
    QTest::newRow("A2 in zone 4") << "Zona 4"
                                  << "A2"
                                  << "Tabla 6: en la zona 4, una edificación de categoría A2" << true;
    QTest::newRow("A1 in zone 1") << "Zona 1"
                                  << "A1"
                                  << "Tabla 6: en la zona 1, una edificación de categoría A1" << true;
    QTest::newRow("A2 in zone 1") << "Zona 1"
                                  << "A2"
                                  << "" << true;
    QTest::newRow("B in zone 4") << "Zona 4"
                                 << "B"
                                 << "" << true;
}

void ParametersWindowTest::warnsWhereTheTablesForbidTheFrame()
{
    QFETCH(QString, zone);
    QFETCH(QString, category);
    QFETCH(QString, warning);
    QFETCH(bool, fillable);

    app::ParametersWindow& w = dialog();
    w.show();
    choose(*w.zone(), zone);
    choose(*w.category(), category);
    const QString shown = w.warning_label()->text();
    // startsWith is true for an empty prefix, so a row without a warning tests for emptiness
    // instead; otherwise an unexpected warning would pass.
    QVERIFY2(warning.isEmpty() ? shown.isEmpty() : shown.startsWith(warning), qPrintable(shown));
    QCOMPARE(w.fill_button()->isEnabled(), fillable);
}

// The verification window's "Parámetros" table, narrower than its readings: it scrolls
// sideways, and its scroll bar takes room of its own rather than the last row's.
void ParametersWindowTest::longReadingsKeepTheLastRowInSight()
{
    analysis::SeismicInputs s;
    s.Z = 0.40, s.U = 1.5, s.S = 1.25, s.Tp = 0.5, s.Tl = 2.2, s.R = 9;
    const report::ReportTable t = report::parameters_section(s, analysis::Regularity{}).tables.front();
    QWidget page;
    QTableWidget* table = app::make_table_widget(t, &page);
    // The height of the header, the rows and the frame at top and bottom, without a scroll bar. It
    // is measured before the table is narrowed and compared with both states below.
    const int rows_height =
        table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() + 2 * table->frameWidth();
    page.resize(400, 600);
    table->resize(380, table->height());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QScrollBar* bar = table->horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(table->height(), rows_height + bar->sizeHint().height());

    // Lifts any maximum width, as resize would be clamped to it. The new width is the columns plus
    // both frame edges, just enough for the scroll range to fall to 0.
    table->setMaximumWidth(QWIDGETSIZE_MAX);
    table->resize(table->horizontalHeader()->length() + 2 * table->frameWidth(), table->height());
    // The range is recomputed on events, hence the wait; the room taken for the bar must then be
    // given back.
    QTRY_COMPARE(bar->maximum(), 0);
    QCOMPARE(table->height(), rows_height);
}

// The same table: the long reading of R wraps in its cell instead of stretching the table
// (in the window, past its width with the reading's header centred out of sight).
void ParametersWindowTest::longReadingsWrapInsideTheWindow()
{
    analysis::SeismicInputs s;
    s.Z = 0.40, s.U = 1.5, s.S = 1.25, s.Tp = 0.5, s.Tl = 2.2, s.R = 9;
    const report::ReportTable t = report::parameters_section(s, analysis::Regularity{}).tables.front();
    QWidget page;
    QTableWidget* table = app::make_table_widget(t, &page);
    // Each caption must be narrower than its column, so limiting the widths has not cut a header.
    for (int c = 0; c < table->columnCount(); ++c)
        QVERIFY(table->fontMetrics().horizontalAdvance(t.columns[c]) < table->columnWidth(c));
    int r_row = -1;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->text().startsWith("R,"))
            r_row = r;
    QVERIFY(r_row > 0);
    const QString reading = table->item(r_row, 3)->text();
    // Makes sure the case is real: on one line the reading is wider than its column, so it has to
    // wrap to be seen whole.
    QVERIFY2(table->fontMetrics().horizontalAdvance(reading) > table->columnWidth(3), qPrintable(reading));
    int single = table->rowHeight(0);
    for (int r = 0; r < table->rowCount(); ++r)
        single = std::min(single, table->rowHeight(r));
    // The lowest row stands for one line of text. A second line adds about one font height, and
    // half of that is asked for, to leave room for padding. With a font height of 16 and a lowest
    // row of 24, the row of R must be over 32; two lines would take about 40.
    QVERIFY(table->rowHeight(r_row) > single + table->fontMetrics().height() / 2);
}

int run_parameters_window_tests(int argc, char** argv)
{
    ParametersWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "parameters_window_test.moc"

// The category and the design method go into the model with the form's values, are saved with it,
// and come back when it is opened; choosing them is a change of the model.
void ParametersWindowTest::keepsTheCategoryAndTheDesignMethodWithTheModel()
{
    app::ParametersWindow& w = dialog();
    w.show();
    choose(*w.zone(), "Zona 2");
    choose(*w.category(), "A1");
    choose(*w.design_method(), "Método estático");
    w.fill_form();
    const app::FormFields fields(window->ui);
    QCOMPARE(fields.category(), std::optional<analysis::UseCategory>(analysis::UseCategory::A1));
    QCOMPARE(fields.design_method(), analysis::DesignMethod::Static);
    QCOMPARE(app::field_text(window->ui, Field::U), QStringLiteral("1.5"));

    QTemporaryDir dir;
    const QString path = dir.filePath("modelo.json");
    auto* document = window->findChild<app::ModelDocument*>();
    QVERIFY(document->save_to(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Looks at the bytes of the file, so the key names, the values and the space after the colon
    // are all fixed here.
    QVERIFY(saved.contains("\"category\": \"A1\""));
    QVERIFY(saved.contains("\"design_method\": \"static\""));

    // A second window that the test does not fill in, so the category and method read from it come
    // from the file.
    app::MainWindow other;
    auto* reopened = other.findChild<app::ModelDocument*>();
    QVERIFY(reopened->open_file(path));
    const app::FormFields read(other.ui);
    QCOMPARE(read.category(), std::optional<analysis::UseCategory>(analysis::UseCategory::A1));
    QCOMPARE(read.design_method(), analysis::DesignMethod::Static);
    QVERIFY(!reopened->is_modified());
    // Back to the category of U and the modal analysis: an unsaved change.
    app::parameters_window(other).take_form_values();
    choose(*app::parameters_window(other).design_method(), "Análisis modal");
    app::parameters_window(other).fill_form();
    // read was built before this change and is asked again: the test counts on FormFields looking
    // at the form at the time of the call, not holding a copy from its construction.
    QCOMPARE(read.design_method(), analysis::DesignMethod::Modal);
    QVERIFY(reopened->is_modified());
}

// Follows the label through two choices in the same dialog: with B in zone 4 the extreme torsional
// entry brings up the Table 10 warning, and plain torsion clears it again. The label is read
// without filling the form, so it has to follow the lists themselves.
void ParametersWindowTest::warnsOfTheIrregularitiesTable10Forbids()
{
    app::ParametersWindow& w = dialog();
    w.show();
    choose(*w.zone(), "Zona 4");
    choose(*w.category(), "B");
    choose(*w.plan(), "Irregularidad torsional extrema");
    QVERIFY2(w.warning_label()->text().startsWith(
                 "Tabla 10: la categoría B en la zona 4 no admite irregularidades extremas"),
             qPrintable(w.warning_label()->text()));
    choose(*w.plan(), "Irregularidad torsional (");
    QCOMPARE(w.warning_label()->text(), QString());
}
