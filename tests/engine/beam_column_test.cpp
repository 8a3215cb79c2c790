// The elastic beam-column against closed forms: cantilevers along X, Y and Z
// under forces and moments in both bending planes, axial load and torsion;
// its end forces against the local stiffness along the axes and at an angle.

#include "engine/beam_column.h"
#include "engine/engine.h"
#include "engine/geom_transf.h"
#include "support/grid_frame.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Distinct values, so that swapping any two of them shows.
constexpr double kL = 3.0, kE = 2.0e10, kG = 0.8e10, kA = 0.16, kJ = 3.6e-3, kIy = 2.1e-3, kIz = 5.3e-3;

struct CantileverCase {
    const char* name;
    fe::Vec3 axis;  // member direction from the fixed end
    fe::Vec3 vecxz;
    fe::Vec6 load;  // at the free end
    int dof;        // 1..6
    double expected;
};

void PrintTo(const CantileverCase& c, std::ostream* os) { *os << c.name; }

class Cantilever : public ::testing::TestWithParam<CantileverCase> {};

void buildCantilever(fe::Engine& engine, const fe::Vec3& axis, const fe::Vec3& vecxz, fe::TransfType type)
{
    engine.wipe();
    engine.model(3, 6);
    engine.node(1, 0, 0, 0);
    engine.node(2, kL * axis[0], kL * axis[1], kL * axis[2]);
    engine.fix(1, {1, 1, 1, 1, 1, 1});
    engine.geomTransf(type, 1, vecxz);
    engine.element({1, 1, 2, kA, kE, kG, kJ, kIy, kIz, 1, 0.0});
}

TEST_P(Cantilever, TipMovesAsTheClosedForm)
{
    const CantileverCase& c = GetParam();
    fe::Engine engine;
    buildCantilever(engine, c.axis, c.vecxz, fe::TransfType::Linear);
    engine.timeSeries(fe::TimeSeriesType::Linear, 1);
    engine.pattern(fe::PatternType::Plain, 1, 1);
    engine.load(2, c.load);
    ASSERT_EQ(fe::testing::staticStep(engine), 0) << fe::testing::failureText(engine);
    EXPECT_NEAR(engine.nodeDisp(2, c.dof), c.expected, 1e-10 * std::abs(c.expected));
}

constexpr double P = 1.0e4, M = 2.0e4;
const fe::Vec3 alongX{1, 0, 0}, alongY{0, 1, 0}, alongZ{0, 0, 1};
const fe::Vec3 columnVec{1, 0, 0}, beamVec{1, -1, 0};

// A column along Z with vecxz (1,0,0) has local y = -Y and local z = X:
// X bends it with Iy, Y with Iz. Beams with vecxz (1,-1,0) have a vertical
// local y, so vertical loads bend them with Iz.
INSTANTIATE_TEST_SUITE_P(
    ClosedForms, Cantilever,
    ::testing::Values(
        CantileverCase{"ColumnFxDisp", alongZ, columnVec, {P, 0, 0, 0, 0, 0}, 1, P* kL* kL* kL / (3 * kE * kIy)},
        CantileverCase{"ColumnFxRot", alongZ, columnVec, {P, 0, 0, 0, 0, 0}, 5, P* kL* kL / (2 * kE * kIy)},
        CantileverCase{"ColumnFyDisp", alongZ, columnVec, {0, P, 0, 0, 0, 0}, 2, P* kL* kL* kL / (3 * kE * kIz)},
        CantileverCase{"ColumnFyRot", alongZ, columnVec, {0, P, 0, 0, 0, 0}, 4, -P* kL* kL / (2 * kE * kIz)},
        CantileverCase{"ColumnMyRot", alongZ, columnVec, {0, 0, 0, 0, M, 0}, 5, M* kL / (kE * kIy)},
        CantileverCase{"ColumnMyDisp", alongZ, columnVec, {0, 0, 0, 0, M, 0}, 1, M* kL* kL / (2 * kE * kIy)},
        CantileverCase{"ColumnMxRot", alongZ, columnVec, {0, 0, 0, M, 0, 0}, 4, M* kL / (kE * kIz)},
        CantileverCase{"ColumnMxDisp", alongZ, columnVec, {0, 0, 0, M, 0, 0}, 2, -M* kL* kL / (2 * kE * kIz)},
        CantileverCase{"ColumnAxial", alongZ, columnVec, {0, 0, P, 0, 0, 0}, 3, P* kL / (kE * kA)},
        CantileverCase{"ColumnTorsion", alongZ, columnVec, {0, 0, 0, 0, 0, M}, 6, M* kL / (kG * kJ)},
        CantileverCase{"BeamXVertical", alongX, beamVec, {0, 0, P, 0, 0, 0}, 3, P* kL* kL* kL / (3 * kE * kIz)},
        CantileverCase{"BeamXVerticalRot", alongX, beamVec, {0, 0, P, 0, 0, 0}, 5, -P* kL* kL / (2 * kE * kIz)},
        CantileverCase{"BeamXLateral", alongX, beamVec, {0, P, 0, 0, 0, 0}, 2, P* kL* kL* kL / (3 * kE * kIy)},
        CantileverCase{"BeamXTorsion", alongX, beamVec, {0, 0, 0, M, 0, 0}, 4, M* kL / (kG * kJ)},
        CantileverCase{"BeamYVertical", alongY, beamVec, {0, 0, P, 0, 0, 0}, 3, P* kL* kL* kL / (3 * kE * kIz)},
        CantileverCase{"BeamYVerticalRot", alongY, beamVec, {0, 0, P, 0, 0, 0}, 4, P* kL* kL / (2 * kE * kIz)},
        CantileverCase{"BeamYLateral", alongY, beamVec, {P, 0, 0, 0, 0, 0}, 1, P* kL* kL* kL / (3 * kE * kIy)},
        CantileverCase{"BeamYAxial", alongY, beamVec, {0, P, 0, 0, 0, 0}, 2, P* kL / (kE * kA)}),
    [](const auto& info) { return std::string(info.param.name); });

