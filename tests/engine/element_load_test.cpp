// Member loads (eleLoad -beamUniform, whole and partial, linearly varying)
// and localForce against closed forms: clamped beams, a cantilever under a
// partial trapezoid in both planes and along its axis, a portal's
// equilibrium, the load leaving with its pattern, and the end forces of many
// displaced states read at once.

#include "engine/element_load.h"
#include "engine/engine.h"
#include "support/grid_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr double kE = 2.0e10, kG = 0.8e10, kA = 0.125, kJ = 2.9e-3, kIy = 0.65e-3, kIz = 2.6e-3;

// int_a^b w(s) g(s) ds of w linear from wa to wb, for a polynomial g of
// degree 3 at most: three Gauss points are exact.
double integrate(double wa, double wb, double a, double b, const std::function<double(double)>& g)
{
    const double h = 0.5 * (b - a), c = 0.5 * (a + b), r = std::sqrt(0.6);
    const std::array<double, 3> t = {-r, 0.0, r}, wt = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    double sum = 0;
    for (int k = 0; k < 3; ++k) {
        const double s = c + h * t[k];
        sum += wt[k] * (wa + (wb - wa) * (s - a) / (b - a)) * g(s) * h;
    }
    return sum;
}

void near(double actual, double expected, double scale, const char* what)
{
    EXPECT_NEAR(actual, expected, 1e-11 * scale) << what;
}

/// A beam along X on vecxz (1, -1, 0): local x = +X, y = +Z, z = -Y.
void buildBeam(fe::Engine& e, double L, int members, const fe::Flags6& iFix, const fe::Flags6& jFix)
{
    e.wipe();
    e.model(3, 6);
    for (int n = 0; n <= members; ++n)
        e.node(n + 1, L * n / members, 0, 0);
    e.fix(1, iFix);
    e.fix(members + 1, jFix);
    e.geomTransf(fe::TransfType::Linear, 1, {1, -1, 0});
    for (int m = 1; m <= members; ++m)
        e.element({m, m, m + 1, kA, kE, kG, kJ, kIy, kIz, 1, 0.0});
    e.timeSeries(fe::TimeSeriesType::Linear, 1);
    e.pattern(fe::PatternType::Plain, 1, 1);
}

const fe::Flags6 clamped{1, 1, 1, 1, 1, 1}, free6{0, 0, 0, 0, 0, 0};

TEST(MemberLoad, ClampedBeamUnderAUniformLoadCarriesWL2Over12)
{
    // Two members meet at midspan, so the load reaches the free middle node
    // through the right-hand side and the ends read it back through K.
    constexpr double L = 6.0, wy = -12.0e3, wz = 5.0e3;
    fe::Engine e;
    buildBeam(e, L, 2, clamped, clamped);
    for (int m : {1, 2})
        e.eleLoad(m, fe::BeamUniformLoad::uniform(wy, wz));
    ASSERT_EQ(fe::testing::staticStep(e), 0) << fe::testing::failureText(e);
    const fe::Vec12 f1 = e.localForce(1), f2 = e.localForce(2);
    const double V = wy * L / 2, M = wy * L * L / 12, scale = std::abs(M);
    near(f1[1], -V, scale, "Vy_1");
    near(f1[5], -M, scale, "Mz_1 > 0 under gravity");
    near(f2[7], -V, scale, "Vy_2");
    near(f2[11], M, scale, "Mz_2 < 0 under gravity");
    near(f1[2], -wz * L / 2, scale, "Vz_1");
    near(f1[4], wz * L * L / 12, scale, "My_1");
    near(f2[10], -wz * L * L / 12, scale, "My_2");
    // Midspan: w L^4 / (384 E I), local y = +Z and local z = -Y.
    near(e.nodeDisp(2, 3), wy * std::pow(L, 4) / (384 * kE * kIz), 1e-3, "UZ at midspan");
    near(e.nodeDisp(2, 2), -wz * std::pow(L, 4) / (384 * kE * kIy), 1e-3, "UY at midspan");
}

