/*
 * Compares what the member forces window draws, lists, copies and exports with design forces
 * computed separately from a model file. The reference result is computed once and shared, while
 * the main window, its filled form and the forces window are made anew for each test and each data
 * row. Members are matched by index: shown_members turns a table row, which is also a place in the
 * drawing, into an index of the reference arrays. The form filled in init must therefore describe
 * the same frame as B.json, with its members in the same order.
 */
#include "app_tests.h"
#include "design_choices.h"
#include "elevation_widget.h"
#include "form_fields.h"
#include "form_fixture.h"
#include "main_window.h"
#include "member_forces_model.h"
#include "member_forces_window.h"
#include "report_commands.h"
#include "stale_notice.h"

#include "analysis/forces/design_forces.h"
#include "analysis/files/model_file.h"
#include "analysis/files/read_inputs.h"
#include "analysis/check/seismic_check.h"
#include "engine/engine.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

using analysis::MemberKind;

/// The usual frame as the OpenSees run B holds it: its check and design forces in an engine of their own.
struct Reference {
    fe::Engine engine;
    analysis::ModelInputs in;
    analysis::DesignForces d;
    Reference()
    {
        // The steps feed one another: the file's form gives the inputs, the check runs on both,
        // and the design forces take the check's result and the same engine. The check therefore
        // has to come before the design forces.
        const auto form = analysis::read_model_file(TERVANE_TEST_DATA_DIR "/B.json");
        in = analysis::read_model_inputs(form);
        const analysis::SeismicCheck r =
            analysis::run_seismic_check(engine, in, form, analysis::CheckedDirections::Both);
        d = analysis::run_design_forces(engine, in, r);
    }
};

const Reference& reference()
{
    // The analysis runs at the first call, and later callers share that result read-only.
    static const Reference ref;
    return ref;
}

// The tolerance is relative for large values and absolute below 1: 2.5e-4 for b = 250, but 1e-6
// for b = 0.2, so an expected zero still works. With NaN the comparison is false, so a missing
// label fails.
bool near(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b)); }

int index_of(const QComboBox& list, const QString& text)
{
    const int i = list.findText(text);
    // The -1 goes on to the caller, where setCurrentIndex takes it as no choice at all. The
    // warning names the missing entry, which the comparison that fails later would not.
    if (i < 0)
        qWarning("no entry %s", qPrintable(text));
    return i;
}

/// The label of `m` at `fraction` (an envelope's: on `lower`), or NaN.
double label_at(const plot::ElevationMember& m, double fraction, bool lower = false)
{
    // Fractions are compared exactly, which suits the ends 0.0 and 1.0. A label inside the span
    // has to be looked for in another way, as ctrlFDrawsTheEnvelopeOfTheFirstLine does.
    for (const plot::ElevationLabel& l : m.labels)
        if (l.fraction == fraction && l.lower == lower)
            return l.value;
    return std::nan("");
}

}  // namespace

class MemberForcesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ctrlFDrawsTheEnvelopeOfTheFirstLine();
    void chosenLineQuantityAndCase_data();
    void chosenLineQuantityAndCase();
    void selectionFollowsEitherSide();
    void everyMemberInEveryCaseCopiedAndExported();
    void figuresInTheUnitChosen_data();
    void figuresInTheUnitChosen();
    void resultsTableMenuAndHelpOfferIt();
    void reportDialogAsksForTheAnnex();

private:
    // newtons is the force in N of one unit, 1000 for kN. Moments are divided by the same number,
    // as the metre in them does not change.
    void check_figures_in(const app::MemberForcesWindow& w, analysis::ForceUnits units, double newtons);

    app::MemberForcesWindow& open()
    {
        window->activateWindow();
        // A shortcut works only in the active window, so the key is sent once the window is known
        // to be active.
        if (QTest::qWaitForWindowActive(window.get()))
            QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
        app::MemberForcesWindow* w = app::report_commands(*window).member_forces_window();
        // The function returns a reference and so has nothing to give back without a window.
        // qFatal ends the whole run, not just the present test.
        if (!w)
            qFatal("Ctrl+F opened no window");
        return *w;
    }

    std::unique_ptr<app::MainWindow> window;
    // One directory serves all the tests of the run, so a later export to "fuerzas.csv" has to
    // replace the file an earlier one left.
    QTemporaryDir dir;
};

