// The report's forces, moments, weights and stiffnesses in kN and in tf, on the
// usual frame of the OpenSees run B: the same quantities, each in the unit chosen
// and its column named with it.
#include "usual_frame.h"

#include "report/calculation_report.h"
#include "report/design_forces_section.h"
#include "report/force_elevation.h"
#include "report/number_format.h"
#include "report/report_content.h"

#include "analysis/forces/design_forces.h"
#include "analysis/common/force_units.h"
#include "analysis/common/units.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using analysis::ForceUnit;
using analysis::ForceUnits;
namespace u = analysis::units;

// The title must match in full and the first match in section order is returned. The reference
// points into `sections`, which has to outlive it. A title not found throws and so fails the test.
const report::ReportTable& table_titled(const std::vector<report::ReportSection>& sections, const QString& title)
{
    for (const auto& s : sections)
        for (const auto& t : s.tables)
            if (t.title == title)
                return t;
    throw std::runtime_error("no table " + title.toStdString());
}

TEST(ForceUnits, LabelsFactorsAndNames)
{
    // A default ForceUnits means kN. Quantities go in as newtons or N·m and come out in the unit
    // chosen: 2 × 9806.65 N·m is 2 tf·m.
    const ForceUnits kN, tf(ForceUnit::tf);
    EXPECT_STREQ(kN.force_label(), "kN");
    EXPECT_STREQ(tf.moment_label(), "tf\u00b7m");
    EXPECT_STREQ(tf.stiffness_label(), "tf/m");
    EXPECT_DOUBLE_EQ(kN.force(809560.0), 809.56);
    EXPECT_DOUBLE_EQ(tf.force(9806.65), 1.0);
    EXPECT_DOUBLE_EQ(tf.moment(2 * 9806.65), 2.0);
    // Names are matched exactly, case included; an unknown one gives an empty result instead of
    // falling back to kN.
    EXPECT_EQ(analysis::force_units_of("tf"), tf);
    EXPECT_EQ(analysis::force_units_of("kN"), kN);
    EXPECT_FALSE(analysis::force_units_of("KN"));
    EXPECT_FALSE(analysis::force_units_of("t"));
}

// Each test runs once per unit on the same model. The frame is shared and the tests change it, so
// each of them first sets the unit on the form and reads the inputs again, and does not depend on
// what the previous test left there.
class FrameInBothUnits : public testing::TestWithParam<ForceUnit> {
protected:
    static void SetUpTestSuite()
    {
        frame = new report::test::AnalysedFrame;
        // Only the form is read here. The inputs and the result follow in each test, once its unit
        // is set.
        frame->form = analysis::read_model_file(std::string(TERVANE_TEST_DATA_DIR) + "/B.json");
    }
    static void TearDownTestSuite() { delete frame; }
    static report::test::AnalysedFrame* frame;
};
report::test::AnalysedFrame* FrameInBothUnits::frame = nullptr;

