#include "analysis/check/drift_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/rules/e030.h"
#include "analysis/common/errors.h"
#include "analysis/model/frame_dimensions.h"
#include "analysis/check/regularity_check.h"
#include "analysis/check/static_method.h"

namespace analysis {
namespace {

TEST(DriftTable, ColumnNamesEndInThePerMilleSign)
{
    const auto& names = DriftTable::columns();
    EXPECT_EQ(names[0], "Nivel");
    EXPECT_EQ(names[1], "Vx(kN)");
    EXPECT_EQ(names[2], "UxMax(cm)");
    EXPECT_EQ(names[3], "UyMax(cm)");
    EXPECT_EQ(names[4], "DriftX(\xE2\x80\xB0)");
    EXPECT_EQ(names[5], "DriftY(\xE2\x80\xB0)");
}

TEST(RoundTo, FourDecimalsWithTiesToEven)
{
    struct Case {
        double x, rounded;
    };
    // Binary fractions whose scaled value is exactly halfway.
    for (const Case& c : {Case{0.03125, 0.0312}, Case{0.09375, 0.0938}, Case{-0.03125, -0.0312},
                          Case{0.03125 + 1e-12, 0.0313}, Case{1.23456789, 1.2346}, Case{-3.14159, -3.1416}}) {
        EXPECT_EQ(round_to(c.x, 4), c.rounded) << c.x;
    }
}

TEST(StoreyShears, AddTheForcesFromEachLevelUp)
{
    const std::vector<double> VS = storey_shears({76562.5, 153125, 183750});
    EXPECT_EQ(VS, (std::vector<double>{413437.5, 336875, 183750}));
}

ModelInputs three_by_three()
{
    ModelInputs in;
    in.nx = in.ny = 3;
    in.dx = in.dy = 5;
    in.dz = 3;
    in.nz = 2;
    return in;
}

/// The static step's table of a regular frame, whose masters stand at the plan's centre:
/// the edge half the plan away, amplified by 0.75 R.
DriftTable centred_table(const ModelInputs& in, double R, const std::vector<double>& VS,
                         const std::vector<MasterDisplacement>& masters)
{
    Table Diap(masters.size(), 4);
    for (std::size_t j = 0; j < masters.size(); ++j) {
        Diap(j, 0) = masters[j].tag;
        Diap(j, 1) = plan_length_x(in) / 2;
        Diap(j, 2) = plan_length_y(in) / 2;
    }
    return edge_drift_table(drift_geometry(frame_plan(in, Diap)), inelastic_factor(R), VS, masters);
}

TEST(EdgeDriftTable, AddsTheTorsionAtThePlanEdgeAndAmplifies)
{
    const std::vector<MasterDisplacement> masters = {{1000, 0.0010, 0.0, 0.00002}, {1001, 0.0024, 0.0, 0.00004}};
    DriftTable t = centred_table(three_by_three(), 8, {400000, 250000}, masters);
    t.round(4);
    ASSERT_EQ(t.row_count(), 2u);
    EXPECT_EQ(t.rows()[0], (DriftTable::Row{1, 400, 0.69, 0.09, 2.3, 0.3}));
    EXPECT_EQ(t.rows()[1], (DriftTable::Row{2, 250, 1.62, 0.18, 3.1, 0.3}));
    EXPECT_EQ(t.value(1, 0), 2.0);
    EXPECT_EQ(t.value(1, 5), 0.3);
}

TEST(EdgeDriftTable, OnlyTheTorsionalTermIsTakenAbsolute)
{
    const std::vector<MasterDisplacement> masters = {{1000, -0.002, 0.001, -0.0001}};
    const DriftTable t = centred_table(three_by_three(), 8, {1000}, masters);
    // DX = (-0.002 + 0.00075) * 6, DY = (0.001 + 0.00075) * 6; one level: drift = 1000 D / dz.
    EXPECT_NEAR(t.rows()[0].ux_max, -0.75, 1e-12);
    EXPECT_NEAR(t.rows()[0].uy_max, 1.05, 1e-12);
    EXPECT_NEAR(t.rows()[0].drift_x, -2.5, 1e-12);
    EXPECT_NEAR(t.rows()[0].drift_y, 3.5, 1e-12);
}

TEST(FloorWeights, OneWeightPerLevelFromTheColumnsOfTheUxBlock)
{
    Table MF(9, 9);
    MF(0, 0) = 1000;
    MF(3, 3) = 2000;
    MF(6, 6) = 500;
    MF(3, 0) = 10;             // a coupling term joins the column sum of level 1
    MF(1, 1) = MF(2, 2) = 77;  // UY and RZ never count
    const Table B = ux_block(MF);
    ASSERT_EQ(B.rows(), 3u);
    const std::vector<double> P = floor_weights(B);
    EXPECT_EQ(P, (std::vector<double>{9.80665 * 1010, 9.80665 * 2000, 9.80665 * 500}));
}

TEST(MasterMassBlock, TakesTheLastEquations)
{
    // A full 5 x 5 matrix with entry (r, c) = 10 r + c, column by column.
    std::vector<int> col_start{0}, rows;
    std::vector<double> values;
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 5; ++r) {
            rows.push_back(r);
            values.push_back(10.0 * r + c);
        }
        col_start.push_back(static_cast<int>(rows.size()));
    }
    const fe::PrintedMatrix M(5, col_start, rows, values);
    const Table MF = master_mass_block(M, 1);
    ASSERT_EQ(MF.rows(), 3u);
    EXPECT_EQ(MF(0, 0), 22.0);
    EXPECT_EQ(MF(2, 1), 43.0);
    EXPECT_THROW(master_mass_block(M, 2), AnalysisError);
}

TEST(Eccentricity, FivePercentOfThePlanAcrossTheLoad)
{
    ModelInputs in;
    in.nx = 2;
    in.dx = 4;
    in.ny = 3;
    in.dy = 5;
    EXPECT_DOUBLE_EQ(eccentricity(in, Direction::X), 0.75);
    EXPECT_DOUBLE_EQ(eccentricity(in, Direction::Y), 0.4);
    EXPECT_EQ(eccentricity(in, Direction::None), 0.0);
}

}  // namespace
}  // namespace analysis