void MemberForcesWindowTest::init()
{
    window = std::make_unique<app::MainWindow>();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    fill_form(window->ui, Grid{3, 3, 3});
}

void MemberForcesWindowTest::cleanup()
{
    // discard_messages takes the window, so it has to run before reset destroys it; flush_deletes
    // comes last, once the window is gone.
    discard_messages(*window);
    window.reset();
    flush_deletes();
}

void MemberForcesWindowTest::ctrlFDrawsTheEnvelopeOfTheFirstLine()
{
    app::MemberForcesWindow& w = open();
    // Without a parent it is a window in its own right, neither kept above the main window nor
    // deleted as its child.
    QVERIFY(w.isVisible() && !w.parent());
    QCOMPARE(w.windowTitle(), QString("Fuerzas en elementos"));
    // Three bays each way give four lines along X, 1 to 4, and then four along Y, A to D, so "Eje
    // D (Y)" is entry 7.
    QCOMPARE(w.line_list()->count(), 8);
    QCOMPARE(w.line_list()->itemText(0), QString("Eje 1 (X)"));
    QCOMPARE(w.line_list()->itemText(7), QString("Eje D (Y)"));
    QCOMPARE(w.case_list()->currentText(), QString("Envolvente de las combinaciones"));
    QVERIFY(w.elevation()->view().legend.contains("tracción abajo"));

    // Line 1: its 12 columns and 9 beams along X, drawing and table alike.
    const Reference& ref = reference();
    // The entries are indexes into the frame's members, in the order of the table rows. The same r
    // therefore picks the row, the drawn member and, through shown[r], the reference values.
    const std::vector<std::size_t>& shown = w.shown_members();
    QCOMPARE(shown.size(), std::size_t(21));
    QCOMPARE(w.members_table()->rowCount(), 21);
    QCOMPARE(w.elevation()->view().members.size(), shown.size());
    int beams = 0;
    for (std::size_t r = 0; r < shown.size(); ++r) {
        const analysis::FrameMember& m = ref.d.members[shown[r]];
        QCOMPARE(m.grid[1], 0);
        QVERIFY(m.kind != MemberKind::BeamY);
        QCOMPARE(w.members_table()->item(int(r), 0)->text(), QString::number(m.tag));
        if (m.kind != MemberKind::BeamX)
            continue;
        ++beams;
        // The beam's supports carry the envelope's least moment, its span the largest of L/4 .. 3L/4.
        const analysis::StationValues& lo = ref.d.envelope.min[shown[r]].stations;
        // Stations 0 to 4 hold the moment at 0, L/4, L/2, 3L/4 and L, and 5 to 9 the shear at the
        // same places. The values are in N and m, hence the division by 1000 for kN.
        const analysis::StationValues& hi = ref.d.envelope.max[shown[r]].stations;
        const plot::ElevationMember& drawn = w.elevation()->view().members[r];
        QVERIFY(near(label_at(drawn, 0.0, true), lo[0] / 1000));
        QVERIFY(near(label_at(drawn, 1.0, true), lo[4] / 1000));
        const double span = std::max({hi[1], hi[2], hi[3]});
        bool found = false;
        // Any of the three inner stations may hold the largest moment, so the label is looked for
        // by its value, anywhere strictly between the ends.
        for (const plot::ElevationLabel& l : drawn.labels)
            found = found || (l.fraction > 0 && l.fraction < 1 && near(l.value, span / 1000));
        QVERIFY(found);
        QCOMPARE(w.members_table()->item(int(r), 5)->text(), QString::number(span / 1000, 'f', 2));
    }
    QCOMPARE(beams, 9);
}

void MemberForcesWindowTest::chosenLineQuantityAndCase_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("quantity");  // the list's order: moment, shear, axial
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("across");  // the grid index the line holds fixed: 1 for y (along X), 0 for x
    QTest::addColumn<int>("line_index");
    // line_index counts from 0 within its own direction: "Eje 2" is 1 among the lines along X, and
    // "Eje D" is 3 among those along Y.
    QTest::newRow("moment, CM, along X") << "Eje 2 (X)" << 0 << "CM (carga muerta)" << 1 << 1;
    QTest::newRow("shear, CV, along Y") << "Eje B (Y)" << 1 << "CV (carga viva)" << 0 << 1;
    QTest::newRow("axial, U1, along Y") << "Eje D (Y)" << 2 << "U1 = 1.4 CM + 1.7 CV" << 0 << 3;
    QTest::newRow("moment, CS_Y, along Y") << "Eje A (Y)" << 0 << "CS_Y (sismo de diseño)" << 0 << 0;
}

