// The irregularity checks and what they set (soft storey, torsional
// irregularity from the edge lines, the governing sign of the eccentricity,
// Ia, Ip and R), fed the figures of OpenSees runs of frames with unequal
// bays, storey heights and column sides (tests/data/G1*.json), and small
// cases at their thresholds.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "analysis/rules/e030.h"
#include "analysis/check/eccentricity_sign.h"
#include "analysis/check/edge_drift_table.h"
#include "analysis/check/mass_irregularity.h"
#include "analysis/rules/regularity.h"
#include "analysis/check/regularity_check.h"
#include "analysis/check/soft_storey.h"
#include "analysis/check/static_method.h"
#include "analysis/check/torsional_irregularity.h"
#include "reference_run.h"

namespace analysis {
namespace {

using test::json;
using test::numbers;

// Turns the verdict words of the JSON files into the enum. An unknown word fails the test through
// the EXPECT but still returns None, so the remaining comparisons are made.
Irregularity irregularity_of(const std::string& verdict)
{
    if (verdict == "extreme")
        return Irregularity::Extreme;
    if (verdict == "irregular")
        return Irregularity::Irregular;
    EXPECT_EQ(verdict, "regular");
    return Irregularity::None;
}

// A null in the JSON stands for a ratio that was not computed and must match an empty optional;
// any other entry must match a value to a relative 1e-9. A storey checked where the run did not
// check it fails as surely as a wrong figure.
void expect_optional_ratios(const std::vector<std::optional<double>>& actual, const json& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (expected[i].is_null()) {
            EXPECT_FALSE(actual[i]) << what << "[" << i << "]";
        } else {
            // Guards the dereference below; on failure the rest of the list is skipped.
            ASSERT_TRUE(actual[i]) << what << "[" << i << "]";
            EXPECT_NEAR(*actual[i], expected[i].get<double>(), 1e-9 * expected[i].get<double>())
                << what << "[" << i << "]";
        }
    }
}

// The braces fill MasterDisplacement by position, so the order master, ux, uy, rz must follow the
// order of its members. A missing key throws from at() and fails the test.
std::vector<MasterDisplacement> masters_of(const json& masters)
{
    std::vector<MasterDisplacement> out;
    for (const json& m : masters)
        out.push_back({m.at("master"), m.at("ux"), m.at("uy"), m.at("rz")});
    return out;
}

// The tolerance is relative to each expected figure. With tol = 0 EXPECT_NEAR accepts only a
// difference of zero, which is how the rounded tables are compared.
void expect_table(const DriftTable& actual, const json& expected, double tol, const std::string& what)
{
    ASSERT_EQ(actual.row_count(), expected.size()) << what;
    for (std::size_t r = 0; r < actual.row_count(); ++r)
        for (std::size_t c = 0; c < DriftTable::column_count; ++c) {
            const double e = expected[r][c];
            EXPECT_NEAR(actual.value(r, c), e, tol * std::abs(e)) << what << " row " << r << " column " << c;
        }
}

// One direction of one run: (file, "X" or "Y").
class IrregularitiesOfRun : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {
protected:
    // Everything the checks take is read from the run: the plan, the heights, the displacements of
    // both signs and R. No engine is used, so a failure here points to the checks and not to the
    // structural analysis.
    void SetUp() override
    {
        ref = test::reference_run(std::get<0>(GetParam()));
        along = std::get<1>(GetParam()) == "X" ? Direction::X : Direction::Y;
        dir = ref.at("directions").at(std::get<1>(GetParam()));
        plan.Lx = ref.at("grid").at("Lx");
        plan.Ly = ref.at("grid").at("Ly");
        for (const json& l : ref.at("centre_of_mass").at("levels"))
            plan.masters.push_back({l.at("x"), l.at("y")});
        plan.storey_heights = numbers(ref.at("grid").at("storey_heights"));
        // Index 0 is the plus sign and index 1 the minus sign, as in all the arrays of two signs
        // below.
        for (int s = 0; s < 2; ++s)
            steps[s] = masters_of(dir.at("signs").at(s == 0 ? "+" : "-").at("master_disp"));
        R = ref.at("inputs").at("R");
    }
    json ref, dir;
    Direction along = Direction::X;
    FramePlan plan;
    SignedSteps steps;
    double R = 0;
};

// Feeds one direction's shears and displacements to the check and compares each intermediate
// result before the verdict, so that a failure shows the step at which the figures part.
TEST_P(IrregularitiesOfRun, SoftStoreyFromThePlusStepAndTorsionFromBothSigns)
{
    const DirectionRegularity r =
        check_direction_regularity(plan, along, numbers(dir.at("soft_storey").at("VS_used")), steps, R,
                                   ref.at("regularity").at("torsion_counting_factor_f").get<double>());
    const json& soft = dir.at("soft_storey");
    test::expect_relative(r.soft_storey.stiffness, soft.at("K"), 1e-9, "K");
    expect_optional_ratios(r.soft_storey.ratio_to_storey_above, soft.at("ratio_to_storey_above"), "ratio above");
    expect_optional_ratios(r.soft_storey.ratio_to_mean_of_3_above, soft.at("ratio_to_mean_of_3_above"),
                           "ratio to mean");
    const json& storeys = soft.at("storey_verdict");
    ASSERT_EQ(r.soft_storey.storey.size(), storeys.size());
    for (std::size_t i = 0; i < storeys.size(); ++i) {
        // "not checked" must be an empty optional, which differs from a storey checked and found
        // regular. In the other branch an empty optional compares unequal to any verdict and
        // fails.
        if (storeys[i] == "not checked")
            EXPECT_FALSE(r.soft_storey.storey[i]) << i;
        else
            EXPECT_EQ(r.soft_storey.storey[i], irregularity_of(storeys[i])) << i;
    }
    EXPECT_EQ(r.soft_storey.verdict, irregularity_of(soft.at("verdict")));

    for (int s = 0; s < 2; ++s) {
        const json& torsion = dir.at("signs").at(s == 0 ? "+" : "-").at("torsion");
        test::expect_relative(r.torsion[s].ratio, torsion.at("ratio"), 1e-9, "ratio");
        EXPECT_EQ(r.torsion[s].counted, torsion.at("counts").get<std::vector<bool>>());
    }
    // Each edge's own drift, which the ratio cannot tell from the other's.
    std::vector<double> u, rz, across, near, far;
    // Rebuilds the input of edge_drifts from the minus step. Under load along X the edges are
    // lines of constant y, so a rotation changes their ux according to the distance in y: the
    // master's y and the length Ly are needed. Along Y it is the master's x and Lx.
    for (std::size_t j = 0; j < steps[1].size(); ++j) {
        u.push_back(along == Direction::X ? steps[1][j].ux : steps[1][j].uy);
        rz.push_back(steps[1][j].rz);
        across.push_back(along == Direction::X ? plan.masters[j].y : plan.masters[j].x);
    }
    // Each storey gives two drifts, the edge at coordinate 0 first and the edge at the full length
    // second. Swapping them would leave the ratio of the larger to the mean unchanged.
    for (const auto& d : edge_drifts(along, u, rz, across, along == Direction::X ? plan.Ly : plan.Lx)) {
        near.push_back(d[0]);
        far.push_back(d[1]);
    }
    test::expect_relative(near, dir.at("signs").at("-").at("torsion").at("d_edge_0"), 1e-9, "edge at 0");
    test::expect_relative(far, dir.at("signs").at("-").at("torsion").at("d_edge_L"), 1e-9, "far edge");

    const json& expected = dir.at("torsional_irregularity");
    // Empty when no storey counts, so it is asserted before it is dereferenced.
    ASSERT_TRUE(r.torsion_worst.worst_ratio);
    EXPECT_NEAR(*r.torsion_worst.worst_ratio, expected.at("worst_ratio").get<double>(), 1e-9);
    EXPECT_EQ(r.torsion_worst.worst_sign == 1 ? "+" : "-", expected.at("worst_sign").get<std::string>());
    EXPECT_EQ(r.torsion_worst.worst_storey, expected.at("worst_storey").get<int>());
    EXPECT_EQ(r.torsion_worst.verdict, irregularity_of(expected.at("verdict")));
}

// Follows the path from the plan and R to the governing table: torsion arms, inelastic factor, one
// table per sign, then the choice between them. The arms and the factor are held to 1e-12 so that
// an error in them is not taken for one in the tables.
TEST_P(IrregularitiesOfRun, DriftTablesOfBothSignsAndTheOneThatGoverns)
{
    const DriftGeometry g = drift_geometry(plan);
    test::expect_relative(g.arm_x, dir.at("torsion_arm_DX"), 1e-12, "arm DX");
    test::expect_relative(g.arm_y, dir.at("torsion_arm_DY"), 1e-12, "arm DY");

    // The factor depends on R and on whether the structure is regular; the run's own verdict is
    // passed in, so this test does not rest on the regularity check.
    const double inelastic = inelastic_factor(R, ref.at("regularity").at("regular").get<bool>());
    EXPECT_NEAR(inelastic, dir.at("drift_multiplier_fR").get<double>(), 1e-12);
    const SignedDriftTables t = signed_drift_tables(plan, along, inelastic, numbers(dir.at("VS_design")), steps);
    for (int s = 0; s < 2; ++s) {
        const json& step = dir.at("signs").at(s == 0 ? "+" : "-");
        expect_table(t.tables[s], step.at("drift_table"), 1e-9, s == 0 ? "+" : "-");
        // Rounding works in place, so it is done on a copy: the largest drift below and the
        // governing table are compared unrounded.
        DriftTable rounded = t.tables[s];
        rounded.round(4);
        expect_table(rounded, step.at("drift_table_round4"), 0, "rounded");
        EXPECT_NEAR(largest_drift(t.tables[s], along == Direction::X), step.at("max_drift_permille").get<double>(),
                    1e-9 * step.at("max_drift_permille").get<double>());
    }
    EXPECT_EQ(t.governing_sign == 1 ? "+" : "-", dir.at("governing_sign").get<std::string>());
    expect_table(t.governing(), dir.at("drift_table"), 1e-9, "governing");
}

// Four runs by two directions give eight cases for each of the two tests.
INSTANTIATE_TEST_SUITE_P(G1, IrregularitiesOfRun,
                         ::testing::Combine(::testing::Values("G1a", "G1b", "G1c", "G1d"),
                                            ::testing::Values("X", "Y")));

// Takes the verdicts of each direction from the run, so only the step from verdicts to factors is
// tested. Each pair is filled by position, soft storey first and torsion second; the first sets Ia
// and the second Ip.
TEST(RegularityOfRun, FactorsAndReductionAsTheRunsGiveThem)
{
    for (const char* name : {"G1a", "G1b", "G1c", "G1d"}) {
        const json ref = test::reference_run(name);
        const json& expected = ref.at("regularity");
        std::array<DirectionIrregularities, 2> found;
        for (int d = 0; d < 2; ++d) {
            const json& dir = expected.at("by_direction").at(d == 0 ? "X" : "Y");
            found[d] = {irregularity_of(dir.at("soft_storey")), irregularity_of(dir.at("torsion"))};
        }
        const Regularity r = assess_regularity(found[0], found[1], ref.at("inputs").at("R"));
        EXPECT_EQ(r.Ia, expected.at("Ia").get<double>()) << name;
        EXPECT_EQ(r.Ip, expected.at("Ip").get<double>()) << name;
        EXPECT_EQ(r.R_required, expected.at("R_required").get<double>()) << name;
        EXPECT_EQ(r.regular, expected.at("regular").get<bool>()) << name;
        EXPECT_EQ(r.drift_factor, expected.at("drift_factor_f").get<double>()) << name;
        EXPECT_EQ(r.min_spectral_shear_fraction, expected.at("spectral_min_shear_fraction").get<double>()) << name;
    }
}

// Ia comes from the first member of each pair and Ip from the second, each from whichever
// direction is worse. In the third case X gives Ia = 0.75 and Y gives Ip = 0.60, so R may reach 8
// x 0.75 x 0.60 = 3.6 and a typed 4 is refused. The fourth allows 8 x 0.50 x 0.75 = 3, and a typed
// 3 is still accepted.
TEST(Regularity, TheWorseDirectionSetsEachFactorAndTheTypedRIsComparedWithTheirProduct)
{
    struct Case {
        DirectionIrregularities x, y;
        double R_typed;
        double Ia, Ip;
        bool R_ok;
    };
    const Irregularity none = Irregularity::None, irr = Irregularity::Irregular, ext = Irregularity::Extreme;
    const Case cases[] = {
        {{none, none}, {none, none}, 8, 1, 1, true},
        {{irr, none}, {none, ext}, 3.6, 0.75, 0.60, true},  // 8 x 0.75 x 0.6 rounds below 3.6
        {{irr, none}, {none, ext}, 4, 0.75, 0.60, false},
        {{ext, irr}, {irr, none}, 3, 0.50, 0.75, true},
        {{none, none}, {irr, irr}, 4.5, 0.75, 0.75, true},
    };
    for (const Case& c : cases) {
        const Regularity r = assess_regularity(c.x, c.y, c.R_typed);
        EXPECT_EQ(r.Ia, c.Ia);
        EXPECT_EQ(r.Ip, c.Ip);
        EXPECT_EQ(r.R_ok, c.R_ok) << c.R_typed;
        // Regular may not be reported together with a factor below 1.
        EXPECT_FALSE(r.regular && (c.Ia < 1 || c.Ip < 1));
    }
}

// Ia of every irregularity of Table 8 and Ip of every one of Table 9, which both the
// check and the parameters window take, and R0 Ia Ip as the check computes it.
TEST(Regularity, TheFactorsOfTables8And9)
{
    using K = IrregularityKind;
    // The first eight rows are the factors of Ia and the last five those of Ip.
    const std::pair<K, double> table[] = {
        {K::SoftStorey, 0.75},
        {K::ExtremeStiffness, 0.50},
        {K::WeakStorey, 0.75},
        {K::ExtremeStrength, 0.50},
        {K::Mass, 0.90},
        {K::VerticalGeometry, 0.90},
        {K::Discontinuity, 0.80},
        {K::ExtremeDiscontinuity, 0.60},
        {K::Torsional, 0.75},
        {K::ExtremeTorsional, 0.60},
        {K::ReentrantCorners, 0.90},
        {K::DiaphragmDiscontinuity, 0.85},
        {K::NonParallelSystems, 0.90},
    };
    for (const auto& [kind, factor] : table)
        EXPECT_EQ(irregularity_factor(kind), factor) << static_cast<int>(kind);
    const Irregularity none = Irregularity::None, irr = Irregularity::Irregular, ext = Irregularity::Extreme;
    // The worse factors are 0.50 from X and 0.60 from Y, so R is 8 x 0.50 x 0.60 = 2.4. Equality
    // is exact because both sides should come from the same product; the next line fixes its
    // order, 8 first, then Ia, then Ip.
    EXPECT_EQ(assess_regularity({ext, irr}, {none, ext}, 3).R_required, reduction_factor(0.50, 0.60));
    EXPECT_EQ(reduction_factor(0.90, 0.85), 8 * 0.90 * 0.85);
}

// Without the margin, round-off between two signs that should tie could choose either table. The
// cases stand just inside and just outside it, at 0.9e-9 and 1.1e-9.
TEST(GoverningSign, ATieWithinOnePartInABillionGoesToPlus)
{
    EXPECT_EQ(governing_sign(10.0, 10.0), 1);
    EXPECT_EQ(governing_sign(10.0, 10.0 * (1 + 0.9e-9)), 1);
    EXPECT_EQ(governing_sign(10.0, 10.0 * (1 + 1.1e-9)), -1);
    EXPECT_EQ(governing_sign(10.0 * (1 + 1.1e-9), 10.0), 1);
    // Compared with their signs, 2 would beat -3 and the answer would be -1.
    EXPECT_EQ(governing_sign(-3.0, 2.0), 1);  // the sizes of the drifts, not their signs
    EXPECT_EQ(governing_sign(0.0, 0.0), 1);
}

// Each case sits beside a limit, so a moved threshold changes a verdict. Against the storey above,
// 0.71 passes, 0.69 is irregular and 0.59 is extreme; with two storeys there are no three above to
// average.
TEST(SoftStorey, ThresholdsOfTheStoreyAboveAndOfTheThreeAbove)
{
    // Shears of 1 N in every storey, so K_i is 1 / drift_i.
    auto with_stiffness = [](const std::vector<double>& K) {
        // check_soft_storey takes displacements from the base, not drifts, so the drifts 1 / k are
        // summed going up. For {0.71, 1} they are 1.408 and 1, giving u = {1.408, 2.408}.
        std::vector<double> u;
        double sum = 0;
        for (double k : K)
            u.push_back(sum += 1 / k);
        return check_soft_storey(std::vector<double>(K.size(), 1.0), u);
    };
    EXPECT_EQ(with_stiffness({0.71, 1}).verdict, Irregularity::None);
    EXPECT_EQ(with_stiffness({0.69, 1}).verdict, Irregularity::Irregular);
    EXPECT_EQ(with_stiffness({0.59, 1}).verdict, Irregularity::Extreme);
    // 0.75 of the storey above passes, but 0.75 of the mean of 1, 1, 1.2 is below 0.80.
    EXPECT_EQ(with_stiffness({0.75, 1, 1, 1.2}).verdict, Irregularity::Irregular);
    // The mean of the three above is 3.2 / 3 = 1.067 and 0.75 / 1.067 = 0.703: under 0.80 but
    // still over 0.70, so not extreme.
    EXPECT_EQ(with_stiffness({0.75, 1, 1, 1.2}).storey[0], Irregularity::Irregular);
    // Here the mean is 3.7 / 3 = 1.233 and the ratio 0.608, though the storey directly above still
    // gives 0.75.
    EXPECT_EQ(with_stiffness({0.75, 1, 1.2, 1.5}).verdict, Irregularity::Extreme);  // below 0.70 of their mean
    // The top storey has nothing above it: never checked.
    EXPECT_FALSE(with_stiffness({1, 0.1}).storey[1]);
    // A storey ten times as stiff as the one above is not irregular; only a lack of stiffness
    // counts.
    EXPECT_EQ(with_stiffness({1, 0.1}).verdict, Irregularity::None);
}

// The displacements 0.001, 0.001, 0.002 give storey 2 a drift of zero, for which shear over drift
// has no finite value. Storey 2 then has no stiffness to judge, and storey 1 none to be compared
// with. Storey 3 is the top one.
TEST(SoftStorey, AStoreyThatDoesNotDriftIsNotCheckedNorTheOneBelowIt)
{
    const SoftStoreyCheck s = check_soft_storey({3, 2, 1}, {0.001, 0.001, 0.002});
    EXPECT_FALSE(s.storey[0]);
    EXPECT_FALSE(s.storey[1]);
    EXPECT_EQ(s.verdict, Irregularity::None);
    // Two shears with one displacement: lists of unequal length are refused.
    EXPECT_THROW(check_soft_storey({1, 2}, {0.1}), std::invalid_argument);
}

// The ratio is the larger edge drift over the mean of the two: 0.0009 / 0.0005 = 1.8 in storey 1
// and 0.004 / 0.00325 = 1.23 in storey 2. The worst is sought only among the storeys that count,
// and its number starts at 1.
TEST(TorsionalIrregularity, CountsOnlyStoreysAboveHalfTheLimitAndTakesTheWorseSign)
{
    // Storey 1 turns hard but drifts little; storey 2 drifts enough.
    const std::vector<std::array<double, 2>> drifts{{0.0001, 0.0009}, {0.004, 0.0025}};
    const TorsionalIrregularityCheck c = check_torsional_irregularity(drifts, {3, 3}, 6);
    EXPECT_EQ(c.counted, (std::vector<bool>{false, true}));
    EXPECT_DOUBLE_EQ(c.ratio[0], 1.8);
    ASSERT_TRUE(c.worst_ratio);
    EXPECT_DOUBLE_EQ(*c.worst_ratio, 0.004 / 0.00325);
    EXPECT_EQ(c.worst_storey, 2);
    EXPECT_EQ(c.verdict, Irregularity::None);  // storey 1's 1.8 does not count

    // One storey with 0.01 / 0.0055 = 1.82, about the ratio ignored above, but here the drifts are
    // large enough to count.
    const TorsionalIrregularityCheck extreme = check_torsional_irregularity({{0.001, 0.01}}, {3}, 6);
    EXPECT_EQ(extreme.verdict, Irregularity::Extreme);
    // The first argument is the plus sign and the second the minus sign, so the extreme result
    // must come back as -1.
    const TorsionOverSigns w = worst_of_signs(c, extreme);
    EXPECT_EQ(w.worst_sign, -1);
    EXPECT_EQ(w.verdict, Irregularity::Extreme);
    // A height of zero is refused, as the drift could not be divided by it.
    EXPECT_THROW(check_torsional_irregularity(drifts, {3, 0}, 6), std::invalid_argument);
}

}  // namespace
}  // namespace analysis

