#include "analysis/rules/e030.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/common/errors.h"

namespace analysis {
namespace {

struct Coefficient {
    double T;
    double expected;
};

TEST(EspectroE030, FollowsTheThreeBranchesOfTheSpectrum)
{
    const Coefficient cases[] = {{0.0, 0.14765625},   {0.42, 0.14765625}, {0.6, 0.14765625},
                                 {0.8, 0.1107421875}, {2.0, 0.044296875}, {3.0, 0.0196875}};
    std::vector<double> T;
    for (const Coefficient& c : cases)
        T.push_back(c.T);
    const std::vector<double> C = espectro_E030(T, 0.45, 1.0, 1.05, 0.6, 2.0, 8);
    ASSERT_EQ(C.size(), T.size());
    for (std::size_t i = 0; i < T.size(); ++i)
        EXPECT_NEAR(C[i], cases[i].expected, 1e-15) << "T = " << T[i];
}

TEST(EspectroE030, DefaultsAndCrossedSitePeriods)
{
    const std::vector<double> C = espectro_E030({0.3, 0.8, 3.0});
    EXPECT_NEAR(C[0], 1.6875, 1e-14);
    EXPECT_NEAR(C[1], 0.84375, 1e-14);
    EXPECT_NEAR(C[2], 0.1875, 1e-14);

    // Tl < Tp: every period below Tp stays on the flat branch.
    const std::vector<double> crossed = espectro_E030({0.7, 1.2}, 0.45, 1.0, 1.0, 1.0, 0.5, 1.0);
    EXPECT_NEAR(crossed[0], 1.125, 1e-14);
    EXPECT_NEAR(crossed[1], 0.390625, 1e-14);
}

TEST(EspectroE030, ANegativePeriodGetsZeroAndAMessage)
{
    testing::internal::CaptureStdout();
    const std::vector<double> C = espectro_E030({-0.1, 0.8}, 0.45, 1.0, 1.05, 0.6, 2.0, 8);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "El periodo no puede ser negativo!\n");
    EXPECT_EQ(C[0], 0.0);
    EXPECT_NEAR(C[1], 0.1107421875, 1e-15);
}

TEST(GetStaticLoads, DistributesTheBaseShearOverTheHeight)
{
    const std::vector<double> p = {1000000, 1000000, 800000};
    const std::vector<double> h = {3, 6, 9};
    const StaticLoads short_period = get_static_loads(0.14765625, p, h, 0.42);
    EXPECT_EQ(short_period.k, 1.0);
    ASSERT_EQ(short_period.F.size(), 3u);
    EXPECT_NEAR(short_period.F[0], 76562.5, 1e-9);
    EXPECT_NEAR(short_period.F[1], 153125, 1e-9);
    EXPECT_NEAR(short_period.F[2], 183750, 1e-9);

    const StaticLoads long_period = get_static_loads(0.0984375, p, h, 0.9);
    EXPECT_NEAR(long_period.k, 1.2, 1e-15);
    EXPECT_NEAR(long_period.F[0], 43839.41, 0.01);
    EXPECT_NEAR(long_period.F[1], 100716.52, 0.01);
    EXPECT_NEAR(long_period.F[2], 131069.07, 0.01);
    EXPECT_NEAR(long_period.F[0] + long_period.F[1] + long_period.F[2], 275625, 1e-9);
    // The shares p h^k / sum: 3^1.2, 6^1.2 and 0.8 x 9^1.2 over their sum.
    const double w[] = {std::pow(3.0, 1.2), std::pow(6.0, 1.2), 0.8 * std::pow(9.0, 1.2)};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(long_period.alpha[i], w[i] / (w[0] + w[1] + w[2]), 1e-15) << i;

    const StaticLoads one_level = get_static_loads(0.1, {500000}, {3}, 2.0);
    EXPECT_EQ(one_level.F, std::vector<double>{50000});
}

TEST(GetStaticLoads, TheHeightExponentIsBoundedAtTwo)
{
    const Coefficient cases[] = {{0.1, 1.0}, {0.5, 1.0}, {0.9, 1.2}, {2.0, 1.75}, {2.5, 2.0}, {3.0, 2.0}};
    for (const Coefficient& c : cases)
        EXPECT_EQ(get_static_loads(0.1, {1}, {3}, c.T).k, c.expected) << "T = " << c.T;
}

TEST(GetStaticLoads, APeriodNotAboveZeroFailsWithAMessage)
{
    for (double T : {0.0, -0.3, std::nan("")}) {
        testing::internal::CaptureStdout();
        EXPECT_THROW(get_static_loads(0.1, {1}, {3}, T), AnalysisError) << T;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "El periodo es negativo!\n");
    }
}

}  // namespace
}  // namespace analysis