void MemberForcesWindowTest::chosenLineQuantityAndCase()
{
    QFETCH(QString, line);
    QFETCH(int, quantity);
    QFETCH(QString, chosen);
    QFETCH(int, across);
    QFETCH(int, line_index);
    app::MemberForcesWindow& w = open();
    w.line_list()->setCurrentIndex(index_of(*w.line_list(), line));
    w.quantity_list()->setCurrentIndex(quantity);
    w.case_list()->setCurrentIndex(index_of(*w.case_list(), chosen));
    QVERIFY(w.elevation()->view().title.contains(line));

    const Reference& ref = reference();
    const bool along_x = across == 1;
    // The dead load is the starting value and stays when no prefix below matches, which is the
    // case for the "CM" row. U1 is the first combination, and directions[1] is Y.
    analysis::CaseResponse values = ref.d.CM;
    if (chosen.startsWith("CV"))
        values = ref.d.CV;
    else if (chosen.startsWith("U1"))
        values = ref.d.combination(ref.d.combinations.front());
    else if (chosen.startsWith("CS_Y"))
        values = ref.d.directions[1].CS;
    const std::vector<std::size_t>& shown = w.shown_members();
    QVERIFY(!shown.empty());
    for (std::size_t r = 0; r < shown.size(); ++r) {
        const analysis::FrameMember& m = ref.d.members[shown[r]];
        QCOMPARE(m.grid[std::size_t(across)], line_index);
        const analysis::MemberResponse& v = values[shown[r]];
        const plot::ElevationMember& drawn = w.elevation()->view().members[r];
        const bool column = m.kind == MemberKind::Column;
        QCOMPARE(drawn.column, column);
        // The ends as the convention reads them from the localForce components.
        double at_i = 0, at_j = 0;
        // end holds six components at end i and the same six at end j: N, Vy, Vz, T, My, Mz.
        // Component k at i is thus k + 6 at j.
        if (quantity == 2) {
            if (!column) {
                // In the axial view the beams are drawn without figures, so there is nothing more
                // to compare for them.
                QVERIFY(drawn.labels.empty());
                continue;
            }
            // The components are the forces acting on the member's ends, so a tension of 100 kN is
            // -100 at i and +100 at j. Turning the sign at i gives 100 at both ends.
            at_i = -v.end[0], at_j = v.end[6];
        } else if (!column) {
            // Beams are read from the stations and not from the ends. The chosen quantity's five
            // start at 0 for the moment or 5 for the shear, and the far end is 4 further on.
            const std::size_t first = quantity == 0 ? 0 : 5;
            at_i = v.stations[first], at_j = v.stations[first + 4];
        } else if (quantity == 0) {
            const std::size_t k = along_x ? 4 : 5;  // My in the X-Z plane, Mz in the Y-Z plane
            at_i = -v.end[k], at_j = v.end[k + 6];
        } else {
            // The two planes need opposite signs. With no load along the column, equilibrium gives
            // My_i + My_j = L * Vz_j but Mz_i + Mz_j = -L * Vy_j, and the shears at the two ends
            // are equal and opposite.
            at_i = along_x ? -v.end[2] : v.end[1];
            at_j = along_x ? v.end[8] : -v.end[7];
            // V = dM/dx of the moment drawn, a column carrying no load along it.
            const std::size_t k = along_x ? 4 : 5;
            // The drawn moment runs from -M_i to M_j, so its slope is (M_j + M_i) / L: 30 at i and
            // 50 at j over a length of 4 give a shear of 20.
            QVERIFY(near(at_i, (v.end[k + 6] + v.end[k]) / m.length));
        }
        QVERIFY2(near(label_at(drawn, 0.0), at_i / 1000), qPrintable(QString("member %1").arg(m.tag)));
        QVERIFY2(near(label_at(drawn, 1.0), at_j / 1000), qPrintable(QString("member %1").arg(m.tag)));
        QCOMPARE(w.members_table()->item(int(r), 4)->text(), QString::number(at_i / 1000, 'f', 2));
    }
}

