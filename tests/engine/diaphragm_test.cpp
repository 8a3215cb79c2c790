// One storey on four columns with a rigid floor: lateral and torsional
// stiffness, periods and the master's reduced mass against hand solutions;
// the equation count and order of a grid frame.

#include "engine/engine.h"
#include "support/grid_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kH = 3.0, kLx = 6.0, kLy = 4.0;  // storey height, plan sides
constexpr double kE = 2.0e10, kG = 0.8e10;
constexpr double kA = 0.16, kJ = 3.6e-3, kIy = 2.1e-3, kIz = 1.3e-3;       // columns
constexpr double kAb = 0.125, kJb = 1.8e-3, kIyb = 6.5e-4, kIzb = 2.6e-3;  // beams
constexpr int kMaster = 100;

// Corners 1..4 at the base, 5..8 on top; the master at the plan centre.
// Members carry massPerLength; the top corners carry floorMass / 4 each.
struct Storey {
    bool holdTopRotations = true;  // no beams, column tops kept from rotating
    double floorMass = 0.0;
    double memberMass = 0.0;
};

void buildStorey(fe::Engine& engine, const Storey& s)
{
    const double xy[4][2] = {{0, 0}, {kLx, 0}, {kLx, kLy}, {0, kLy}};
    engine.wipe();
    engine.model(3, 6);
    for (int c = 0; c < 4; ++c) {
        engine.node(1 + c, xy[c][0], xy[c][1], 0.0);
        engine.node(5 + c, xy[c][0], xy[c][1], kH);
    }
    engine.node(kMaster, kLx / 2, kLy / 2, kH);
    engine.fix(kMaster, {0, 0, 1, 1, 1, 0});
    engine.rigidDiaphragm(3, kMaster, {5, 6, 7, 8});
    engine.fixZ(0.0, {1, 1, 1, 1, 1, 1}, 1e-6);
    engine.geomTransf(fe::TransfType::PDelta, 1, {1, 0, 0});
    engine.geomTransf(fe::TransfType::Linear, 2, {1, -1, 0});
    for (int c = 0; c < 4; ++c) {
        engine.element({c, 1 + c, 5 + c, kA, kE, kG, kJ, kIy, kIz, 1, s.memberMass});
        // Held tops keep only the translations; with beams the tops' UZ is held so
        // that the frame sways without axial shortening (the hand solution's premise).
        engine.fix(5 + c, s.holdTopRotations ? fe::Flags6{0, 0, 1, 1, 1, 0} : fe::Flags6{0, 0, 1, 0, 0, 0});
        engine.mass(5 + c, {s.floorMass / 4, s.floorMass / 4, 0.0});
    }
    if (!s.holdTopRotations)
        for (auto [tag, a, b] : {std::array<int, 3>{10, 5, 6}, {11, 8, 7}, {12, 5, 8}, {13, 6, 7}})
            engine.element({tag, a, b, kAb, kE, kG, kJb, kIyb, kIzb, 2, s.memberMass});
}

fe::Vec3 pushMaster(fe::Engine& engine, const fe::Vec6& load)
{
    engine.timeSeries(fe::TimeSeriesType::Linear, 1);
    engine.pattern(fe::PatternType::Plain, 1, 1);
    engine.load(kMaster, load);
    EXPECT_EQ(fe::testing::staticStep(engine), 0) << fe::testing::failureText(engine);
    return {engine.nodeDisp(kMaster, 1), engine.nodeDisp(kMaster, 2), engine.nodeDisp(kMaster, 6)};
}

// A column along Z with vecxz (1,0,0) bends under X with Iy and under Y with Iz.
const double kx = 4 * 12 * kE * kIy / (kH * kH * kH);
const double ky = 4 * 12 * kE * kIz / (kH * kH * kH);
// Each corner at (+-Lx/2, +-Ly/2) from the centre; the columns also twist.
const double ktheta = kx * kLy * kLy / 4 + ky * kLx * kLx / 4 + 4 * kG * kJ / kH;

TEST(Diaphragm, HeldColumnTopsGiveTheShearBuildingStiffness)
{
    fe::Engine engine;
    buildStorey(engine, {});
    const double f = 1.0e5, t = 3.0e4;
    const fe::Vec3 u = pushMaster(engine, {f, 0.5 * f, 0, 0, 0, t});
    EXPECT_NEAR(u[0], f / kx, 1e-10 * f / kx);
    EXPECT_NEAR(u[1], 0.5 * f / ky, 1e-10 * f / ky);
    EXPECT_NEAR(u[2], t / ktheta, 1e-10 * t / ktheta);
    // Slaves follow as a rigid body in plan: u_s = u_m - dy*th, v_s = v_m + dx*th.
    EXPECT_NEAR(engine.nodeDisp(7, 1), u[0] - (kLy / 2) * u[2], 1e-12);
    EXPECT_NEAR(engine.nodeDisp(7, 2), u[1] + (kLx / 2) * u[2], 1e-12);
    EXPECT_DOUBLE_EQ(engine.nodeDisp(7, 6), u[2]);
}