TEST_P(FrameInBothUnits, EveryForceIsInTheUnitItsColumnNames)
{
    const ForceUnits units(GetParam());
    // The unit has to be on the form before the inputs are read from it, as the inputs and the
    // form together carry it on to the check and the report.
    frame->form.set_force_units(units);
    frame->inputs = analysis::read_model_inputs(frame->form);
    frame->result =
        analysis::run_seismic_check(frame->engine, frame->inputs, frame->form, analysis::CheckedDirections::Both);
    const auto sections = report::report_sections(frame->inputs, frame->result);
    const analysis::DirectionCheck& x = frame->result.directions.front();
    const analysis::StaticMethodResult& st = x.static_method;
    const QString F = units.force_label(), M = units.moment_label(), K = units.stiffness_label();
    // The base shear is the sum of the design forces of all levels.
    const double V = std::accumulate(st.F_design.begin(), st.F_design.end(), 0.0);

    // The expected quantity is kept in newtons and divided only when compared, so one list of
    // cells serves both units.
    struct Cell {
        const char* table;
        std::size_t row, column;
        QString header;  ///< the column's name, or the row's unit in a table of magnitudes
        double newtons;  ///< the quantity, N, N·m or N/m
        int decimals;
    };
    // Levels are indexed from 0 at the bottom, so this is the last row of a table by level.
    const std::size_t top = st.VS.size() - 1;
    // The results table gives vx in kN, and the factor u::kN takes it back to newtons so that it
    // passes through the same division as the other quantities. Stiffness is printed without
    // decimals.
    const Cell cells[] = {
        {"Coeficientes de la dirección X", 10, 1, F, V, 2},
        {"Fuerzas y cortantes por nivel (X)", 0, 2, "P (" + F + ")", frame->result.modal.P[0], 2},
        {"Fuerzas y cortantes por nivel (X)", top, 4, "F aplicada (" + F + ")", st.F[top], 2},
        {"Fuerzas y cortantes por nivel (X)", 0, 6, "Cortante V (" + F + ")", st.VS[0], 2},
        {"Tabla de resultados (X)", 0, 1, "V (" + F + ")", st.table.rows()[0].vx * u::kN, 2},
        {"Cortante basal mínima (E.030 29.4) (X)", 1, 1, F, x.spectral.base_shear, 2},
        {"Resultados por nivel (combinación CQC) (X)", 0, 2, "V escalada (" + F + ")",
         x.spectral.design_storey_shears[0], 2},
        {"Excentricidad accidental y derivas en los bordes (X)", 0, 2, "F·e (" + M + ")", x.modal_torsion.moments[0],
         2},
        {"Rigidez lateral de entrepiso, sismo en X", 0, 1, "K (" + K + ")",
         frame->result.irregularities[0].soft_storey.stiffness[0], 0},
    };
    for (const Cell& c : cells) {
        const report::ReportTable& t = table_titled(sections, c.table);
        // In a table of magnitudes each row is a different quantity with its own unit in column 2;
        // elsewhere the unit stands in the column's header. QStringList::value returns an empty
        // text for a column out of range, so a missing column fails the comparison instead of
        // ending the program.
        const bool magnitudes = t.columns.value(2) == "Unidad";
        EXPECT_EQ((magnitudes ? t.rows.at(c.row).value(2) : t.columns.value(int(c.column))).toStdString(),
                  c.header.toStdString())
            << c.table;
        EXPECT_EQ(t.rows.at(c.row).value(int(c.column)).toStdString(),
                  report::fixed(c.newtons / units.newtons_per_unit(), c.decimals).toStdString())
            << c.table;
    }
    // The base shear of run B: 809.56 kN, which is 809.56 / 9.80665 = 82.55 tf.
    const QString base = table_titled(sections, "Coeficientes de la dirección X").rows[10][1];
    // The factor is written out here so that the check does not lean on ForceUnits. The literal
    // texts on the next line also catch an error in V itself, which the comparison with V would
    // let through.
    EXPECT_EQ(base, GetParam() == ForceUnit::kN ? report::fixed(V / 1000, 2) : report::fixed(V / 1000 / 9.80665, 2));
    EXPECT_EQ(base, GetParam() == ForceUnit::kN ? "809.56" : "82.55");

    const QString summary = report::verdict_lines(frame->result).join('\n');
    // The semicolon in the expected text makes the match take in the unit and its end, not the
    // figure alone.
    EXPECT_TRUE(summary.contains("dinámica: " + report::fixed(units.force(x.spectral.base_shear), 2) + " " + F + ";"))
        << summary.toStdString();
    const QString notes = report::result_notes(frame->result).join('\n');
    EXPECT_TRUE(notes.contains("Fuerzas en " + F + ", momentos en " + M)) << notes.toStdString();
    // The conversion is noted only when the figures are in tf.
    EXPECT_EQ(notes.contains("1 tf = 9.80665 kN"), GetParam() == ForceUnit::tf);
}

