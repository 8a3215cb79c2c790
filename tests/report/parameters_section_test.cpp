// The "Parámetros" part: the seismic parameters of a check against the E.030 tables.
#include "report/parameters_section.h"

#include "usual_frame.h"

#include "analysis/check/seismic_check.h"

#include <gtest/gtest.h>

namespace report {
namespace {

analysis::SeismicInputs parameters(double Z, double U, double S, double Tp, double Tl, double R)
{
    analysis::SeismicInputs s;
    s.Z = Z, s.U = U, s.S = S, s.Tp = Tp, s.Tl = Tl, s.R = R;
    return s;
}

TEST(ParametersSection, OneRowPerValueMarkedAsTheTablesRead)
{
    // An essential building framed in concrete in zone 4, S of zone 2, R not reduced for torsion.
    const analysis::Regularity torsional =
        analysis::assess_regularity({analysis::Irregularity::None, analysis::Irregularity::Irregular}, {}, 8);
    const ReportSection s = parameters_section(parameters(0.45, 1.5, 1.20, 0.6, 2.0, 8), torsional);
    EXPECT_EQ(s.short_title, "Parámetros");
    ASSERT_EQ(s.tables.size(), 1u);
    const ReportTable& t = s.tables.front();
    ASSERT_EQ(t.rows.size(), 7u);
    const std::vector<RowMark> marks = {RowMark::None, RowMark::None,    RowMark::Highlight, RowMark::None,
                                        RowMark::None, RowMark::Failure, RowMark::Failure};
    EXPECT_EQ(t.marks, marks);
    for (const QStringList& row : t.rows)
        EXPECT_EQ(row.size(), t.columns.size());
    EXPECT_EQ(t.rows[2], QStringList({"S, factor de suelo", "1.20", "Fuera de tabla",
                                      "No corresponde a la Tabla 3: la zona 4 con perfil S2 tiene S = 1.05"}));
    EXPECT_EQ(t.rows[3][0], "Tp (s)");
    EXPECT_EQ(t.rows[5][2], "No cumple");
    EXPECT_EQ(t.rows[0][2], "Según la tabla");
}

// The usual frame: zone 4, S2, category C, a regular frame with R = 8, all as the tables give
// them; then typed as an essential building with S off its table.
TEST(ParametersSection, JoinTheSummary)
{
    test::AnalysedFrame frame;
    test::analyse(frame);
    const ReportSection s = parameters_section(frame.result);
    for (std::size_t i = 0; i < s.tables.front().rows.size(); ++i)
        EXPECT_EQ(s.tables.front().marks[i], RowMark::None) << s.tables.front().rows[i].join(" | ").toStdString();
    EXPECT_TRUE(parameters_pass(frame.result));
    EXPECT_EQ(parameters_verdict_line(frame.result), "Parámetros E.030: Cumple (según las tablas).");
    const std::vector<ReportSection> sections = report_sections(frame.inputs, frame.result);
    EXPECT_EQ(sections.front().heading, "1. Parámetros sísmicos y tablas de la Norma E.030");
    EXPECT_TRUE(verdict_lines(frame.result).contains("Parámetros E.030: Cumple (según las tablas)."));

    analysis::SeismicCheck check = frame.result;
    check.seismic.S = 1.2;
    EXPECT_TRUE(parameters_pass(check));
    EXPECT_EQ(parameters_verdict_line(check), "Parámetros E.030: Cumple (S no corresponde a las tablas).");
    check.seismic.U = 1.5;
    EXPECT_FALSE(parameters_pass(check));
    EXPECT_EQ(parameters_verdict_line(check),
              "Parámetros E.030: No cumple (S y el sistema estructural no corresponden a las tablas).");
    // The check's own verdict names the system Table 6 excludes.
    analysis::SeismicCheck essential = frame.result;
    essential.seismic.U = 1.5;
    essential.category = analysis::category_used(essential.seismic);
    essential.system = analysis::concrete_frame_system(essential.category.category, 4);
    essential.verdict = analysis::verdict_of(essential);
    EXPECT_EQ(verdict_lines(essential).front().toStdString(),
              "Verificación E.030: No cumple (falla: derivas en X; derivas en Y; sistema estructural (Tabla 6)).");
}

}  // namespace
}  // namespace report
