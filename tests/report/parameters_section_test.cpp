// The "Parámetros" part: the seismic parameters of a check against the E.030 tables.
#include "report/parameters_section.h"

#include "usual_frame.h"

#include <gtest/gtest.h>

namespace report {
namespace {

analysis::SeismicInputs parameters(double Z, double U, double S, double Tp, double Tl, double R)
{
    analysis::SeismicInputs s;
    s.Z = Z, s.U = U, s.S = S, s.Tp = Tp, s.Tl = Tl, s.R = R;
    return s;
}

TEST(ParametersSection, OneRowPerValueAndTheOffTableOnesMarked)
{
    // An essential building framed in concrete in zone 4, S of zone 2, R not reduced for torsion.
    const analysis::Regularity torsional =
        analysis::assess_regularity({analysis::Irregularity::None, analysis::Irregularity::Irregular}, {}, 8);
    const ReportSection s = parameters_section(parameters(0.45, 1.5, 1.20, 0.6, 2.0, 8), torsional);
    EXPECT_EQ(s.short_title, "Parámetros");
    ASSERT_EQ(s.tables.size(), 1u);
    const ReportTable& t = s.tables.front();
    ASSERT_EQ(t.rows.size(), 7u);
    const std::vector<RowMark> marks = {RowMark::None, RowMark::None,    RowMark::Failure, RowMark::None,
                                        RowMark::None, RowMark::Failure, RowMark::Failure};
    EXPECT_EQ(t.marks, marks);
    for (const QStringList& row : t.rows)
        EXPECT_EQ(row.size(), t.columns.size());
    EXPECT_EQ(t.rows[2][1], "1.20");
    EXPECT_EQ(t.rows[2][2], "No corresponde a la Tabla 3: la zona 4 con perfil S2 tiene S = 1.05");
    EXPECT_EQ(parameters_verdict_line(s),
              "Parámetros E.030: S, R y el sistema estructural no corresponden a las tablas");

    const ReportSection one = parameters_section(parameters(0.45, 1.0, 1.05, 0.6, 2.5, 8), analysis::Regularity{});
    EXPECT_EQ(parameters_verdict_line(one), "Parámetros E.030: Tl no corresponde a las tablas");
}

// The usual frame: zone 4, S2, category C, a regular frame with R = 8, all as the tables give them.
TEST(ParametersSection, OfTheUsualFrameAllOnTheTables)
{
    test::AnalysedFrame frame;
    test::analyse(frame);
    const ReportSection s = parameters_section(frame.result);
    for (std::size_t i = 0; i < s.tables.front().rows.size(); ++i)
        EXPECT_EQ(s.tables.front().marks[i], RowMark::None) << s.tables.front().rows[i].join(" | ").toStdString();
    EXPECT_EQ(parameters_verdict_line(s), "Parámetros E.030: según las tablas");
}

}  // namespace
}  // namespace report
