// Every limit of E.030 that the checks apply, approached from both sides and
// met exactly where the value can be represented: a limit that is met is not
// exceeded (Table 8: "menor que"; Table 9: "mayor que"; Table 11: "no exceder").
#include <gtest/gtest.h>

#include <cmath>

#include <array>
#include <optional>
#include <vector>

#include "analysis/check/e030_checks.h"
#include "analysis/check/mass_irregularity.h"
#include "analysis/check/soft_storey.h"
#include "analysis/check/torsional_irregularity.h"

namespace analysis {
namespace {

constexpr double below = 1 - 1e-9, above = 1 + 1e-9;

// Storey stiffnesses K as the shears of storeys that each drift 1 m.
SoftStoreyCheck with_stiffness(const std::vector<double>& K)
{
    std::vector<double> u;
    for (std::size_t i = 0; i < K.size(); ++i)
        u.push_back(static_cast<double>(i + 1));
    return check_soft_storey(K, u);
}

TEST(Thresholds, SoftStorey)
{
    using I = Irregularity;
    const struct {
        const char* what;
        std::vector<double> K;
        I storey_1;
    } cases[] = {
        {"0.70 of the storey above", {0.70, 1}, I::None},
        {"just below 0.70", {0.70 * below, 1}, I::Irregular},
        {"0.60 of the storey above", {0.60, 1}, I::Irregular},
        {"just below 0.60", {0.60 * below, 1}, I::Extreme},
        {"0.80 of the mean of three", {0.80, 1, 1, 1}, I::None},
        {"just below 0.80 of the mean", {0.80 * below, 1, 1, 1}, I::Irregular},
        {"0.70 of the mean of three", {0.70, 1, 1, 1}, I::Irregular},
        {"just below 0.70 of the mean", {0.70 * below, 1, 1, 1}, I::Extreme},
        // Above: 1, 1 and 4 (mean 2); 1.5 passes the storey above and fails the mean of the three.
        {"the third storey above counts in the mean", {1.5, 1, 1, 4}, I::Irregular},
        {"two storeys above: no mean of three", {0.75, 1, 1}, I::None},
    };
    for (const auto& c : cases) {
        const SoftStoreyCheck s = with_stiffness(c.K);
        ASSERT_TRUE(s.storey[0]) << c.what;
        EXPECT_EQ(*s.storey[0], c.storey_1) << c.what;
    }
    // Storey 2 of four is compared with the mean of two only where three exist above it: never here.
    EXPECT_FALSE(with_stiffness({1, 0.75, 1, 1}).ratio_to_mean_of_3_above[1]);
    EXPECT_EQ(*with_stiffness({1.5, 1, 1, 4}).ratio_to_mean_of_3_above[0], 0.75);
}

// A storey above that does not drift has no stiffness to compare with: the
// storey below it is not checked (no ratio, no verdict), and nor is it, nor does
// it enter a mean of three.
TEST(Thresholds, AStoreyAboveThatDoesNotDrift)
{
    const SoftStoreyCheck s = check_soft_storey({1, 1, 1, 1, 1}, {1, 1, 2, 3, 4});
    EXPECT_FALSE(s.ratio_to_storey_above[0]);
    EXPECT_FALSE(s.storey[0]);
    EXPECT_FALSE(s.storey[1]);
    EXPECT_FALSE(s.ratio_to_mean_of_3_above[0]);
    ASSERT_TRUE(s.storey[2]);
    EXPECT_EQ(*s.storey[2], Irregularity::None);
    EXPECT_EQ(s.verdict, Irregularity::None);
    for (double K : s.stiffness)
        EXPECT_TRUE(std::isfinite(K));
}

TEST(Thresholds, TorsionalRatioAndTheDriftThatCounts)
{
    using I = Irregularity;
    // Edge drifts of one storey 1 m high, times a drift factor of 1: 1000 d per mille.
    const auto verdict = [](double near, double far, double factor = 1.0) {
        return check_torsional_irregularity({{near, far}}, {1.0}, factor);
    };
    EXPECT_EQ(verdict(0.7, 1.3).ratio[0], 1.3);
    EXPECT_EQ(verdict(0.7, 1.3).verdict, I::None);  // 1.3 itself: not more
    EXPECT_EQ(verdict(0.7 * below, 1.3).verdict, I::Irregular);
    EXPECT_EQ(verdict(0.5, 1.5).ratio[0], 1.5);
    EXPECT_EQ(verdict(0.5, 1.5).verdict, I::Irregular);  // 1.5 itself: irregular, not extreme
    EXPECT_EQ(verdict(0.5 * below, 1.5).verdict, I::Extreme);

    // The storey counts when its larger edge drift, times the factor, is above 3.5 per mille.
    EXPECT_FALSE(verdict(0.0001, 0.0035).counted[0]);
    EXPECT_TRUE(verdict(0.0001, 0.0035 * above).counted[0]);
    EXPECT_EQ(verdict(0.0001, 0.0035).verdict, I::None);
    EXPECT_FALSE(verdict(0.0001, 7, 0.0005).counted[0]);  // 7 x 0.0005 = 3.5 per mille
    EXPECT_TRUE(verdict(0.0001, 7, 0.0005 * above).counted[0]);
}

TEST(Thresholds, DriftLimitAndMass)
{
    EXPECT_TRUE(check_drifts({7.0}).ok);
    EXPECT_FALSE(check_drifts({7.0 * above}).ok);
    EXPECT_FALSE(check_drifts({-7.0 * above}).ok);
    EXPECT_EQ(check_mass_irregularity({1.5, 1, 1}).verdict, Irregularity::None);
    EXPECT_EQ(check_mass_irregularity({1, 1.5, 1, 1}).verdict, Irregularity::None);  // 1.5 times both neighbours
    EXPECT_EQ(check_mass_irregularity({1.5 * above, 1, 1}).verdict, Irregularity::Irregular);
    EXPECT_EQ(check_mass_irregularity({1, 1.5 * above, 1}).verdict, Irregularity::Irregular);
    EXPECT_EQ(check_mass_irregularity({1, 1, 0.5}).verdict, Irregularity::None);  // the roof
}

}  // namespace
}  // namespace analysis