void MemberForcesWindowTest::selectionFollowsEitherSide()
{
    app::MemberForcesWindow& w = open();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTableWidget& table = *w.members_table();
    // A click on the middle of the fourth member selects its row.
    const plot::ElevationMember& m = w.elevation()->view().members[3];
    // The point is worked out from the member's own ends through to_pixels, so it lies on the
    // member whatever the scale of the drawing.
    const QPointF a = w.elevation()->to_pixels(m.i.x(), m.i.y()), b = w.elevation()->to_pixels(m.j.x(), m.j.y());
    QTest::mouseClick(w.elevation(), Qt::LeftButton, Qt::NoModifier, ((a + b) / 2).toPoint());
    QCOMPARE(table.selectedItems().value(0)->row(), 3);
    QCOMPARE(w.elevation()->view().selected, 3);
    // A row chosen in the table draws its member apart.
    table.selectRow(15);
    QCOMPARE(w.elevation()->view().selected, 15);
    // Far from every member, a click changes nothing.
    QTest::mouseClick(w.elevation(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(w.elevation()->view().selected, 15);
    // Another line starts with nothing selected.
    w.line_list()->setCurrentIndex(5);
    QCOMPARE(w.elevation()->view().selected, -1);
    QVERIFY(table.selectedItems().isEmpty());
}

void MemberForcesWindowTest::everyMemberInEveryCaseCopiedAndExported()
{
    app::MemberForcesWindow& w = open();
    const QString path = dir.filePath("fuerzas.csv");
    // The chooser stands in for the file dialog, which would wait for a user. It holds path by
    // reference, so the export may only be called while this function runs.
    w.set_path_chooser([&path](QWidget*) { return path; });
    w.export_all();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file opens with the three-byte UTF-8 mark, which tells spreadsheet programs the
    // encoding. It is cut off below, or the first header cell would not equal "Elemento".
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split('\n', Qt::SkipEmptyParts);

    // CM, CV, static +/-, CS per direction, U1, U2..U5 per direction, the envelope's two bounds.
    const Reference& ref = reference();
    // This makes 2 + 6 + 9 + 2 = 19 rows for each member.
    const std::size_t cases = 2 + 3 * 2 + 9 + 2;
    QCOMPARE(std::size_t(lines.size()), 1 + ref.d.members.size() * cases);
    const QStringList header = lines[0].split(',');
    QCOMPARE(header.mid(0, 6), QStringList({"Elemento", "Tipo", "Piso", "Ejes", "Caso", "N_i (kN)"}));
    // Five naming columns come first, then the 12 end components and the 10 station values, 27 in
    // all.
    QCOMPARE(header.size(), 5 + 12 + 10);

    // A beam along X in U1: its row in the order members x cases, named and valued.
    std::size_t beam = 0;
    // The frame must have a beam along X, as nothing else ends the loop.
    while (ref.d.members[beam].kind != MemberKind::BeamX)
        ++beam;
    const analysis::FrameMember& m = ref.d.members[beam];
    const QStringList row = lines[int(1 + beam * cases + 8)].split(',');
    QCOMPARE(row[0], QString::number(m.tag));
    QCOMPARE(row[1], QString("Viga X"));
    QCOMPARE(row[2], QString::number(m.storey));
    QCOMPARE(row[3], QString("1 (A–B)"));
    QCOMPARE(row[4], QString("U1"));
    const analysis::MemberResponse u1 = ref.d.combination(ref.d.combinations.front())[beam];
    QCOMPARE(row[5 + 5], QString::number(u1.end[5] / 1000, 'f', 3));
    QCOMPARE(row[5 + 12 + 2], QString::number(u1.stations[2] / 1000, 'f', 3));
    // A column has no stations; the envelope's least comes last for each member.
    const QStringList column = lines[int(cases)].split(',');
    QCOMPARE(column[1], QString("Columna"));
    QCOMPARE(column[3], QString("A-1"));
    QCOMPARE(column[4], QString("envolvente mín."));
    QCOMPARE(column[5], QString::number(ref.d.envelope.min[0].end[0] / 1000, 'f', 3));
    QVERIFY(column[5 + 12].isEmpty());

    w.copy_all();
    const QStringList copied = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(copied.size(), lines.size());
    // The copy is the same table with tabs between the cells. Swapping every comma is a fair
    // comparison only because no cell of this row contains one.
    QCOMPARE(copied[int(1 + beam * cases + 8)], QString(lines[int(1 + beam * cases + 8)]).replace(',', '\t'));
}

void MemberForcesWindowTest::figuresInTheUnitChosen_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("newtons");  // in one unit
    QTest::addColumn<int>("other");       // chosen while the window is open
    QTest::newRow("kN") << int(analysis::ForceUnit::kN) << 1000.0 << int(analysis::ForceUnit::tf);
    // The factor is written out here and not asked of ForceUnits, so the first check does not rest
    // on the conversion it is testing. One tf is 1000 kg times 9.80665 m/s². The two rows swap
    // their units, so each unit is once the first and once the one changed to.
    QTest::newRow("tf") << int(analysis::ForceUnit::tf) << 9806.65 << int(analysis::ForceUnit::kN);
}

// The unit chosen before the window opens names every column and the legend, and every figure of
// the drawing, the table, the copy and the CSV is the force in N over the newtons of one unit;
// chosen from the window's own menu, the window follows at once and keeps its member selected.
void MemberForcesWindowTest::figuresInTheUnitChosen()
{
    QFETCH(int, unit);
    QFETCH(double, newtons);
    QFETCH(int, other);
    const analysis::ForceUnits units{analysis::ForceUnit(unit)}, then{analysis::ForceUnit(other)};
    app::design_choices(window->ui).set_force_units(units);
    app::MemberForcesWindow& w = open();
    check_figures_in(w, units, newtons);
    // A failed QCOMPARE in a helper returns from the helper alone, so the caller has to ask
    // whether to go on.
    if (QTest::currentTestFailed())
        return;

    const QString path = dir.filePath("fuerzas.csv");
    w.set_path_chooser([&path](QWidget*) { return path; });
    w.export_all();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString F = units.force_label();
    QVERIFY(QString::fromUtf8(file.readAll()).contains(",Caso,N_i (" + F + "),Vy_i (" + F + "),"));

    w.members_table()->selectRow(3);
    const QString entry = QString("%1, %2").arg(then.force_label(), then.moment_label());
    // The entry has to be offered on the drawing as well as on the table; only the table's is then
    // triggered.
    QVERIFY(force_units_entry(w.elevation()->actions(), entry));
    QAction* choose = force_units_entry(w.members_table()->actions(), entry);
    QVERIFY(choose);
    choose->trigger();
    QCOMPARE(app::design_choices(window->ui).force_units(), then);
    QCOMPARE(w.elevation()->view().selected, 3);
    QCOMPARE(w.members_table()->selectedItems().value(0)->row(), 3);
    QVERIFY(!app::stale_notice(w)->is_stale());
    check_figures_in(w, then, then.newtons_per_unit());

    // The unit is no part of what was computed: a field edited and put back leaves the forces current.
    const QString fc = app::field_text(window->ui, analysis::Field::Fc);
    set_field(window->ui, analysis::Field::Fc, "280");
    QVERIFY(app::stale_notice(w)->is_stale());
    set_field(window->ui, analysis::Field::Fc, fc);
    QVERIFY(!app::stale_notice(w)->is_stale());
}

void MemberForcesWindowTest::check_figures_in(const app::MemberForcesWindow& w, analysis::ForceUnits units,
                                              double newtons)
{
    // Expects the window on the choices it opens with: the first line, the moment and the
    // envelope.
    const QString F = units.force_label(), M = units.moment_label();
    QCOMPARE(w.force_units(), units);
    QCOMPARE(w.members_table()->horizontalHeaderItem(4)->text(), "Inicio (" + M + ")");
    QVERIFY2(w.elevation()->view().legend.startsWith("M en " + M + ","), qPrintable(w.elevation()->view().legend));

    // The first beam of line 1 in the envelope: its support's least moment drawn and listed, its span's largest.
    const Reference& ref = reference();
    std::size_t r = 0;
    while (ref.d.members[w.shown_members()[r]].kind != MemberKind::BeamX)
        ++r;
    // r is the place in the table and the drawing, beam the index in the reference arrays. They
    // differ because a line shows only some of the frame's members.
    const std::size_t beam = w.shown_members()[r];
    const analysis::StationValues& lo = ref.d.envelope.min[beam].stations;
    const analysis::StationValues& hi = ref.d.envelope.max[beam].stations;
    QVERIFY(near(label_at(w.elevation()->view().members[r], 0.0, true), lo[0] / newtons));
    // In the envelope the cell holds two figures parted by " / ", the least one last, so only its
    // end is compared.
    QVERIFY(w.members_table()->item(int(r), 4)->text().endsWith(" / " + QString::number(lo[0] / newtons, 'f', 2)));
    QCOMPARE(w.members_table()->item(int(r), 5)->text(),
             QString::number(std::max({hi[1], hi[2], hi[3]}) / newtons, 'f', 2));

    // Every member in every case, as copied: a beam's row in U1 and a column's least envelope.
    const QStringList lines = app::model_as_text(w.all_members()).split('\n', Qt::SkipEmptyParts);
    const QStringList header = lines[0].split('\t');
    QCOMPARE(header.mid(5, 6), QStringList({"N_i (" + F + ")", "Vy_i (" + F + ")", "Vz_i (" + F + ")",
                                            "T_i (" + M + ")", "My_i (" + M + ")", "Mz_i (" + M + ")"}));
    // The station moments start at column 17 and, being five, are followed by the shears at column
    // 22.
    QCOMPARE(header[5 + 12], "M(0) (" + M + ")");
    QCOMPARE(header[5 + 12 + 5], "V(0) (" + F + ")");
    const std::size_t cases = 2 + 3 * 2 + 9 + 2;
    const QStringList row = lines[int(1 + beam * cases + 8)].split('\t');
    QCOMPARE(row[4], QString("U1"));
    const analysis::MemberResponse u1 = ref.d.combination(ref.d.combinations.front())[beam];
    QCOMPARE(row[5 + 5], QString::number(u1.end[5] / newtons, 'f', 3));
    QCOMPARE(row[5 + 12 + 2], QString::number(u1.stations[2] / newtons, 'f', 3));
    QCOMPARE(row[5 + 12 + 5], QString::number(u1.stations[5] / newtons, 'f', 3));
    QCOMPARE(lines[int(cases)].split('\t')[5], QString::number(ref.d.envelope.min[0].end[0] / newtons, 'f', 3));

    // A force diagram names its unit too.
    auto* quantities = w.quantity_list();
    quantities->setCurrentIndex(1);
    QCOMPARE(w.members_table()->horizontalHeaderItem(4)->text(), "Inicio (" + F + ")");
    QVERIFY(w.elevation()->view().legend.startsWith("V en " + F + ","));
    // Goes back to the moment, because the checks at the top of this helper expect it when
    // figuresInTheUnitChosen calls it a second time.
    quantities->setCurrentIndex(0);
}

void MemberForcesWindowTest::resultsTableMenuAndHelpOfferIt()
{
    QTest::mouseClick(window->ui.btn_resultados, Qt::LeftButton);
    QVERIFY(window->resultados);
    QAction* entry = nullptr;
    for (QAction* a : window->ui2.table_resultados->actions())
        if (a->text() == "Fuerzas en elementos…")
            entry = a;
    QVERIFY(entry);
    entry->trigger();
    QVERIFY(app::report_commands(*window).member_forces_window());
    QStringList shortcuts;
    // The shortcut is looked for among the main window's own actions, so that Ctrl+F works from
    // the form and not only from the results table's menu.
    for (const QAction* a : window->actions())
        shortcuts << a->shortcut().toString();
    QVERIFY(shortcuts.contains("Ctrl+F"));
    // A model opened anew takes the window away with the others.
    app::report_commands(*window).close_verification();
    QVERIFY(!app::report_commands(*window).member_forces_window());
}

void MemberForcesWindowTest::reportDialogAsksForTheAnnex()
{
    const QString path = dir.filePath("informe.pdf");
    bool offered = false;
    // export_report does not return while its dialog is open, so the answer is queued beforehand
    // and runs inside the dialog's own event loop.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* box = dialog->findChild<QCheckBox*>("opcion");
        // The box has to be there and unticked, which agrees with the option being off before the
        // export.
        offered = box && !box->isChecked();
        if (box)
            box->setChecked(true);
        dialog->selectFile(path);
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    app::ReportCommands& commands = app::report_commands(*window);
    QVERIFY(!commands.report_options().member_forces_annex);
    commands.export_report(window.get());
    QVERIFY(offered);
    // The tick has to reach the stored options, not just the one report being written.
    QVERIFY(commands.report_options().member_forces_annex);
    QVERIFY(QFile::exists(path));
}

// Passes on the result of qExec, which is 0 when all tests passed.
int run_member_forces_window_tests(int argc, char** argv)
{
    MemberForcesWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "member_forces_window_test.moc"
