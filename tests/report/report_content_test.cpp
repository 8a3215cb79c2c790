// The report's texts and tables of the usual frame (the OpenSees run B) and
// of a stiffer one, the number formats and the spectrum chart.
#include "usual_frame.h"

#include "support/usual_form.h"

#include "report/number_format.h"
#include "report/report_content.h"
#include "report/rich_text.h"
#include "report/sa_chart.h"

#include "analysis/common/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using report::ReportTable;
using report::RowMark;

const ReportTable& table_titled(const std::vector<report::ReportSection>& sections, const QString& title)
{
    for (const auto& s : sections)
        for (const auto& t : s.tables)
            if (t.title == title)
                return t;
    throw std::runtime_error("no table " + title.toStdString());
}

std::string str(const QString& s) { return s.toStdString(); }

class UsualFrameReport : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        frame = new report::test::AnalysedFrame;
        report::test::analyse(*frame);
        sections = new std::vector<report::ReportSection>(report::report_sections(frame->inputs, frame->result));
    }
    static void TearDownTestSuite()
    {
        delete sections;
        delete frame;
    }
    static report::test::AnalysedFrame* frame;
    static std::vector<report::ReportSection>* sections;
};
report::test::AnalysedFrame* UsualFrameReport::frame = nullptr;
std::vector<report::ReportSection>* UsualFrameReport::sections = nullptr;

