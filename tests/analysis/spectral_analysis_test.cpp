// The modal response-spectrum analysis against the OpenSees runs of
// tests/data, and the CQC coefficient against hand values.
#include "analysis/check/spectral_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "reference_run.h"

namespace analysis {
namespace {

using test::json;

// At a frequency ratio of 1 the formula gives 8 z^2 2 / (4 z^2 4) = 1 whatever the damping z above
// zero, so equal frequencies correlate fully.
TEST(Cqc, CorrelationOfTwoModes)
{
    EXPECT_DOUBLE_EQ(cqc_rho(12.6, 12.6), 1);
    EXPECT_DOUBLE_EQ(cqc_rho(10, 20), cqc_rho(20, 10));
    // omega_j / omega_i = 2: 8 (0.05)^2 3 2^1.5 / ((1 - 4)^2 + 4 (0.05)^2 2 3^2) = 0.12 sqrt 2 / 9.18
    EXPECT_NEAR(cqc_rho(10, 20), 0.12 * std::sqrt(2.0) / 9.18, 1e-16);
    EXPECT_GT(cqc_rho(10, 20, 0.10), cqc_rho(10, 20));  // more damping, more correlation
    EXPECT_THROW(cqc_rho(0, 10), std::invalid_argument);
}

TEST(Cqc, CombinesEqualFrequenciesAsASumAndDistantOnesAsSquares)
{
    // The combination is the root of the double sum of rho a_i a_j. With rho = 1 that is sqrt(9 +
    // 16 + 24) = 7, and with opposite signs sqrt(9 + 16 - 24) = 1, so the signs of the modal
    // values matter.
    EXPECT_DOUBLE_EQ(cqc_correlations({10, 10}).combine({3, 4}), 7);
    EXPECT_DOUBLE_EQ(cqc_correlations({10, 10}).combine({3, -4}), 1);
    // At 1 and 1000 rho is about 6e-7, so the cross term all but vanishes and sqrt(9 + 16) = 5
    // remains.
    EXPECT_NEAR(cqc_correlations({1, 1000}).combine({3, 4}), 5, 1e-3);
    EXPECT_EQ(cqc_correlations({}).combine({}), 0);
    EXPECT_THROW(cqc_correlations({10}).combine({1, 2}), std::invalid_argument);
}

// Feeds a run's own masses, shapes and eigenvalues to spectral_response, so no eigen solution made
// here can blur the comparison. The flag raises the minimum base shear from 80 to 90 % of the
// static one.
SpectralResult spectral_of(const json& ref, bool irregular = false)
{
    const Table MF = test::masters_mass_block(ref);
    const MasterModeShapes shapes = test::masters_mode_shapes(ref);
    SpectralResult r = spectral_response(
        test::eigenvalues(ref), shapes, MF, modal_participation(MF, shapes), test::seismic(ref),
        std::vector<double>(ref.at("inputs").at("nz").get<std::size_t>(), ref.at("inputs").at("dz").get<double>()));
    // Works on r in place and needs its base shear, so it must follow spectral_response.
    scale_to_minimum(r, ref.at("V_static").get<double>(), irregular);
    return r;
}

class SpectralReference : public testing::TestWithParam<const char*> {};

TEST_P(SpectralReference, GivesTheRunsCombinedResponse)
{
    const json ref = test::reference_run(GetParam());
    const json& expected = ref.at("spectral");
    const SpectralResult r = spectral_of(ref);

    // Sa and omega do not depend on the choice of mode shapes, so they compare mode by mode even
    // within an equal pair.
    test::expect_relative(r.Sa, expected.at("Sa"), 1e-9, "Sa");
    test::expect_relative(r.omega, expected.at("omega"), 1e-9, "omega");
    // Within an equal pair the split depends on the basis; the combined results do not.
    test::expect_single_modes_near(r.Gamma, expected.at("Gamma"), test::eigenvalues(ref), 1e-9, "Gamma");

    EXPECT_NEAR(r.base_shear, expected.at("base_shear").get<double>(), 1e-9 * r.base_shear);
    test::expect_relative(r.storey_shears, expected.at("storey_shears"), 1e-9, "storey shears");
    test::expect_relative(r.displacements, expected.at("displacements"), 1e-9, "displacements");
    test::expect_relative(r.drifts_permille, expected.at("drifts_permille"), 1e-9, "drifts");
    // The static shear was passed in, not computed, so it must come back as the same double.
    EXPECT_EQ(r.V_static, expected.at("V_static").get<double>());
    EXPECT_EQ(r.minimum_ratio, 0.80);
    const double scale = expected.at("scale_factor");
    // A factor of 1 means that the base shear already reaches the minimum; no quotient is involved
    // then, so the comparison is exact.
    if (scale == 1) {
        EXPECT_EQ(r.scale_factor, 1);
    } else {  // through the base shear, so to its precision
        EXPECT_NEAR(r.scale_factor, scale, 1e-9 * scale);
    }
}

INSTANTIATE_TEST_SUITE_P(OpenSeesRuns, SpectralReference, testing::Values("A", "B", "C", "P", "Q", "R"));

// E.030 29.4: 90 % of the static base shear for an irregular structure; the
// factor scales forces and shears, the results stay as computed.
TEST(SpectralAnalysis, AnIrregularStructureNeedsNinetyPercent)
{
    const json ref = test::reference_run("B");
    const SpectralResult regular = spectral_of(ref);
    const SpectralResult irregular = spectral_of(ref, true);
    EXPECT_EQ(regular.scale_factor, 1);  // 703.7 kN against 0.80 x 809.6 kN
    EXPECT_EQ(irregular.minimum_ratio, 0.90);
    // 0.90 x 809.6 = 728.6 kN over 703.7 kN gives about 1.035. In the regular case 647.7 / 703.7
    // would be 0.92, yet the factor stays at 1: a shear above the minimum is not scaled down.
    EXPECT_DOUBLE_EQ(irregular.scale_factor, 0.90 * irregular.V_static / irregular.base_shear);
    EXPECT_GT(irregular.scale_factor, 1.03);
    EXPECT_EQ(irregular.base_shear, regular.base_shear);
    EXPECT_EQ(irregular.storey_shears, regular.storey_shears);
    EXPECT_EQ(irregular.drifts_permille, regular.drifts_permille);
}

// Each storey's drift is over its own height: the drifts of storeys of 4.5, 3 and 3 m are
// those of storeys of 1 m divided by each height.
TEST(SpectralAnalysis, DriftsAreOverEachStoreysOwnHeight)
{
    const json ref = test::reference_run("B");
    const Table MF = test::masters_mass_block(ref);
    const MasterModeShapes shapes = test::masters_mode_shapes(ref);
    const ModalParticipation p = modal_participation(MF, shapes);
    const std::vector<double> heights = {4.5, 3, 3};
    const SpectralResult unit = spectral_response(test::eigenvalues(ref), shapes, MF, p, test::seismic(ref), {1, 1, 1});
    const SpectralResult own = spectral_response(test::eigenvalues(ref), shapes, MF, p, test::seismic(ref), heights);
    ASSERT_EQ(own.drifts_permille.size(), 3u);
    for (std::size_t j = 0; j < 3; ++j)
        EXPECT_NEAR(own.drifts_permille[j], unit.drifts_permille[j] / heights[j], 1e-14 * unit.drifts_permille[j]) << j;
}

TEST(SpectralAnalysis, RefusesWhatDoesNotFit)
{
    const json ref = test::reference_run("A");
    const Table MF = test::masters_mass_block(ref);
    const MasterModeShapes shapes = test::masters_mode_shapes(ref);
    const ModalParticipation p = modal_participation(MF, shapes);
    std::vector<double> lambda = test::eigenvalues(ref);
    SeismicInputs s = test::seismic(ref);
    const std::vector<double> storey = {3};
    // This list has the length that fits and only its value is wrong; the next has good heights
    // but one too many.
    EXPECT_THROW(spectral_response(lambda, shapes, MF, p, s, {0}), std::invalid_argument);
    EXPECT_THROW(spectral_response(lambda, shapes, MF, p, s, {3, 3}), std::invalid_argument);
    s.direction = Direction::None;
    EXPECT_THROW(spectral_response(lambda, shapes, MF, p, s, storey), std::invalid_argument);
    // The direction is put back first, so that the throw below comes from having fewer eigenvalues
    // than mode shapes.
    s.direction = Direction::X;
    lambda.pop_back();
    EXPECT_THROW(spectral_response(lambda, shapes, MF, p, s, storey), std::invalid_argument);
}

}  // namespace
}  // namespace analysis