// Sway of a portal with flexible beams: each top joint turns by theta with
// (4 E Ic / h + 6 E Ib / L) theta = 6 E Ic / h^2 * delta (a beam bent in double
// curvature by equal end rotations has 6 E I / L at each end; beams across the
// sway see equal end rotations about their own axis and do not twist).
TEST(Diaphragm, FlexibleBeamsSoftenTheStoreyAsTheSlopeDeflectionSolution)
{
    fe::Engine engine;
    buildStorey(engine, {false, 0.0, 0.0});
    const double ic = kIy, ib = kIzb, f = 1.0e5;
    const double joint = 4 * kE * ic / kH + 6 * kE * ib / kLx;
    const double coupling = 6 * kE * ic / (kH * kH);
    const double k = 4 * (12 * kE * ic / (kH * kH * kH) - coupling * coupling / joint);
    const fe::Vec3 u = pushMaster(engine, {f, 0, 0, 0, 0, 0});
    EXPECT_LT(k, kx);
    EXPECT_NEAR(u[0], f / k, 1e-10 * f / k);
    EXPECT_NEAR(engine.nodeDisp(5, 5), coupling / joint * u[0], 1e-10 * u[0]);
    EXPECT_NEAR(u[2], 0.0, 1e-14);
}

TEST(Diaphragm, PeriodsAreThoseOfTheRigidFloor)
{
    fe::Engine engine;
    const double m = 4.0e4;
    buildStorey(engine, {true, m, 0.0});
    const double polar = m * (kLx * kLx + kLy * kLy) / 4;  // four corner masses at r^2 = (Lx^2 + Ly^2)/4
    const std::vector<double> lambda = engine.eigen(3);
    ASSERT_EQ(lambda.size(), 3u);
    std::vector<double> periods = {2 * kPi * std::sqrt(m / kx), 2 * kPi * std::sqrt(m / ky),
                                   2 * kPi * std::sqrt(polar / ktheta)};
    std::sort(periods.rbegin(), periods.rend());  // lowest eigenvalue first: longest period
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(2 * kPi / std::sqrt(lambda[i]), periods[i], 1e-10) << "mode " << i + 1;
    // Mass-normalised: the master carries the whole floor, m * phi^2 = 1.
    EXPECT_NEAR(std::abs(engine.nodeEigenvector(kMaster, 1, 2)), 1 / std::sqrt(m), 1e-12);
    EXPECT_THROW(engine.eigen(4), fe::EngineError);  // three DOFs carry mass
}

TEST(Diaphragm, MasterCarriesTheFloorMassAndItsPolarMoment)
{
    fe::Engine engine;
    const double m = 4.0e4, rho = 384.0;
    buildStorey(engine, {true, m, rho});
    const fe::PrintedMatrix at = fe::testing::massMatrix(engine);
    const int n = engine.systemSize();
    ASSERT_EQ(n, 3);  // the tops are held but for UX, UY, RZ, which follow the master
    // Masters are numbered last; column tops add rho*h/2 each.
    const double translational = m + 4 * rho * kH / 2;
    const double polar = translational * (kLx * kLx + kLy * kLy) / 4;
    EXPECT_NEAR(at(n - 3, n - 3), translational, 1e-9 * translational);
    EXPECT_NEAR(at(n - 2, n - 2), translational, 1e-9 * translational);
    EXPECT_NEAR(at(n - 1, n - 1), polar, 1e-9 * polar);
    EXPECT_NEAR(at(n - 3, n - 1), 0.0, 1e-9 * polar);  // the centre of mass is the master
    EXPECT_NEAR(at(n - 2, n - 1), 0.0, 1e-9 * polar);
}

// The grid of the 2 x 1 bay example: each floor node keeps UZ, RX, RY, in
// ascending tag order, and the master's UX, UY, RZ come last.
TEST(Numbering, GridFrameEquationsRunNodeByNodeWithTheMastersLast)
{
    fe::testing::GridFrame g;
    g.nx = 2;
    g.ny = 1;
    g.nz = 1;
    g.dx = 4;
    g.dy = 5;
    g.E = kE;
    g.G = kG;
    g.column = {kA, kJ, kIy, kIz, 384.0};
    g.beam = {kAb, kJb, kIyb, kIzb, 300.0};
    g.carga = 12000;
    fe::Engine engine;
    fe::testing::buildGridFrame(engine, g);
    const fe::PrintedMatrix a = fe::testing::massMatrix(engine);
    const int n = engine.systemSize();
    ASSERT_EQ(n, 3 * 1 * (6 + 1));
    // Vertical mass of floor node 6 + i: its column plus its beams' halves.
    const double column = 384.0 * 3 / 2, beamX = 300.0 * 4 / 2, beamY = 300.0 * 5 / 2;
    const double uz[6] = {column + beamX + beamY, column + 2 * beamX + beamY, column + beamX + beamY,
                          column + beamX + beamY, column + 2 * beamX + beamY, column + beamX + beamY};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(a(3 * i, 3 * i), uz[i], 1e-9) << "UZ of node " << 6 + i;
        EXPECT_EQ(a(3 * i + 1, 3 * i + 1), 0.0) << "RX of node " << 6 + i;
        EXPECT_EQ(a(3 * i + 2, 3 * i + 2), 0.0) << "RY of node " << 6 + i;
    }
    // Floor nodal masses 2 * Carga plus the top halves of 6 columns and 7 beams.
    const double floor = 2 * 12000 + 6 * column + 4 * 2 * beamX + 3 * 2 * beamY;
    EXPECT_NEAR(a(n - 3, n - 3), floor, 1e-9 * floor);
}

}  // namespace