TEST(MemberLoad, SymmetricTrapezoidOnAClampedBeamAsTheClosedForm)
{
    // A panel's edge: 0 -> p over [0, a], p over [a, L - a], p -> 0 over [L - a, L].
    constexpr double L = 6.0, a = 2.0, p = 10787.315;
    fe::Engine e;
    buildBeam(e, L, 1, clamped, clamped);
    e.eleLoad(1, {0.0, 0, 0, 0.0, a / L, -p, 0, 0});
    e.eleLoad(1, {-p, 0, 0, a / L, (L - a) / L, -p, 0, 0});
    e.eleLoad(1, {-p, 0, 0, (L - a) / L, 1.0, 0.0, 0, 0});
    ASSERT_EQ(fe::testing::staticStep(e), 0) << fe::testing::failureText(e);
    const fe::Vec12 f = e.localForce(1);
    const double alpha = a / L, M = p * L * L / 12 * (1 - 2 * alpha * alpha + alpha * alpha * alpha);
    near(f[5], M, M, "Mz_1");
    near(f[11], -M, M, "Mz_2");
    near(f[1], p * (L - a) / 2, M, "Vy_1");
    near(f[7], p * (L - a) / 2, M, "Vy_2");

    // The three pieces handed over at once are the same loads, bit for bit.
    fe::Engine together;
    buildBeam(together, L, 1, clamped, clamped);
    together.eleLoad(1, std::vector<fe::BeamUniformLoad>{
                            {0.0, 0, 0, 0.0, a / L, -p, 0, 0}, {-p, 0, 0, a / L, (L - a) / L, -p, 0, 0},
                            {-p, 0, 0, (L - a) / L, 1.0, 0.0, 0, 0}});
    ASSERT_EQ(fe::testing::staticStep(together), 0) << fe::testing::failureText(together);
    EXPECT_EQ(together.localForce(1), f);
}

TEST(MemberLoad, PartialLinearLoadOnAClampedBeamIsTheIntegralOfThePointLoadForces)
{
    // Clamped-beam forces of a point load P at s, integrated over the load:
    // M_i = -P s (L-s)^2 / L^2, M_j = P s^2 (L-s) / L^2,
    // V_i = -P (L-s)^2 (L+2s) / L^3, V_j = -P s^2 (3L-2s) / L^3.
    constexpr double L = 5.0, a = 1.1, b = 3.9, wa = -7.0e3, wb = -2.5e3;
    const fe::Vec12 f = fe::fixedEndForces({wa, -wb, 4.0e3, a / L, b / L, wb, -wa, 1.0e3}, L);
    const auto I = [&](double ya, double yb, const std::function<double(double)>& g) {
        return integrate(ya, yb, a, b, g);
    };
    const double L2 = L * L, L3 = L2 * L, scale = 1e4 * L;
    const auto vi = [&](double s) { return -(L - s) * (L - s) * (L + 2 * s) / L3; };
    const auto vj = [&](double s) { return -s * s * (3 * L - 2 * s) / L3; };
    const auto mi = [&](double s) { return -s * (L - s) * (L - s) / L2; };
    const auto mj = [&](double s) { return s * s * (L - s) / L2; };
    near(f[1], I(wa, wb, vi), scale, "Vy_1");
    near(f[7], I(wa, wb, vj), scale, "Vy_2");
    near(f[5], I(wa, wb, mi), scale, "Mz_1");
    near(f[11], I(wa, wb, mj), scale, "Mz_2");
    // The x-z plane is the x-y plane with rz -> -ry.
    near(f[2], I(-wb, -wa, vi), scale, "Vz_1");
    near(f[8], I(-wb, -wa, vj), scale, "Vz_2");
    near(f[4], -I(-wb, -wa, mi), scale, "My_1");
    near(f[10], -I(-wb, -wa, mj), scale, "My_2");
    near(f[0], I(4.0e3, 1.0e3, [&](double s) { return -(L - s) / L; }), scale, "N_1");
    near(f[6], I(4.0e3, 1.0e3, [&](double s) { return -s / L; }), scale, "N_2");
    for (int d : {3, 9})
        EXPECT_EQ(f[static_cast<std::size_t>(d)], 0.0);
}