namespace analysis {
namespace {

// Table 8's mass irregularity: more than 1.5 times an adjacent floor, the roof neither checked nor compared with.
TEST(MassIrregularity, AdjacentFloorsButTheRoof)
{
    // Writes the verdicts as one letter per level from the bottom up, so a whole building is
    // compared as a string. An empty optional marks the roof.
    const auto verdicts = [](const std::vector<double>& P) {
        std::string out;
        for (const auto& level : check_mass_irregularity(P).level)
            out += !level ? 'r' : *level == Irregularity::None ? '.' : 'M';
        return out;
    };
    // Loads go from the lowest level to the roof. Pairs of cases stand on both sides of 1.5, since
    // the limit itself is allowed.
    const struct {
        std::vector<double> P;
        const char* levels;  // '.' regular, 'M' irregular, 'r' the roof
    } cases[] = {
        {{100, 100, 100, 100}, "...r"},
        {{150, 100, 100, 100}, "...r"},         // exactly 1.5: not more
        {{150.0001, 100, 100, 100}, "M..r"},    // above 1.5 times the floor above
        {{100, 150.0001, 100, 100}, ".M.r"},    // both neighbours
        {{100, 100, 100, 10}, "...r"},          // the roof is not compared with
        {{100, 100, 10, 10}, ".M.r"},           // level 3 is lighter, level 2 heavier than 1.5 times it
        {{100, 40}, ".r"},                      // a floor and a roof: nothing to compare
        {{100}, "r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(verdicts(c.P), c.levels);
    EXPECT_EQ(check_mass_irregularity({100, 151, 100}).verdict, Irregularity::Irregular);
    // Index 1 is level 2, compared with level 1: 151 / 100. Its other neighbour is the roof, so
    // the ratio to the level above stays empty.
    EXPECT_EQ(*check_mass_irregularity({100, 151, 100}).ratio_to_level_below[1], 1.51);
    EXPECT_FALSE(check_mass_irregularity({100, 151, 100}).ratio_to_level_above[1]);
}

// The factor of R at which a storey counts in the torsional check, and what the irregularities set.
TEST(Regularity, FactorsOfTheIrregularitiesFound)
{
    using I = Irregularity;
    // Either of the last two arguments is enough to raise the factor. With R = 8, storeys are
    // counted at 6 when nothing is found and at 6.8 otherwise.
    EXPECT_EQ(torsion_counting_factor(I::None, I::None, I::None), 0.75);
    EXPECT_EQ(torsion_counting_factor(I::None, I::Irregular, I::None), 0.85);
    EXPECT_EQ(torsion_counting_factor(I::None, I::None, I::Irregular), 0.85);
    // A mass irregularity alone, with neither direction irregular. It lowers the allowed R to 8 x
    // 0.90 = 7.2, so the typed 8 is too high, and it also moves the drift factor and the spectral
    // minimum to their irregular values.
    const Regularity mass = assess_regularity({}, {}, 8, I::Irregular);
    EXPECT_EQ(mass.Ia, 0.90);
    EXPECT_FALSE(mass.regular);
    EXPECT_FALSE(mass.R_ok);
    EXPECT_EQ(mass.drift_factor, 0.85);
    EXPECT_EQ(mass.min_spectral_shear_fraction, 0.90);
    // The least factor of the height irregularities, not their product.
    EXPECT_EQ(assess_regularity({I::Irregular, I::None}, {}, 6, I::Irregular).Ia, 0.75);
    // 7.2 is exactly the R allowed, and the limit itself is accepted.
    EXPECT_TRUE(assess_regularity({}, {}, 7.2, I::Irregular).R_ok);
}

}  // namespace
}  // namespace analysis
