// Effective modal masses against the OpenSees runs of tests/data, and on a
// hand-made two-level mass block.
#include "analysis/check/modal_participation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "reference_run.h"

namespace analysis {
namespace {

using test::json;

constexpr const char* axis_names[3] = {"X", "Y", "RZ"};

class ModalParticipationReference : public testing::TestWithParam<const char*> {};

TEST_P(ModalParticipationReference, GivesTheRunsEffectiveMasses)
{
    const json ref = test::reference_run(GetParam());
    const std::vector<double> lambda = test::eigenvalues(ref);
    const ModalParticipation p = modal_participation(test::masters_mass_block(ref), test::masters_mode_shapes(ref));
    ASSERT_EQ(p.mode_count(), ref.at("modes").get<int>());

    for (std::size_t a = 0; a < 3; ++a) {
        const std::string axis = axis_names[a];
        EXPECT_NEAR(p.total[a], ref.at("total_mass").at(axis).get<double>(), 1e-12 * p.total[a]) << axis;
        test::expect_single_modes_near(p.L[a], ref.at("participation_L").at(axis), lambda, 1e-9, "L " + axis);
        // Modes of equal period share their mass in any proportion: compare their sum.
        const std::vector<double> fraction = test::numbers(ref.at("effective_mass_fraction").at(axis));
        for (const std::vector<std::size_t>& group : test::equal_period_groups(lambda)) {
            double sum = 0, expected = 0;
            for (std::size_t n : group) {
                sum += p.fraction[a][n];
                expected += fraction[n];
            }
            EXPECT_NEAR(sum, expected, 1e-9) << axis << " from mode " << group.front() + 1;
        }
        EXPECT_NEAR(p.cumulative[a].back(), ref.at("effective_mass_fraction_sum").at(axis).get<double>(), 1e-9) << axis;
    }

    // The mode itself may be either of an equal pair; its period is not.
    const Direction d = test::direction(ref);
    const double period = 2 * 3.141592653589793 / std::sqrt(lambda[dominant_mode(p, d)]);
    EXPECT_NEAR(period, ref.at("period_used").get<double>(), 1e-12 * period);
    EXPECT_TRUE(reaches_90(p, d));
}

INSTANTIATE_TEST_SUITE_P(OpenSeesRuns, ModalParticipationReference, testing::Values("A", "B", "C", "P", "Q", "R"));

// Two levels, the UX equations coupled (a consistent mass): a rigid X
// translation moves all of the X mass, also through the coupling.
TEST(ModalParticipation, HandMadeMassBlock)
{
    Table MF(6, 6);
    MF(0, 0) = MF(3, 3) = 4;
    MF(0, 3) = MF(3, 0) = 1;
    MF(1, 1) = MF(4, 4) = 2;
    MF(2, 2) = MF(5, 5) = 8;
    const double a = 1 / std::sqrt(10.0);
    const double c = 1 / std::sqrt(8.0);
    const MasterModeShapes shapes = {{a, 0, 0, a, 0, 0},     // rigid X
                                     {a, 0, 0, -a, 0, 0},    // levels against each other
                                     {0, 0, 0, 0, 0, c},     // the top floor turning
                                     {-a, 0, 0, -a, 0, 0}};  // rigid X again, other sign
    const ModalParticipation p = modal_participation(MF, shapes);

    EXPECT_DOUBLE_EQ(p.total[0], 10);
    EXPECT_DOUBLE_EQ(p.total[1], 4);
    EXPECT_DOUBLE_EQ(p.total[2], 16);
    EXPECT_DOUBLE_EQ(p.L[0][0], std::sqrt(10.0));
    EXPECT_DOUBLE_EQ(p.L[0][3], -std::sqrt(10.0));
    EXPECT_DOUBLE_EQ(p.fraction[0][0], 1);
    EXPECT_NEAR(p.fraction[0][1], 0, 1e-15);
    EXPECT_DOUBLE_EQ(p.effective_mass[2][2], 8);
    EXPECT_DOUBLE_EQ(p.fraction[2][2], 0.5);
    EXPECT_DOUBLE_EQ(p.cumulative[0][2], 1);
    EXPECT_DOUBLE_EQ(p.cumulative[0][3], 2);  // the same mode twice: nothing caps the sum

    EXPECT_EQ(dominant_mode(p, Direction::X), 0);  // modes 1 and 4 tie: the lower
    EXPECT_EQ(dominant_mode(p, Direction::Y), 0);
    EXPECT_TRUE(reaches_90(p, Direction::X));
    EXPECT_FALSE(reaches_90(p, Direction::Y));

    const ModalParticipation first = modal_participation(MF, {shapes[2]});
    EXPECT_FALSE(reaches_90(first, Direction::X));
}

// 90 % itself is enough (E.030 29.1.2): fractions 0.5, 0.4 and 0.1 of the
// X mass reach exactly 0.9 with the second mode.
TEST(ModalParticipation, NinetyPercentItselfIsReached)
{
    Table MF(3, 3);
    MF(0, 0) = MF(1, 1) = MF(2, 2) = 1;
    const MasterModeShapes shapes = {{std::sqrt(0.5), 0, 0}, {std::sqrt(0.4), 0, 0}, {std::sqrt(0.1), 0, 0}};
    ModalParticipation p = modal_participation(MF, shapes);
    p.cumulative[0] = {0.5, 0.9, 1.0};  // the exact sums, whatever the square roots round to
    EXPECT_FALSE(reaches_required(p, Direction::X, 0));
    EXPECT_TRUE(reaches_required(p, Direction::X, 1));
    EXPECT_FALSE(reaches_required(p, Direction::X, 3));  // no such mode
    EXPECT_EQ(first_mode_reaching_required(p, Direction::X), 1);
    EXPECT_EQ(first_mode_reaching_required(p, Direction::Y), -1);
    p.cumulative[0].pop_back();
    EXPECT_TRUE(reaches_90(p, Direction::X));
}

TEST(ModalParticipation, RefusesWhatDoesNotFit)
{
    const Table MF(6, 6);
    EXPECT_THROW(modal_participation(MF, {{1, 0, 0}}), std::invalid_argument);
    EXPECT_THROW(modal_participation(Table(4, 4), {}), std::invalid_argument);
    const ModalParticipation p = modal_participation(MF, {std::vector<double>(6, 0.0)});
    EXPECT_THROW(dominant_mode(p, Direction::None), std::invalid_argument);
}

}  // namespace
}  // namespace analysis