struct AxesCase {
    fe::Vec3 axis, vecxz;
    Eigen::Vector3d x, y, z;
};

TEST(LocalAxes, ColumnsAndBeamsGetTheConventionalAxes)
{
    const AxesCase cases[] = {
        {alongZ, columnVec, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
        {alongX, beamVec, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {alongY, beamVec, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const AxesCase& c : cases) {
        const auto axes = fe::localAxes({0, 0, 0}, {2 * c.axis[0], 2 * c.axis[1], 2 * c.axis[2]}, c.vecxz);
        ASSERT_TRUE(axes);
        EXPECT_NEAR(axes->length, 2.0, 1e-15);
        EXPECT_LT((axes->x - c.x).norm(), 1e-15);
        EXPECT_LT((axes->y - c.y).norm(), 1e-15);
        EXPECT_LT((axes->z - c.z).norm(), 1e-15);
    }
    EXPECT_FALSE(fe::localAxes({0, 0, 0}, {0, 0, 3}, {0, 0, 2}));  // vecxz along the member
    EXPECT_FALSE(fe::localAxes({1, 1, 1}, {1, 1, 1}, {1, 0, 0}));  // no length
}

// With no committed axial force the P-Delta transformation adds nothing.
TEST(PDelta, EqualsLinearWithoutAxialForce)
{
    fe::Engine linear, pdelta;
    buildCantilever(linear, {0.3, 0.4, 1.0}, columnVec, fe::TransfType::Linear);
    buildCantilever(pdelta, {0.3, 0.4, 1.0}, columnVec, fe::TransfType::PDelta);
    for (fe::Engine* e : {&linear, &pdelta}) {
        e->analysis(fe::AnalysisType::Transient);
        e->integrator(fe::GimmeMCK{0.0, 0.0, 1.0});
        ASSERT_EQ(e->analyze(1, 0.0), 0);
    }
    EXPECT_EQ(linear.printA(), pdelta.printA());
}

// A P-Delta cantilever column under a committed axial force P (compression
// positive here): its lateral tip stiffness, tip rotation free, is
// 3EI/L^3 - P/L. The transformation's geometric stiffness is linear in the
// axial force, so the engine gives this first-order value to round-off; the
// exact (stability-function) value of a continuous column, 3EI/L^3 - 1.2 P/L
// + O(P^2 L/EI), differs by the bowing of the member between its ends, which
// a P-Delta member leaves out by design.
TEST(PDelta, CommittedAxialForceChangesTheColumnsLateralStiffnessByMinusPOverL)
{
    const double pcr = M_PI * M_PI * kE * kIy / (4 * kL * kL);  // Euler load of the cantilever, bending in x-z
    for (double ratio : {0.05, 0.2, -0.2}) {                    // compression, and tension below
        const double p = ratio * pcr;
        fe::Engine engine;
        buildCantilever(engine, {0, 0, 1}, columnVec, fe::TransfType::PDelta);
        engine.timeSeries(fe::TimeSeriesType::Linear, 1);
        engine.pattern(fe::PatternType::Plain, 1, 1);
        engine.load(2, {0, 0, -p, 0, 0, 0});
        ASSERT_EQ(fe::testing::staticStep(engine), 0);

        engine.wipeAnalysis();
        engine.analysis(fe::AnalysisType::Transient);
        engine.integrator(fe::GimmeMCK{0.0, 0.0, 1.0});
        ASSERT_EQ(engine.analyze(1, 0.0), 0);
        const std::vector<double> k = engine.printA().toDense();  // the tip's six DOFs
        const Eigen::Matrix<double, 6, 6> tip = Eigen::Map<const Eigen::Matrix<double, 6, 6>>(k.data());
        const double lateral = 1.0 / tip.inverse()(0, 0);  // a unit force in X, every other DOF free

        const double expected = 3 * kE * kIy / (kL * kL * kL) - p / kL;
        EXPECT_NEAR(lateral, expected, 1e-9 * expected) << "P/Pcr " << ratio;
        EXPECT_EQ(lateral<3 * kE * kIy / (kL * kL * kL), p> 0) << "P/Pcr " << ratio;
    }
}

// printA after a static step is the K that step solved with: a step on the
// loaded P-Delta column (no reset) has the geometric stiffness in it, one
// after reset the column's at rest again, and wipeAnalysis forgets it.
TEST(PDelta, PrintAAfterAStaticStepIsTheKOfThatStepsState)
{
    const auto printedAfterStep = [](fe::Engine& engine) {
        EXPECT_EQ(fe::testing::staticStep(engine), 0);
        return engine.printA();
    };
    fe::Engine engine;
    buildCantilever(engine, {0, 0, 1}, columnVec, fe::TransfType::PDelta);
    engine.analysis(fe::AnalysisType::Transient);
    engine.integrator(fe::GimmeMCK{0.0, 0.0, 1.0});
    ASSERT_EQ(engine.analyze(1, 0.0), 0);
    const fe::PrintedMatrix atRest = engine.printA();
    engine.timeSeries(fe::TimeSeriesType::Linear, 1);
    engine.pattern(fe::PatternType::Plain, 1, 1);
    engine.load(2, {0, 0, -1e5, 0, 0, 0});

    EXPECT_EQ(printedAfterStep(engine), atRest);
    EXPECT_NE(printedAfterStep(engine), atRest);  // the compressed column's
    engine.reset();
    EXPECT_EQ(printedAfterStep(engine), atRest);
    engine.wipeAnalysis();
    EXPECT_EQ(engine.printA().size(), 0);
}

}  // namespace

namespace {

TEST(EndForces, AreTheLocalStiffnessTimesTheLocalDisplacementsAlongTheAxesAndAtAnAngle)
{
    // Members along each global axis, reversed, and one at an angle: the
    // first take the rotation as a signed permutation, the last as a product.
    struct Member {
        const char* name;
        fe::Vec3 to, vecxz;
    };
    const Member members[] = {{"column", {0, 0, kL}, {1, 0, 0}},
                              {"beam along X", {kL, 0, 0}, {1, -1, 0}},
                              {"beam along Y", {0, kL, 0}, {1, -1, 0}},
                              {"beam along -X", {-kL, 0, 0}, {0, 0, 1}},
                              {"inclined", {1.2, -0.7, 2.5}, {1, 0, 0}}};
    const fe::Vec6 ui = {1.1e-3, -2.3e-3, 0.7e-3, 4.1e-4, -1.9e-4, 2.6e-4};
    const fe::Vec6 uj = {-0.4e-3, 1.7e-3, 2.9e-3, -3.3e-4, 5.2e-4, -0.8e-4};
    const fe::ElasticBeamColumn e{1, 1, 2, kA, kE, kG, kJ, kIy, kIz, 1, 0.0};
    for (const Member& m : members) {
        const fe::LocalAxes axes = *fe::localAxes({0, 0, 0}, m.to, m.vecxz);
        const Eigen::Matrix<double, 12, 1> expected = fe::localStiffness(e, axes.length) * fe::toLocal(ui, uj, axes);
        const fe::Vec12 f = fe::elasticEndForces(e, axes, ui, uj);
        for (int d = 0; d < 12; ++d)
            EXPECT_NEAR(f[static_cast<std::size_t>(d)], expected(d), 1e-12 * expected.cwiseAbs().maxCoeff())
                << m.name << ", component " << d;
    }
}

TEST(ToGlobal, IsTTransposeKTAlongTheAxesAndAtAnAngle)
{
    // Every entry of k distinct, so that an entry taken from the wrong place
    // shows; along the axes R is a signed permutation and T' k T is exact.
    Eigen::Matrix<double, 12, 12> k;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            k(i, j) = 1.0 + i + 12.0 * j + 0.25 * (i * j % 7);
    struct Member {
        const char* name;
        fe::Vec3 to, vecxz;
        bool exact;
    };
    const Member members[] = {{"column", {0, 0, kL}, {1, 0, 0}, true},
                              {"column downwards", {0, 0, -kL}, {0, 1, 0}, true},
                              {"beam along Y", {0, kL, 0}, {1, -1, 0}, true},
                              {"beam along -X", {-kL, 0, 0}, {0, 0, 1}, true},
                              {"inclined", {1.2, -0.7, 2.5}, {1, 0, 0}, false}};
    for (const Member& m : members) {
        const fe::LocalAxes axes = *fe::localAxes({0, 0, 0}, m.to, m.vecxz);
        Eigen::Matrix3d r;
        r << axes.x.transpose(), axes.y.transpose(), axes.z.transpose();
        Eigen::Matrix<double, 12, 12> t = Eigen::Matrix<double, 12, 12>::Zero();
        for (int b = 0; b < 4; ++b)
            t.block<3, 3>(3 * b, 3 * b) = r;
        const Eigen::Matrix<double, 12, 12> expected = t.transpose() * k * t;
        const Eigen::Matrix<double, 12, 12> global = fe::toGlobal(k, axes);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                if (m.exact)
                    EXPECT_EQ(global(i, j), expected(i, j)) << m.name << " (" << i << ", " << j << ")";
                else
                    EXPECT_NEAR(global(i, j), expected(i, j), 1e-12 * k.maxCoeff()) << m.name;
            }
    }
}

}  // namespace