TEST(NumberFormat, DecimalsSignsAndTrailingZeros)
{
    struct Case {
        QString got, want;
    };
    const Case cases[] = {
        {report::fixed(809.5552, 2), "809.56"}, {report::fixed(-0.0004, 2), "0.00"},
        {report::fixed(-1.5, 1), "-1.5"},       {report::fixed(NAN, 2), "—"},
        {report::trimmed(210.0), "210"},        {report::trimmed(0.40), "0.4"},
        {report::trimmed(-1e-7), "0"},          {report::percent(0.86088731), "86.09"},
        {report::percent(1.0, 0), "100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(c.got), str(c.want));
}

TEST(NumberFormat, TablesFindTheDecimalPointOfTheNumberACellStartsWith)
{
    const std::pair<QString, int> cases[] = {
        {"809.56", 3},     {"3", 1},      {"-0.4965", 2}, {"11.80 ‰", 2}, {"1.088 (irregular)", 1}, {"—", -1},
        {"No cumple", -1}, {"X e Y", -1}, {"", -1},       {".5", -1},     {"4.50 3.00 3.00", -1},   {"0.25 × 0.50", 1},
    };
    for (const auto& [cell, point] : cases)
        EXPECT_EQ(report::number_point(cell), point) << str(cell);
}

TEST(RichText, MarksBecomeSubAndSuperscriptsAndTheRestIsEscaped)
{
    EXPECT_EQ(str(report::rich_html("α_{i} = P_{i}·h_{i}^{k} < 1 & T_{P}")),
              "α<sub>i</sub> = P<sub>i</sub>·h<sub>i</sub><sup>k</sup> &lt; 1 &amp; T<sub>P</sub>");
    EXPECT_EQ(str(report::plain_text("F_{i} = V_{i} − V_{i+1}")), "Fi = Vi − Vi+1");
    EXPECT_TRUE(report::rich_html("Deriva: No cumple").contains("<b style=\"color:#961414\">No cumple</b>"));
    EXPECT_FALSE(report::has_marks("x_1 ^ 2 {a}"));  // only the braced marks count
}

TEST_F(UsualFrameReport, EveryRowFillsItsColumnsAndHasAMark)
{
    ASSERT_EQ(sections->size(), 11u);  // parameters, data, modes, three per direction, the regularity, the checks
    for (const auto& s : *sections)
        for (const auto& t : s.tables) {
            SCOPED_TRACE(str(t.title));
            EXPECT_EQ(t.rows.size(), t.marks.size());
            for (const QStringList& row : t.rows)
                EXPECT_EQ(row.size(), t.columns.size());
        }
}

// The square plan's modes come in pairs of equal period (1-2, 4-5), and any
// basis of a pair is as right as another: only a pair's sum is the frame's.
// Modes 1 and 2 carry 86.1 % of the X mass, modes 4 and 5 another 10.9 %: the
// 90 % is reached within the second pair, and every mode from 5 on is marked.
TEST_F(UsualFrameReport, ModesReachingNinetyPercentAreMarked)
{
    const ReportTable& t = table_titled(*sections, "Periodos y fracciones de masa efectiva");
    ASSERT_EQ(t.rows.size(), 12u);
    for (std::size_t n = 0; n < 12; ++n) {
        if (n == 3)
            continue;  // the first mode of the pair: basis-dependent
        EXPECT_EQ(t.marks[n], n >= 4 ? RowMark::Highlight : RowMark::None) << n;
        EXPECT_EQ(str(t.rows[n][9]), n >= 4 ? "sí" : "") << n;
    }
    EXPECT_EQ(str(t.rows[0][1]), "0.4965");
    EXPECT_NEAR(t.rows[0][3].toDouble() + t.rows[1][3].toDouble(), 86.09, 0.011);
    EXPECT_EQ(str(t.rows[2][2]), "Torsión");
}

TEST_F(UsualFrameReport, StaticMethodAndDriftsWithTheirVerdicts)
{
    const ReportTable& c = table_titled(*sections, "Coeficientes de la dirección X");
    EXPECT_EQ(str(c.rows.back()[0]), "Cortante basal V");
    EXPECT_EQ(str(c.rows.back()[1]), "809.56");
    EXPECT_EQ(str(c.rows.back()[2]), "kN");

    const ReportTable& f = table_titled(*sections, "Fuerzas y cortantes por nivel (X)");
    ASSERT_EQ(f.rows.size(), 3u);
    EXPECT_EQ(str(f.rows[0][6]), "809.56");  // the base shear is the first storey's
    EXPECT_EQ(str(f.rows[2][4]), "394.69");

    // 9.44, 11.80 and 7.54 per mille: every storey above 7.
    const ReportTable& d = table_titled(*sections, "Tabla de resultados (X)");
    const char* drifts[] = {"9.44", "11.80", "7.54"};
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(str(d.rows[j][4]), drifts[j]);
        EXPECT_EQ(str(d.rows[j][6]), "No cumple");
        EXPECT_EQ(d.marks[j], RowMark::Failure);
    }

    // Spectral drifts at the edges 8.18, 10.20, 6.45: the top storey passes.
    const ReportTable& s = table_titled(*sections, "Excentricidad accidental y derivas en los bordes (X)");
    EXPECT_EQ(str(s.rows[1][5]), "10.20");
    EXPECT_EQ(str(s.rows[2][6]), "Cumple");
    EXPECT_EQ(s.marks[2], RowMark::None);
    EXPECT_EQ(s.marks[1], RowMark::Failure);
    EXPECT_EQ(str(table_titled(*sections, "Resultados por nivel (combinación CQC) (X)").rows[1][4]), "9.38");

    const QStringList lines = report::verdict_lines(frame->result);
    EXPECT_TRUE(lines.join('\n').contains("Deriva, método estático (información): No cumple (máxima 11.80 ‰, límite "
                                           "7 ‰; fallan los pisos 1, 2 y 3)"))
        << str(lines.join('\n'));
    EXPECT_TRUE(lines.join('\n').contains("en los bordes (diseño): No cumple (máxima 10.20 ‰, límite 7 ‰; fallan los "
                                           "pisos 1 y 2)"));
    EXPECT_TRUE(lines.join('\n').contains("Torsión: sin irregularidad torsional"));

    // The method's rules as E.030 states them, from the numbers the analysis takes.
    const QString method = report::test::all_paragraphs(*sections);
    for (const char* rule :
         {"C = 2.5 si T < T_{P}; C = 2.5·T_{P}/T si T_{P} ≤ T < T_{L}; C = 2.5·T_{P}·T_{L}/T^{2} si T ≥ T_{L}.",
          "4. Exponente k = 1 si T ≤ 0.5 s; 0.75 + 0.5·T, a lo más 2, si T > 0.5 s (E.030 28.3).",
          "con C/R ≥ 0.11 (E.030 28.2.1)"})
        EXPECT_TRUE(method.contains(QString::fromUtf8(rule))) << rule;
}

// Columns and beams of 0.7 m keep every drift under the limit: nothing is marked failing.
TEST(StiffFrameReport, PassesEveryDriftCheck)
{
    analysis::TextFieldSource form = analysis::test::usual_form();
    form.set(analysis::Field::A, "0.7");
    form.set(analysis::Field::H, "0.7");
    fe::Engine engine;
    const analysis::ModelInputs in = analysis::read_model_inputs(form);
    const analysis::SeismicCheck r = analysis::run_seismic_check(engine, in, form, analysis::CheckedDirections::Both);
    ASSERT_TRUE(r.passes());
    const auto sections = report::report_sections(in, r);
    for (const auto& s : sections)
        for (const auto& t : s.tables)
            for (RowMark m : t.marks)
                EXPECT_NE(m, RowMark::Failure) << str(t.title);
    EXPECT_FALSE(report::verdict_lines(r).join('\n').contains("No cumple"));
}

TEST_F(UsualFrameReport, SpectrumChartFollowsE030AndMarksTheModeUsed)
{
    const plot::LineChart chart = report::spectrum_chart(frame->result);
    ASSERT_EQ(chart.curves.size(), 1u);
    const auto& points = chart.curves[0].points;
    EXPECT_DOUBLE_EQ(points.front().x(), 0.0);
    EXPECT_NEAR(points.front().y(), 0.14765625 * analysis::units::g, 1e-12);
    EXPECT_GE(chart.x_max, 1.5 * 2.0);
    for (const QPointF& p : points)
        if (std::abs(p.x() - 2.0) < 1e-12) {  // at Tl: 2.5 Tp / Tl
            EXPECT_NEAR(p.y(), 0.45 * 1.0 * 1.05 / 8 * 2.5 * 0.6 / 2.0 * analysis::units::g, 1e-12);
        }
    ASSERT_EQ(chart.markers.size(), 12u);
    // The mode of each direction, labelled with it (the square plan's pair may give X and Y one mode each).
    const analysis::SeismicCheck& r = frame->result;
    QStringList labels;
    for (const plot::ChartMarker& m : chart.markers)
        if (m.emphasised) {
            labels << m.label;
            const double x = r.along(analysis::Direction::X)->static_method.used.period;
            const double y = r.along(analysis::Direction::Y)->static_method.used.period;
            EXPECT_TRUE(m.x == x || m.x == y) << m.x;
        }
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_TRUE(labels.back().contains("(X") && labels.back().contains("Y)")) << str(labels.join('|'));
    // Data to pixels: the origin at the bottom left, larger x to the right, larger Sa upwards.
    const QRectF rect(0, 0, 640, 360);
    const QPointF o = plot::chart_to_pixels(chart, rect, 0, 0);
    const QPointF p = plot::chart_to_pixels(chart, rect, 1, 1);
    EXPECT_TRUE(rect.contains(o) && rect.contains(p));
    EXPECT_GT(p.x(), o.x());
    EXPECT_LT(p.y(), o.y());
}

nlohmann::json reference_run(const std::string& name)
{
    std::ifstream file(std::string(TERVANE_TEST_DATA_DIR) + "/" + name + ".json");
    return nlohmann::json::parse(file);
}

// The OpenSees run R: a rectangular plan of 3 x 4.5 m by 2 x 6.2 m analysed
// along Y, where X and Y may not be mistaken for each other anywhere.
TEST(RectangularFrameReport, ReportsTheYDirectionWithItsOwnDimensions)
{
    report::test::AnalysedFrame frame;
    report::test::analyse(frame, "R.json");
    const nlohmann::json ref = reference_run("R");
    const auto sections = report::report_sections(frame.inputs, frame.result);

    // The cumulative mass reaches 90 % along Y with mode 4 and along X with mode 5; the
    // rows marked are those with which both directions have reached it.
    const ReportTable& modes = table_titled(sections, "Periodos y fracciones de masa efectiva");
    for (std::size_t n = 0; n < modes.rows.size(); ++n) {
        EXPECT_EQ(str(modes.rows[n][9]), n >= 4 ? "sí" : "") << n;
        EXPECT_EQ(str(modes.rows[n][10]), n >= 3 ? "sí" : "") << n;
        EXPECT_EQ(modes.marks[n], n >= 4 ? RowMark::Highlight : RowMark::None) << n;
    }

    const ReportTable& grid = table_titled(sections, "Geometría");
    EXPECT_EQ(str(grid.rows[0][1]), "3");      // bays along X
    EXPECT_EQ(str(grid.rows[2][1]), "2");      // bays along Y
    EXPECT_EQ(str(grid.rows[6][1]), "13.50");  // plan length along X
    EXPECT_EQ(str(grid.rows[7][1]), "12.40");  // and along Y
    const QString text = report::test::all_paragraphs(sections);
    // Across a load along Y lies the X length.
    EXPECT_TRUE(text.contains("e = 0.05 × 13.50 m = 0.675 m")) << str(text);
    EXPECT_TRUE(text.contains("por 0.75·R = 6,")) << str(text);
    EXPECT_TRUE(text.contains("la mitad del límite (3.5 ‰). Irregular sobre 1.3, extrema sobre 1.5")) << str(text);
    EXPECT_TRUE(report::result_notes(frame.result).join('\n').contains("0.75·R = 6."));

    const auto& rounded = ref.at("drift_table_round4");
    const ReportTable& per = table_titled(sections, "Verificación por piso (Y)");
    ASSERT_EQ(per.rows.size(), rounded.size());
    double largest = 0;
    for (std::size_t j = 0; j < rounded.size(); ++j) {
        EXPECT_EQ(str(per.rows[j][1]), str(report::fixed(rounded[j][5].get<double>(), 2))) << j;
        largest = std::max(largest, rounded[j][5].get<double>());
    }
    const ReportTable& summary = table_titled(sections, "Resumen");
    EXPECT_EQ(str(summary.rows[3][0]), "Deriva máxima, método estático (Y) (información)");
    EXPECT_EQ(str(summary.rows[3][1]), str(report::fixed(largest, 2) + " ‰"));
    EXPECT_EQ(str(table_titled(sections, "Tabla de resultados (Y)").columns.back()), "Deriva Y ≤ 7 ‰");
}

// Five bays of 5 m along X, one of 8 m along Y: 3.9 per mille along X, 7.9
// along Y by the static method, within 7 along both by the modal analysis.
// The overall verdict is the design method's, the worse direction's.
TEST(OneWayStiffFrameReport, TheOverallVerdictIsTheWorseDirections)
{
    analysis::TextFieldSource form = analysis::test::usual_form();
    for (const auto& [field, text] : {std::pair{analysis::Field::Nx, "5"},
                                      {analysis::Field::Ny, "1"},
                                      {analysis::Field::Dy, "8"},
                                      {analysis::Field::A, "0.6"},
                                      {analysis::Field::H, "0.7"}})
        form.set(field, text);
    fe::Engine engine;
    const analysis::ModelInputs in = analysis::read_model_inputs(form);
    const analysis::SeismicCheck r = analysis::run_seismic_check(engine, in, form, analysis::CheckedDirections::Both);
    EXPECT_EQ(str(report::verdict_lines(r).front()), "Verificación E.030: Cumple.");
    EXPECT_EQ(str(table_titled(report::report_sections(in, r), "Resumen").rows.back()[3]), "Cumple");

    form.set_design_method(analysis::DesignMethod::Static);
    const analysis::SeismicCheck st = analysis::run_seismic_check(engine, in, form, analysis::CheckedDirections::Both);
    EXPECT_EQ(str(report::verdict_lines(st).front()), "Verificación E.030: No cumple (falla: derivas en Y).");
    EXPECT_EQ(str(table_titled(report::report_sections(in, st), "Resumen").rows.back()[3]), "No cumple");
}

// The OpenSees run Q: nine storeys, k = 1.76 and a spectral base shear below
// 80 % of the static one, scaled up by 1.075.
TEST(TallFrameReport, PrintsTheHeightSharesAndTheScaledShears)
{
    report::test::AnalysedFrame frame;
    report::test::analyse(frame, "Q.json");
    const nlohmann::json ref = reference_run("Q");
    const auto sections = report::report_sections(frame.inputs, frame.result);

    const std::vector<double> F = ref.at("F");
    double V = 0;
    for (double f : F)
        V += f;
    const ReportTable& forces = table_titled(sections, "Fuerzas y cortantes por nivel (X)");
    ASSERT_EQ(forces.rows.size(), F.size());
    for (std::size_t j = 0; j < F.size(); ++j)
        EXPECT_EQ(str(forces.rows[j][3]), str(report::fixed(F[j] / V, 4))) << j;

    // C/R = 0.109 at 0.85 T: the design coefficient takes the minimum 0.11.
    const ReportTable& c = table_titled(sections, "Coeficientes de la dirección X");
    EXPECT_EQ(str(c.rows[2][1]), str(report::fixed(ref.at("directions").at("X").at("period_static").get<double>(), 4)));
    EXPECT_EQ(str(c.rows[7][0]), "Z·U·S·(C/R de diseño)");
    EXPECT_EQ(str(c.rows[7][1]), str(report::fixed(0.45 * 1.0 * 1.05 * 0.11, 5)));

    const nlohmann::json& spectral = ref.at("spectral");
    const double scale = spectral.at("scale_factor");
    ASSERT_GT(scale, 1.07);
    const ReportTable& storeys = table_titled(sections, "Resultados por nivel (combinación CQC) (X)");
    for (std::size_t j = 0; j < F.size(); ++j) {
        const double shear = spectral.at("storey_shears")[j];
        EXPECT_EQ(str(storeys.rows[j][1]), str(report::fixed(shear / 1000, 2))) << j;
        EXPECT_EQ(str(storeys.rows[j][2]), str(report::fixed(scale * shear / 1000, 2))) << j;
    }
    // C of each mode, as the run's Z U C S / R gives it.
    const nlohmann::json& in = ref.at("inputs");
    const double ZUS_R =
        in.at("Z").get<double>() * in.at("U").get<double>() * in.at("S").get<double>() / in.at("R").get<double>();
    const ReportTable& modes = table_titled(sections, "Aceleración espectral por modo (X)");
    for (std::size_t n = 0; n < modes.rows.size(); ++n)
        EXPECT_EQ(str(modes.rows[n][2]), str(report::fixed(ref.at("C")[n].get<double>() / ZUS_R, 4))) << n;
}

// The minimum spectral shear and the torsion verdict follow the torsional
// check, whichever way it went: the usual frame is regular; the same
// results marked irregular read so.
TEST_F(UsualFrameReport, RegularAndIrregularStructuresAreToldApart)
{
    const auto verdicts = [](const std::vector<report::ReportSection>& sections) {
        return str(table_titled(sections, "Cortante basal mínima (E.030 29.4) (X)").rows[3][0]) + " | " +
               str(table_titled(sections, "Resumen").rows[2][3]);
    };
    EXPECT_EQ(verdicts(*sections), "Mínimo exigido (estructura regular) | sin irregularidad torsional");

    analysis::SeismicCheck irregular = frame->result;
    analysis::DirectionCheck& d = irregular.directions.front();
    d.spectral.irregular = true;
    d.checks.torsional_irregularity = analysis::TorsionalIrregularity::Irregular;
    EXPECT_EQ(verdicts(report::report_sections(frame->inputs, irregular)),
              "Mínimo exigido (estructura irregular) | irregularidad torsional");
}

}  // namespace