// The report's design forces, their drawings and the annex, each figure its quantity in N over
// the newtons of one unit and each column named with that unit.
TEST_P(FrameInBothUnits, DesignForcesTheirDrawingsAndTheAnnexInTheUnitChosen)
{
    const ForceUnits units(GetParam());
    frame->form.set_force_units(units);
    frame->inputs = analysis::read_model_inputs(frame->form);
    // The report is made from the engine, inputs and form alone. The check and the design forces
    // are run again below to get the quantities in newtons that its cells are compared with.
    const report::CalculationReport r = report::make_report(frame->engine, frame->inputs, frame->form);
    frame->result =
        analysis::run_seismic_check(frame->engine, frame->inputs, frame->form, analysis::CheckedDirections::Both);
    const analysis::DesignForces d = analysis::run_design_forces(frame->engine, frame->inputs, frame->result);
    const analysis::Envelope& e = d.envelope;
    const QString F = units.force_label(), M = units.moment_label();
    // The first governing entries go with row 0 of their tables, the lowest storey; for beams that
    // is the X direction.
    const report::BeamGoverning beams = report::beam_governing(d).front();
    const report::ColumnGoverning columns = report::column_governing(d).front();
    // Member 0 is taken below as the first row of the annex's column table, so it has to be a
    // column.
    ASSERT_EQ(d.members.front().kind, analysis::MemberKind::Column);
    std::size_t beam = 0;
    // The index of the first beam, which is row 0 of the annex's beam table. The loop relies on
    // the frame having a beam.
    while (d.members[beam].kind == analysis::MemberKind::Column)
        ++beam;

    struct Cell {
        const char* table;
        std::size_t row, column;
        QString header;
        double newtons;  ///< the quantity, N, N·m, N/m or N/m²
    };
    const char* const beam_values = "Vigas: valores de diseño por piso (envolvente)";
    const char* const axial = "Columnas: fuerza axial en el pie y su momento, por piso";
    // "Vigas" and "Columnas" are the full titles of the annex tables, while the longer titles
    // belong to the report's own section. The last cell turns the sign of the foot force because
    // compression is shown as negative.
    const Cell cells[] = {
        {"Casos de carga", 0, 2, "Por área (" + F + "/m²)", d.loads.wD},
        {"Casos de carga", 1, 3, "Por longitud (" + F + "/m)", d.loads.beam_self_weight},
        {beam_values, 0, 2, "M apoyo (" + M + ")", beams.support_moment},
        {beam_values, 0, 6, "V máx. (" + F + ")", beams.shear},
        {axial, 0, 1, "N máx. (" + F + ")", columns.N_max},
        {axial, 0, 2, "M (" + M + ")", columns.M_at_N_max},
        {"Columnas: momento y cortante de diseño por piso (envolvente)", 0, 1, "M máx. (" + M + ")", columns.moment},
        {"Vigas", 0, 4, "M(0) mín. (" + M + ")", e.min[beam].stations[0]},
        {"Columnas", 0, 3, "N máx. (" + F + ")", -e.min[0].end[0]},
    };
    const std::vector<report::ReportSection> parts{r.forces, r.annex};
    for (const Cell& c : cells) {
        const report::ReportTable& t = table_titled(parts, c.table);
        EXPECT_EQ(t.columns.value(int(c.column)).toStdString(), c.header.toStdString()) << c.table;
        EXPECT_EQ(t.rows.at(c.row).value(int(c.column)).toStdString(),
                  report::fixed(c.newtons / units.newtons_per_unit(), 2).toStdString())
            << c.table;
    }
    // A header left in the other unit would mislead even where its figures are right, so the
    // headers of both parts are searched. The search by substring also finds compound units such
    // as tf/m.
    const char* const other = GetParam() == ForceUnit::kN ? "tf" : "kN";
    for (const report::ReportSection& part : parts)
        for (const report::ReportTable& t : part.tables)
            EXPECT_FALSE(t.columns.join(' ').contains(other)) << t.title.toStdString();

    // The drawing of the most loaded line along X: its legend and the least moment at a beam's support.
    ASSERT_EQ(r.force_elevations.size(), 2u);
    const plot::ElevationView& drawn = r.force_elevations.front();
    EXPECT_TRUE(drawn.legend.startsWith("M en " + M + ",")) << drawn.legend.toStdString();
    // These are indices into d.members, in the order in which the drawing lists its members:
    // drawn.members[k] shows d.members[shown[k]].
    const std::vector<std::size_t> shown =
        analysis::line_members(d.members, report::most_loaded_line(frame->inputs, d, analysis::Direction::X));
    std::size_t k = 0;
    // Stops at the first beam of the line, passing over the columns before it.
    while (d.members[shown[k]].kind == analysis::MemberKind::Column)
        ++k;
    bool found = false;
    // Fraction 0 is the beam's start, station 0 of the envelope, and `lower` marks the label of
    // the least moment. The tolerance is relative to the value, one part in 1e9.
    for (const plot::ElevationLabel& l : drawn.members[k].labels)
        if (l.fraction == 0 && l.lower) {
            found = true;
            EXPECT_NEAR(l.value, e.min[shown[k]].stations[0] / units.newtons_per_unit(),
                        1e-9 * std::abs(l.value));
        }
    // Without this flag a drawing that lacks the label would pass, as the comparison in the loop
    // would not run.
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(KiloNewtonsAndTonnesForce, FrameInBothUnits, testing::Values(ForceUnit::kN, ForceUnit::tf),
                         [](const testing::TestParamInfo<ForceUnit>& info) {
                             // The label becomes the suffix of the test's name, where GoogleTest
                             // allows only letters, digits and underscores. The force labels meet
                             // that; a moment label, with its dot, would not.
                             return std::string(ForceUnits(info.param).force_label());
                         });

}  // namespace