TEST(MemberLoad, CantileverUnderAPartialTrapezoidMovesAndHoldsAsStaticsSays)
{
    // Loaded from 0.2 L to 0.7 L in both planes and along its axis: the free
    // end moves by the integrals of the load times the cantilever's
    // influence functions, the clamped end holds the resultants.
    constexpr double L = 4.0, a = 0.8, b = 2.8;
    constexpr double ya = -6.0e3, yb = -1.5e3, za = 2.0e3, zb = 3.5e3, xa = 1.0e3, xb = -4.0e3;
    fe::Engine e;
    buildBeam(e, L, 1, clamped, free6);
    e.eleLoad(1, {ya, za, xa, a / L, b / L, yb, zb, xb});
    ASSERT_EQ(fe::testing::staticStep(e), 0) << fe::testing::failureText(e);
    const auto I = [&](double wa, double wb, const std::function<double(double)>& g) {
        return integrate(wa, wb, a, b, g);
    };
    const auto one = [](double) { return 1.0; };
    const auto arm = [](double s) { return s; };
    const auto deflection = [&](double s) { return s * s * (3 * L - s) / 6; };
    const auto slope = [](double s) { return s * s / 2; };
    // Local v = UZ, w = -UY, rz = -RY, ry = RZ.
    const double v = I(ya, yb, deflection) / (kE * kIz), w = I(za, zb, deflection) / (kE * kIy);
    near(e.nodeDisp(2, 3), v, std::abs(v), "tip v");
    near(e.nodeDisp(2, 5), -I(ya, yb, slope) / (kE * kIz), std::abs(v), "tip rz");
    near(e.nodeDisp(2, 2), -w, std::abs(w), "tip w");
    near(e.nodeDisp(2, 6), -I(za, zb, slope) / (kE * kIy), std::abs(w), "tip ry");
    near(e.nodeDisp(2, 1), I(xa, xb, arm) / (kE * kA), 1e-6, "tip u");

    const fe::Vec12 f = e.localForce(1);
    const double scale = 1e4 * L;
    near(f[0], -I(xa, xb, one), scale, "N_1");
    near(f[1], -I(ya, yb, one), scale, "Vy_1");
    near(f[2], -I(za, zb, one), scale, "Vz_1");
    near(f[5], -I(ya, yb, arm), scale, "Mz_1");
    near(f[4], I(za, zb, arm), scale, "My_1");
    for (int d = 6; d < 12; ++d)
        near(f[static_cast<std::size_t>(d)], 0.0, scale, "free end");
}

TEST(MemberLoad, PortalFramesBaseForcesBalanceTheLoads)
{
    // Two columns (vecxz (1, 0, 0): local x = +Z) carry their weight along
    // their axis and a beam a trapezoid and its own weight.
    fe::Engine e;
    e.model(3, 6);
    e.node(1, 0, 0, 0);
    e.node(2, 5, 0, 0);
    e.node(3, 0, 0, 3);
    e.node(4, 5, 0, 3);
    e.fix(1, clamped);
    e.fix(2, clamped);
    e.geomTransf(fe::TransfType::Linear, 1, {1, 0, 0});
    e.geomTransf(fe::TransfType::Linear, 2, {1, -1, 0});
    e.element({1, 1, 3, kA, kE, kG, kJ, kIy, kIz, 1, 0.0});
    e.element({2, 2, 4, kA, kE, kG, kJ, kIy, kIz, 1, 0.0});
    e.element({3, 3, 4, kA, kE, kG, kJ, kIy, kIz, 2, 0.0});
    e.timeSeries(fe::TimeSeriesType::Linear, 1);
    e.pattern(fe::PatternType::Plain, 1, 1);
    constexpr double wc = -3765.75, wb = -2941.995, p = -8000.0;
    e.eleLoad(1, fe::BeamUniformLoad::uniform(0, 0, wc));
    e.eleLoad(2, fe::BeamUniformLoad::uniform(0, 0, wc));
    e.eleLoad(3, fe::BeamUniformLoad::uniform(wb, 0));
    e.eleLoad(3, {0, 0, 0, 0.0, 0.4, p, 0, 0});
    e.eleLoad(3, {p, 0, 0, 0.4, 1.0, 0, 0, 0});
    ASSERT_EQ(fe::testing::staticStep(e), 0) << fe::testing::failureText(e);
    const double total = -(2 * 3 * wc + 5 * wb + 0.5 * p * 5);
    const fe::Vec12 c1 = e.localForce(1), c2 = e.localForce(2);
    near(c1[0] + c2[0], total, total, "columns' N_1 hold everything");
    EXPECT_GT(c1[0], 0.0);
    EXPECT_LT(c1[6], 0.0);
    // At node 3 the column's top and the beam's end balance (the node is free).
    const fe::Vec12 beam = e.localForce(3);
    near(c1[6] + beam[1], 0.0, total, "vertical force at node 3");
}

