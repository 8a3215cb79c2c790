// The E.030 checks against the OpenSees runs of tests/data, and on
// hand-made storeys.
#include "analysis/check/e030_checks.h"

#include <gtest/gtest.h>

#include "analysis/check/torsional_irregularity.h"

#include <ostream>
#include <stdexcept>
#include <string>

#include "reference_run.h"

namespace analysis {
namespace {

using test::json;

E030CheckInputs inputs_of(const json& ref)
{
    const bool x = test::direction(ref) == Direction::X;
    E030CheckInputs c;
    for (const json& row : ref.at("drift_table"))
        c.static_drifts_permille.push_back(row[x ? 4 : 5]);
    c.spectral_drifts_permille = test::numbers(ref.at("spectral").at("drifts_permille"));
    return c;
}

/// The torsional check of a floor plan b wide across the load (X), every master at b/2:
/// u and rz per level from level 1; factor: f R.
TorsionalIrregularityCheck plan_torsion(const std::vector<double>& u, const std::vector<double>& rz, double half_plan,
                                        const std::vector<double>& storey_heights, double factor)
{
    return check_torsional_irregularity(
        edge_drifts(Direction::X, u, rz, std::vector<double>(u.size(), half_plan), 2 * half_plan), storey_heights,
        factor);
}

/// The run's torsional check of its own direction's static step, at 0.75 R.
TorsionalIrregularityCheck torsion_of(const json& ref)
{
    const json& in = ref.at("inputs");
    const bool x = test::direction(ref) == Direction::X;
    std::vector<double> u, rz;
    for (const json& m : ref.at("master_disp")) {
        u.push_back(m.at(x ? "ux" : "uy"));
        rz.push_back(m.at("rz"));
    }
    return plan_torsion(u, rz, ref.at("checks").at("torsion_b2"),
                        std::vector<double>(in.at("nz").get<std::size_t>(), in.at("dz").get<double>()),
                        0.75 * in.at("R").get<double>());
}

struct ReferenceVerdicts {
    const char* name;
    bool spectral_drift_ok;
};

void PrintTo(const ReferenceVerdicts& v, std::ostream* os) { *os << v.name; }

class E030ChecksReference : public testing::TestWithParam<ReferenceVerdicts> {};

TEST_P(E030ChecksReference, GivesTheRunsChecks)
{
    const json ref = test::reference_run(GetParam().name);
    const json& expected = ref.at("checks");
    const E030Checks c = e030_checks(inputs_of(ref));

    EXPECT_EQ(c.drift_limit_permille, expected.at("drift_limit_permille").get<double>());
    EXPECT_EQ(c.max_drift_permille, expected.at("max_drift_permille").get<double>());
    EXPECT_EQ(c.drift_ok, expected.at("drift_ok").get<bool>());
    EXPECT_EQ(c.spectral_drift_ok, GetParam().spectral_drift_ok);
    const TorsionalIrregularityCheck t = torsion_of(ref);
    test::expect_relative(t.ratio, expected.at("torsion_ratio"), 1e-9, "torsion ratio");
    // Every reference turns less than 1.1 times its mean drift.
    EXPECT_EQ(t.verdict, TorsionalIrregularity::None);
}

INSTANTIATE_TEST_SUITE_P(OpenSeesRuns, E030ChecksReference,
                         testing::Values(ReferenceVerdicts{"A", true}, ReferenceVerdicts{"B", false},
                                         ReferenceVerdicts{"C", false}, ReferenceVerdicts{"P", false},
                                         ReferenceVerdicts{"Q", false}, ReferenceVerdicts{"R", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The usual frame: 9.4, 11.8 and 7.5 per mille statically, all above 7.
TEST(DriftCheck, EachStoreyAgainstTheLimit)
{
    const E030Checks c = e030_checks(inputs_of(test::reference_run("B")));
    EXPECT_EQ(c.storey_drift_ok, std::vector<bool>({false, false, false}));
    EXPECT_EQ(c.spectral_storey_drift_ok, std::vector<bool>({false, false, true}));  // 7.5, 9.4, 5.9

    const DriftCheck d = check_drifts({7.0, -7.5, 3});
    EXPECT_EQ(d.max_permille, 7.5);
    EXPECT_EQ(d.storey_ok, std::vector<bool>({true, false, true}));  // the limit itself passes
    EXPECT_FALSE(d.ok);
    EXPECT_TRUE(check_drifts({}).ok);
}

// Storeys of 3 m, 0.75 R = 6, b/2 = 5 m: storey drifts du at the master and
// turns adding t = drz b/2 at one edge, taking it at the other, so that
// ratio = (du + t) / du and the edge drift is (du + t) 6 / 3 1000 per mille.
TEST(TorsionCheck, HandMadeStoreys)
{
    // du 0.010 t 0.002: 1.2 at 24 per mille; du 0.010 t 0.004: 1.4 at 28;
    // du 0.001 t 0.0006: 1.6 but only 3.2 per mille, not counted.
    const std::vector<double> u = {0.010, 0.020, 0.021};
    const std::vector<double> rz = {0.002 / 5, 0.006 / 5, 0.0066 / 5};
    const TorsionalIrregularityCheck t = plan_torsion(u, rz, 5, {3, 3, 3}, 6);
    ASSERT_EQ(t.ratio.size(), 3u);
    EXPECT_NEAR(t.ratio[0], 1.2, 1e-12);
    EXPECT_NEAR(t.ratio[1], 1.4, 1e-12);
    EXPECT_NEAR(t.ratio[2], 1.6, 1e-12);
    EXPECT_EQ(t.counted, std::vector<bool>({true, true, false}));
    EXPECT_EQ(t.verdict, TorsionalIrregularity::Irregular);

    // Turning the other way changes nothing; a third storey of du 0.002 t 0.0012
    // (6.4 per mille) is counted and extreme.
    const std::vector<double> rz_other_way = {-rz[0], -rz[1], -rz[2]};
    EXPECT_EQ(plan_torsion(u, rz_other_way, 5, {3, 3, 3}, 6).counted, t.counted);
    const TorsionalIrregularityCheck extreme =
        plan_torsion({0.010, 0.020, 0.022}, {rz[0], rz[1], 0.0072 / 5}, 5, {3, 3, 3}, 6);
    EXPECT_NEAR(extreme.ratio[2], 1.6, 1e-12);
    EXPECT_EQ(extreme.verdict, TorsionalIrregularity::Extreme);

    // A storey that does not move is uniform; turning alone is all at the edges.
    const TorsionalIrregularityCheck still = plan_torsion({0.0, 0.0}, {0.0, 0.001}, 5, {3, 3}, 6);
    EXPECT_EQ(still.ratio[0], 1);
    EXPECT_FALSE(still.counted[0]);
    EXPECT_EQ(still.ratio[1], 1);  // D+ = -D-: both edges drift as much

    EXPECT_THROW(plan_torsion({0.01}, {}, 5, {3}, 6), std::invalid_argument);
    EXPECT_THROW(plan_torsion({0.01}, {0.0}, 5, {3, 3}, 6), std::invalid_argument);

    // Each storey over its own height: the third storey (3.2 per mille over 3 m) counts over
    // 2 m (4.8), the first (24 over 3 m) no longer over 30 m (2.4).
    EXPECT_EQ(plan_torsion(u, rz, 5, {30, 3, 2}, 6).counted, std::vector<bool>({false, true, true}));
}

// The thresholds of Table 9 on storeys of exact binary values: b/2 = 0.5 m,
// h = 3 m, 0.75 R = 6, every storey counted. A storey of du with a turn
// adding t at one edge has the ratio (du + t) / du; a storey that takes the
// turn back (t < 0 at the same edge) the same ratio the other way.
TEST(TorsionCheck, ThresholdsOfTheRatio)
{
    struct Storey {
        double du, dt;  // storey drift at the master, m; turn times b/2, m
    };
    const struct {
        const char* what;
        std::vector<Storey> storeys;
        std::vector<double> ratios;
        TorsionalIrregularity expected;
    } cases[] = {
        {"1.25 is regular", {{0.25, 0.0625}}, {1.25}, TorsionalIrregularity::None},
        {"1.375 is irregular", {{0.25, 0.09375}}, {1.375}, TorsionalIrregularity::Irregular},
        {"1.5 itself is irregular, not extreme", {{0.25, 0.125}}, {1.5}, TorsionalIrregularity::Irregular},
        {"1.625 is extreme", {{0.25, 0.15625}}, {1.625}, TorsionalIrregularity::Extreme},
        {"an extreme storey below an irregular one",
         {{0.25, 0.15625}, {0.25, 0.09375}},
         {1.625, 1.375},
         TorsionalIrregularity::Extreme},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> u, rz;
        double ui = 0, ti = 0;
        for (const Storey& s : c.storeys) {
            ui += s.du;
            ti += s.dt;
            u.push_back(ui);
            rz.push_back(ti / 0.5);
        }
        const TorsionalIrregularityCheck t = plan_torsion(u, rz, 0.5, std::vector<double>(u.size(), 3.0), 6);
        ASSERT_EQ(t.ratio.size(), c.ratios.size());
        for (std::size_t j = 0; j < c.ratios.size(); ++j)
            EXPECT_NEAR(t.ratio[j], c.ratios[j], 1e-12) << j;
        EXPECT_EQ(t.verdict, c.expected);
    }
}

// Half the limit, 3.5 per mille, decides which storeys count: with b/2 = 0.5,
// h = 1 m and 0.75 R = 1, a storey of 3.4 per mille at its larger edge turning
// 1.7 times its mean does not count; one of 3.6 per mille turning 1.2 times does.
TEST(TorsionCheck, OnlyStoreysAboveHalfTheLimitCount)
{
    const TorsionalIrregularityCheck t = plan_torsion({0.002, 0.005}, {0.0014 / 0.5, 0.0020 / 0.5}, 0.5, {1, 1}, 1);
    EXPECT_NEAR(t.ratio[0], 1.7, 1e-12);
    EXPECT_NEAR(t.ratio[1], 1.2, 1e-12);
    EXPECT_EQ(t.counted, std::vector<bool>({false, true}));
    EXPECT_EQ(t.verdict, TorsionalIrregularity::None);
}

TEST(StaticMethod, WhereItApplies)
{
    using Found = std::vector<std::string>;
    const struct {
        double Z, height;
        Found irregularities;
        bool applicable;
        const char* reason;
    } cases[] = {
        {0.10, 40, {"irregularidad torsional extrema en X"}, true, "Zona 1 (Z ≤ 0.10): el método estático se aplica"},
        {0.45, 27, {}, true, "Estructura regular de 27 m de altura (≤ 30 m)"},
        {0.45, 30, {}, true, "de 30 m de altura"},
        {0.25, 11.2, {}, true, "de 11.2 m de altura"},
        {0.45, 30.000001, {}, false, "La altura de 30 m supera los 30 m"},
        {0.45, 33, {}, false, "La altura de 33 m supera los 30 m"},
        {0.45, 9, {"irregularidad torsional en Y"}, false, "La estructura tiene irregularidad torsional en Y, y fuera"},
        {0.35, 36, {"piso blando extremo en X", "irregularidad de masa"}, false,
         "piso blando extremo en X y irregularidad de masa, y fuera de la zona 1 el método estático se aplica solo a "
         "estructuras regulares de hasta 30 m de altura (esta tiene 36 m)"},
        {0.10000001, 9, {"irregularidad de masa"}, false, "irregularidad de masa"},
    };
    for (const auto& c : cases) {
        const StaticMethodApplicability a = static_method_applicability(c.Z, c.height, c.irregularities);
        EXPECT_EQ(a.applicable, c.applicable) << c.Z << " " << c.height;
        EXPECT_NE(a.reason.find(c.reason), std::string::npos) << a.reason;
    }
    const std::string regular = static_method_applicability(0.45, 9, {}).reason;
    EXPECT_NE(regular.find("se verificaron la torsional, la de rigidez (piso blando) y la de masa"), std::string::npos)
        << regular;
}

}  // namespace
}  // namespace analysis