// Lengths and column sides typed one by one (the OpenSees runs G1b and G1c)
// are printed as typed, not as their first value.
TEST(ListedFrameReport, PrintsEveryBayStoreyAndColumnSide)
{
    report::test::AnalysedFrame bays;
    report::test::analyse(bays, "G1b.json");
    const auto listed = report::report_sections(bays.inputs, bays.result);
    const ReportTable& grid = table_titled(listed, "Geometría");
    EXPECT_EQ(str(grid.rows[1][0]), "Longitudes de vano en X, desde x = 0");
    EXPECT_EQ(str(grid.rows[1][1]), "6.00 6.00 6.00 6.00");
    EXPECT_EQ(str(grid.rows[3][1]), "4.00 7.00 4.00");
    EXPECT_EQ(str(grid.rows[5][1]), "4.50 3.00 3.00 3.00 3.00 3.00");
    EXPECT_EQ(str(grid.rows[7][1]), "15.00");  // plan length along Y
    EXPECT_EQ(str(grid.rows[8][1]), "19.50");  // height
    EXPECT_THROW(table_titled(listed, "Columnas por piso"), std::runtime_error);
    // The extreme soft storey allows R = 8 × 0.50 = 4: the typed 8 fails the overall verdict.
    const ReportTable& summary = table_titled(listed, "Resumen");
    const QStringList r_row = summary.rows[summary.rows.size() - 3];
    EXPECT_EQ(str(r_row.join(" | ")), "R usado frente a R0·Ia·Ip (E.030 Tabla 7) | 8 | ≤ 4 | No cumple");
    // Bays of several sizes: no one bay's mass, the floor load per m² alone.
    for (const auto& row : table_titled(listed, "Cargas de piso").rows)
        EXPECT_FALSE(row[0].startsWith("Masa de un paño")) << str(row[0]);

    report::test::AnalysedFrame columns;
    report::test::analyse(columns, "G1c.json");
    const auto sections = report::report_sections(columns.inputs, columns.result);
    EXPECT_EQ(str(table_titled(sections, "Geometría").rows[1][0]), "Longitud de vano en X");
    EXPECT_EQ(str(table_titled(sections, "Cargas de piso").rows.back()[0]), "Masa de un paño de 5.00 m × 6.00 m");
    for (const auto& row : table_titled(sections, "Concreto y secciones").rows)
        EXPECT_FALSE(row[0].startsWith("Columna")) << str(row[0]);
    const ReportTable& per = table_titled(sections, "Columnas por piso");
    ASSERT_EQ(per.rows.size(), 8u);
    const char* sides[] = {"0.60", "0.60", "0.50", "0.50", "0.40", "0.40", "0.35", "0.35"};
    for (std::size_t j = 0; j < 8; ++j)
        EXPECT_EQ(str(per.rows[j][1]), sides[j]) << j;
    EXPECT_EQ(str(per.rows[2][2]), "0.2500");
    EXPECT_EQ(str(per.rows[2][3]), "520833.3");  // 0.5^4 / 12 m^4
    EXPECT_EQ(str(per.rows[2][5]), "600.0");     // 2400 kg/m³ × 0.25 m²
}