TEST(MemberLoad, LeavesWithItsPatternAndKeepsTheFactorisation)
{
    constexpr double L = 6.0;
    fe::Engine e;
    buildBeam(e, L, 2, clamped, clamped);
    e.eleLoad(1, fe::BeamUniformLoad::uniform(-1.0e4, 0));
    ASSERT_EQ(fe::testing::staticStep(e), 0);
    const int factorizations = e.stiffnessFactorizations();
    const double loaded = e.nodeDisp(2, 3);
    EXPECT_LT(loaded, 0.0);

    e.removeLoadPattern(1);
    e.reset();
    for (int d = 0; d < 12; ++d)
        EXPECT_EQ(e.localForce(1)[static_cast<std::size_t>(d)], 0.0) << "at rest after reset";
    e.pattern(fe::PatternType::Plain, 2, 1);
    e.load(2, {0, 0, -5.0e3, 0, 0, 0});
    ASSERT_EQ(fe::testing::staticStep(e), 0);
    EXPECT_EQ(e.stiffnessFactorizations(), factorizations);
    // Only the nodal load acts now: the two members carry it alike.
    const fe::Vec12 f1 = e.localForce(1), f2 = e.localForce(2);
    EXPECT_NEAR(f1[1], 2.5e3, 1e-6);
    EXPECT_NEAR(f2[7], 2.5e3, 1e-6);
    // The end forces of given displacements are the stiffness's alone.
    const fe::Vec6 mid = {e.nodeDisp(2, 1), e.nodeDisp(2, 2), e.nodeDisp(2, 3),
                          e.nodeDisp(2, 4), e.nodeDisp(2, 5), e.nodeDisp(2, 6)};
    const fe::Vec12 g = e.localForce(1, fe::Vec6{}, mid);
    for (std::size_t d = 0; d < 12; ++d)
        EXPECT_NEAR(g[d], f1[d], 1e-9 * 5.0e3);
}

TEST(MemberLoad, EveryMemberForManyStatesAtOnceIsLocalForceOfEach)
{
    // A frame's columns and beams both ways, the masters among the nodes,
    // and arbitrary displaced states of every node.
    fe::testing::GridFrame g;
    g.nx = 2;
    g.ny = 1;
    g.nz = 2;
    g.E = kE;
    g.G = kG;
    g.column = {kA, kJ, kIy, kIz, 0.0};
    g.beam = {kA / 2, kJ / 2, kIy / 2, kIz / 2, 0.0};
    fe::Engine e;
    fe::testing::buildGridFrame(e, g);
    const std::vector<int> nodes = e.getNodeTags(), elements = e.getEleTags();
    constexpr std::size_t states = 3;
    std::vector<fe::Vec6> u(nodes.size() * states);
    for (std::size_t n = 0; n < u.size(); ++n)
        for (std::size_t d = 0; d < 6; ++d)
            u[n][d] = std::sin(1.0 + 7.0 * static_cast<double>(n) + static_cast<double>(d)) * (d < 3 ? 1e-3 : 1e-4);
    std::vector<fe::Vec12> all(elements.size() * states);
    e.localForces(u.data(), states, all.data());
    const auto at = [&](int tag) {
        return static_cast<std::size_t>(std::lower_bound(nodes.begin(), nodes.end(), tag) - nodes.begin());
    };
    for (std::size_t m = 0; m < elements.size(); ++m) {
        const std::array<int, 2> ends = e.eleNodes(elements[m]);
        for (std::size_t k = 0; k < states; ++k) {
            const fe::Vec12 one =
                e.localForce(elements[m], u[at(ends[0]) * states + k], u[at(ends[1]) * states + k]);
            for (std::size_t d = 0; d < 12; ++d)
                EXPECT_EQ(all[m * states + k][d], one[d]) << "element " << elements[m] << " state " << k;
        }
    }
}

TEST(MemberLoad, RefusedLoadsLeaveNothing)
{
    fe::Engine e;
    buildBeam(e, 4.0, 1, clamped, clamped);
    EXPECT_THROW(e.eleLoad(7, fe::BeamUniformLoad::uniform(-1, 0)), fe::EngineError);
    EXPECT_THROW(e.eleLoad(1, {-1, 0, 0, 0.5, 0.5, -1, 0, 0}), fe::EngineError);
    EXPECT_THROW(e.eleLoad(1, {-1, 0, 0, -0.1, 0.5, -1, 0, 0}), fe::EngineError);
    EXPECT_THROW(e.eleLoad(1, {-1, 0, 0, 0.0, 1.5, -1, 0, 0}), fe::EngineError);
    EXPECT_THROW(e.eleLoad(1, {NAN, 0, 0, 0.0, 1.0, -1, 0, 0}), fe::EngineError);
    EXPECT_THROW(e.localForce(9), fe::EngineError);
    // One refused load of several: none is taken, and the step carries no load.
    EXPECT_THROW(e.eleLoad(1, std::vector<fe::BeamUniformLoad>{fe::BeamUniformLoad::uniform(-1, 0),
                                                                {-1, 0, 0, 0.5, 0.5, -1, 0, 0}}),
                 fe::EngineError);
    ASSERT_EQ(fe::testing::staticStep(e), 0) << fe::testing::failureText(e);
    EXPECT_EQ(e.localForce(1), fe::Vec12{});
    e.removeLoadPattern(1);
    EXPECT_THROW(e.eleLoad(1, fe::BeamUniformLoad::uniform(-1, 0)), fe::EngineError);
}

}  // namespace
