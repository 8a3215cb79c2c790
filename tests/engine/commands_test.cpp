// Commands that cannot be carried out, failed analysis steps, nodal masses
// with fewer than six values, and the eigen residual on a frame without
// diaphragms (whose reduced vector is read straight off the nodes).

#include "engine/engine.h"
#include "small_frames.h"
#include "support/grid_frame.h"

#include <Eigen/Dense>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

using Command = std::function<void(fe::Engine&)>;

struct ErrorCase {
    const char* name;
    Command command;
    const char* commandName;
    std::optional<int> tag;
    const char* reason;  // a part of the reason
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// One storey of one bay with a diaphragm on top, and three restrained spare
// nodes for the cases to use (40 sits on node 5); no pattern yet.
void buildFixture(fe::Engine& e)
{
    e.wipe();
    e.model(3, 6);
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 4; ++c)
            e.node(4 * i + c, 4.0 * (c % 2), 5.0 * (c / 2), 3.0 * i);
    e.node(1000, 2.0, 2.5, 3.0);
    e.fix(1000, {0, 0, 1, 1, 1, 0});
    e.rigidDiaphragm(3, 1000, {4, 5, 6, 7});
    e.fixZ(0.0, {1, 1, 1, 1, 1, 1}, 1e-6);
    e.geomTransf(fe::TransfType::PDelta, 1, {1, 0, 0});
    e.geomTransf(fe::TransfType::Linear, 2, {1, -1, 0});
    e.geomTransf(fe::TransfType::Linear, 3, {0, 0, 1});
    for (int c = 0; c < 4; ++c)
        e.element({c, c, c + 4, 0.16, 2e10, 8e9, 3.6e-3, 2.1e-3, 2.1e-3, 1, 384});
    e.element({4, 4, 5, 0.125, 2e10, 8e9, 1.8e-3, 6.5e-4, 2.6e-3, 2, 300});
    for (int c = 4; c < 8; ++c)
        e.mass(c, {3000, 3000, 0});
    for (auto [tag, x, y, z] : {std::array<double, 4>{40, 4, 0, 3}, {1001, 2, 2.5, 3}, {1002, 0, 0, 6}}) {
        e.node(static_cast<int>(tag), x, y, z);
        e.fix(static_cast<int>(tag), {1, 1, 1, 1, 1, 1});
    }
}

fe::ElasticBeamColumn member(int tag, int i, int j, int transf)
{
    return {tag, i, j, 0.16, 2e10, 8e9, 3.6e-3, 2.1e-3, 2.1e-3, transf, 0};
}

class RefusedCommand : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RefusedCommand, ThrowsNamingWhatAndWhyAndChangesNothing)
{
    const ErrorCase& c = GetParam();
    fe::Engine engine;
    buildFixture(engine);
    const std::vector<int> nodes = engine.getNodeTags(), elements = engine.getEleTags();
    const auto matrix = [&] {
        engine.analysis(fe::AnalysisType::Transient);
        engine.integrator(fe::GimmeMCK{1.0, 0.0, 1.0});
        EXPECT_EQ(engine.analyze(1, 0.0), 0);
        return engine.printA();
    };
    const fe::PrintedMatrix before = matrix();

    using testing::HasSubstr;
    using testing::Property;
    EXPECT_THAT([&] { c.command(engine); },
                testing::Throws<fe::EngineError>(testing::AllOf(
                    Property(&fe::EngineError::command, c.commandName), Property(&fe::EngineError::tag, c.tag),
                    Property(&fe::EngineError::reason, HasSubstr(c.reason)))));
    EXPECT_THAT([&] { c.command(engine); }, testing::ThrowsMessage<fe::EngineError>(HasSubstr(c.commandName)));
    EXPECT_EQ(engine.getNodeTags(), nodes);
    EXPECT_EQ(engine.getEleTags(), elements);
    EXPECT_EQ(matrix(), before);
}

const char* kEle = "element elasticBeamColumn";

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommand,
    ::testing::Values(
        ErrorCase{"DuplicateNode", [](fe::Engine& e) { e.node(4, 9, 9, 9); }, "node", 4, "already exists"},
        ErrorCase{"NonFiniteNode", [](fe::Engine& e) { e.node(50, NAN, 0, 0); }, "node", 50, "finite"},
        ErrorCase{"ModelNot3D", [](fe::Engine& e) { e.model(2, 3); }, "model", std::nullopt, "-ndm 3 -ndf 6"},
        ErrorCase{"FixUnknownNode", [](fe::Engine& e) { e.fix(77, {1, 1, 1, 1, 1, 1}); }, "fix", 77, "no node"},
        ErrorCase{"FixBadFlag", [](fe::Engine& e) { e.fix(4, {0, 2, 0, 0, 0, 0}); }, "fix", 4, "0 or 1"},
        ErrorCase{"FixZNegativeTol", [](fe::Engine& e) { e.fixZ(3.0, {1, 1, 1, 1, 1, 1}, -1); }, "fixZ", std::nullopt, "tolerance"},
        ErrorCase{"DiaphragmOtherPlane", [](fe::Engine& e) { e.rigidDiaphragm(2, 1000, {0}); }, "rigidDiaphragm", 1000, "direction 3"},
        ErrorCase{"SlaveIsMaster", [](fe::Engine& e) { e.rigidDiaphragm(3, 6, {1000}); }, "rigidDiaphragm", 6, "master"},
        ErrorCase{"SlaveInTwoDiaphragms",
                  [](fe::Engine& e) { e.rigidDiaphragm(3, 1001, {5}); },
                  "rigidDiaphragm", 1001, "already in a diaphragm"},
        ErrorCase{"SlaveOwnMaster", [](fe::Engine& e) { e.rigidDiaphragm(3, 1000, {1000}); }, "rigidDiaphragm", 1000, "own"},
        ErrorCase{"SlaveOffPlane", [](fe::Engine& e) { e.rigidDiaphragm(3, 1002, {0}); },
                  "rigidDiaphragm", 1002, "plane"},
        ErrorCase{"DuplicateTransf", [](fe::Engine& e) { e.geomTransf(fe::TransfType::Linear, 2, {0, 0, 1}); },
                  "geomTransf", 2, "already exists"},
        ErrorCase{"ZeroVecxz", [](fe::Engine& e) { e.geomTransf(fe::TransfType::Linear, 9, {0, 0, 0}); },
                  "geomTransf", 9, "non-zero"},
        ErrorCase{"DuplicateElement", [](fe::Engine& e) { e.element(member(4, 6, 7, 2)); }, kEle, 4, "already exists"},
        ErrorCase{"UnknownEndNode", [](fe::Engine& e) { e.element(member(9, 6, 70, 2)); }, kEle, 9, "end node 70"},
        ErrorCase{"ZeroLength", [](fe::Engine& e) { e.element(member(9, 5, 40, 2)); }, kEle, 9, "zero length"},
        ErrorCase{"SameEnds", [](fe::Engine& e) { e.element(member(9, 5, 5, 2)); }, kEle, 9, "zero length"},
        ErrorCase{"UnknownTransf", [](fe::Engine& e) { e.element(member(9, 6, 7, 8)); }, kEle, 9, "transformation 8"},
        ErrorCase{"VecxzAlongMember", [](fe::Engine& e) { e.element(member(9, 2, 6, 3)); }, kEle, 9, "parallel"},
        ErrorCase{"NegativeSection", [](fe::Engine& e) { auto m = member(9, 6, 7, 2); m.Iz = -1; e.element(m); }, kEle, 9, "negative"},
        ErrorCase{"SevenMasses", [](fe::Engine& e) { e.mass(5, {1, 1, 1, 1, 1, 1, 1}); }, "mass", 5, "at most six"},
        ErrorCase{"NegativeMass", [](fe::Engine& e) { e.mass(5, {-1}); }, "mass", 5, "not negative"},
        ErrorCase{"LoadBeforePattern", [](fe::Engine& e) { e.load(1000, {1, 0, 0, 0, 0, 0}); }, "load", 1000, "no load pattern"},
        ErrorCase{"PatternUnknownSeries", [](fe::Engine& e) { e.pattern(fe::PatternType::Plain, 1, 5); }, "pattern", 1, "series 5"},
        ErrorCase{"DuplicateSeries",
                  [](fe::Engine& e) { e.timeSeries(fe::TimeSeriesType::Linear, 1); e.timeSeries(fe::TimeSeriesType::Linear, 1); },
                  "timeSeries", 1, "already exists"},
        ErrorCase{"RemoveUnknownSeries", [](fe::Engine& e) { e.removeTimeSeries(3); }, "remove timeSeries", 3, "no time series"},
        ErrorCase{"DispDofZero", [](fe::Engine& e) { e.nodeDisp(5, 0); }, "nodeDisp", 5, "not in 1..6"},
        ErrorCase{"DispDofSeven", [](fe::Engine& e) { e.nodeDisp(5, 7); }, "nodeDisp", 5, "not in 1..6"},
        ErrorCase{"EigenvectorBeforeEigen", [](fe::Engine& e) { e.nodeEigenvector(5, 1, 1); }, "nodeEigenvector", 5, "no eigenvalue"},
        ErrorCase{"ModeNotComputed", [](fe::Engine& e) { e.eigen(2); e.nodeEigenvector(5, 3, 1); }, "nodeEigenvector", 5, "mode 3"},
        ErrorCase{"NodeShapeBeforeEigen", [](fe::Engine& e) { e.nodeEigenvector(5, 1); }, "nodeEigenvector", 5, "no eigenvalue"},
        ErrorCase{"NodeShapeModeZero", [](fe::Engine& e) { e.eigen(2); e.nodeEigenvector(5, 0); }, "nodeEigenvector", 5, "mode 0"},
        ErrorCase{"NodeShapeModeNotComputed", [](fe::Engine& e) { e.eigen(2); e.nodeEigenvector(5, 3); }, "nodeEigenvector", 5, "mode 3"},
        ErrorCase{"NodeShapeUnknownNode", [](fe::Engine& e) { e.eigen(2); e.nodeEigenvector(77, 1); }, "nodeEigenvector", 77, "no node"},
        ErrorCase{"MoreModesThanMasses", [](fe::Engine& e) { e.eigen(8); }, "eigen", std::nullopt, "only 7"},
        ErrorCase{"NoModes", [](fe::Engine& e) { e.eigen(0); }, "eigen", std::nullopt, "at least 1"},
        ErrorCase{"UnknownElement", [](fe::Engine& e) { e.eleNodes(42); }, "eleNodes", 42, "no element"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RefusedCommand, NodeBeforeModel)
{
    fe::Engine engine;
    EXPECT_THROW(engine.node(1, 0, 0, 0), fe::EngineError);
    EXPECT_TRUE(engine.getNodeTags().empty());
}

// A failed static step says why and moves nothing.
TEST(FailedStep, SingularStiffnessIsReportedNotSolvedToZero)
{
    const std::pair<const char*, Command> cases[] = {
        {"free node without members",
         [](fe::Engine& e) {
             e.node(60, 9, 9, 9);
             e.load(60, {1, 0, 0, 0, 0, 0});
         }},
        {"unsupported member",
         [](fe::Engine& e) {
             e.node(60, 9, 9, 9);
             e.node(61, 12, 9, 9);
             e.element(member(60, 60, 61, 2));
             e.load(61, {0, 0, 1, 0, 0, 0});
         }},
    };
    for (const auto& [name, addMechanism] : cases) {
        fe::Engine engine;
        buildFixture(engine);
        engine.timeSeries(fe::TimeSeriesType::Linear, 1);
        engine.pattern(fe::PatternType::Plain, 1, 1);
        engine.load(1000, {1e5, 0, 0, 0, 0, 0});
        addMechanism(engine);
        EXPECT_LT(fe::testing::staticStep(engine), 0) << name;
        ASSERT_TRUE(engine.lastAnalyzeError()) << name;
        EXPECT_NE(engine.lastAnalyzeError()->reason().find("singular"), std::string::npos)
            << engine.lastAnalyzeError()->what();
        EXPECT_EQ(engine.nodeDisp(1000, 1), 0.0) << name;
    }
}

// Callers word failures for users by their kind, not by parsing the text.
TEST(FailureKind, SaysWhatWentWrong)
{
    using Kind = fe::EngineError::Kind;
    const auto kindOf = [](const Command& command) {
        fe::Engine engine;
        buildFixture(engine);
        try {
            command(engine);
        } catch (const fe::EngineError& e) {
            return std::optional<fe::EngineError>(e);
        }
        return std::optional<fe::EngineError>();
    };
    const auto tooMany = kindOf([](fe::Engine& e) { e.eigen(8); });
    ASSERT_TRUE(tooMany);
    EXPECT_EQ(tooMany->kind(), Kind::TooFewModes);
    EXPECT_EQ(tooMany->availableModes(), 7);
    const auto mechanism = kindOf([](fe::Engine& e) {
        e.node(60, 9, 9, 9);
        e.mass(60, {1, 1, 1});
        e.eigen(1);
    });
    ASSERT_TRUE(mechanism);
    EXPECT_EQ(mechanism->kind(), Kind::SingularStiffness);
    EXPECT_EQ(mechanism->availableModes(), 0);
    const auto refused = kindOf([](fe::Engine& e) { e.fix(77, {1, 1, 1, 1, 1, 1}); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind(), Kind::InvalidCommand);

    fe::Engine engine;
    buildFixture(engine);
    engine.node(60, 9, 9, 9);
    EXPECT_FALSE(engine.lastAnalyzeError());
    EXPECT_LT(fe::testing::staticStep(engine), 0);
    ASSERT_TRUE(engine.lastAnalyzeError());
    EXPECT_EQ(engine.lastAnalyzeError()->kind(), Kind::SingularStiffness);
    engine.fix(60, {1, 1, 1, 1, 1, 1});
    EXPECT_EQ(fe::testing::staticStep(engine), 0);
    EXPECT_FALSE(engine.lastAnalyzeError());
}

TEST(FailedStep, AnalyzeWithoutAnalysisOrWithTheWrongIntegrator)
{
    fe::Engine engine;
    buildFixture(engine);
    EXPECT_LT(engine.analyze(1), 0);
    engine.analysis(fe::AnalysisType::Transient);
    engine.integrator(fe::LoadControl{1.0});
    EXPECT_LT(engine.analyze(1, 0.0), 0);
    EXPECT_TRUE(engine.lastAnalyzeError());
    engine.integrator(fe::GimmeMCK{1.0, 0.0, 0.0});  // given after the analysis, it applies to it
    EXPECT_EQ(engine.analyze(1, 0.0), 0);
    EXPECT_FALSE(engine.lastAnalyzeError());
}

TEST(NodalMass, FewerThanSixValuesLeaveTheRestZero)
{
    fe::Engine engine;
    engine.model(3, 6);
    engine.node(1, 0, 0, 0);
    engine.mass(1, {1.0, 2.0, 3.0});
    engine.analysis(fe::AnalysisType::Transient);
    engine.integrator(fe::GimmeMCK{1.0, 0.0, 0.0});
    ASSERT_EQ(engine.analyze(1, 0.0), 0);  // the singular mass is assembled, not solved
    ASSERT_EQ(engine.systemSize(), 6);
    const fe::PrintedMatrix a = engine.printA();
    const double diag[6] = {1, 2, 3, 0, 0, 0};
    for (int d = 0; d < 6; ++d)
        EXPECT_EQ(a(d, d), diag[d]);
    engine.mass(1, {5.0});  // a new mass command replaces the old one
    engine.analyze(1, 0.0);
    EXPECT_EQ(engine.printA()(1, 1), 0.0);
}

// A two-storey 2 x 1 frame without diaphragm and with rotational masses:
// every free DOF is its own equation, in node then DOF order.
class EigenResidual : public ::testing::TestWithParam<int> {};

TEST_P(EigenResidual, ModesSolveTheProblemAndAreMassNormalised)
{
    const int modes = GetParam();
    fe::Engine engine;
    engine.model(3, 6);
    int tag = 0;
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 1; ++j)
            for (int k = 0; k <= 2; ++k)
                engine.node(tag++, 4.0 * k, 5.0 * j, 3.0 * i);
    engine.fixZ(0.0, {1, 1, 1, 1, 1, 1}, 1e-6);
    engine.geomTransf(fe::TransfType::Linear, 1, {1, 0, 0});
    engine.geomTransf(fe::TransfType::Linear, 2, {1, -1, 0});
    int ele = 0;
    for (int n = 0; n < 12; ++n)
        engine.element({ele++, n, n + 6, 0.16, 2e10, 8e9, 3.6e-3, 2.1e-3, 2.1e-3, 1, 384});
    for (int n = 6; n < 18; ++n) {
        if (n % 3 != 2)
            engine.element({ele++, n, n + 1, 0.125, 2e10, 8e9, 1.8e-3, 6.5e-4, 2.6e-3, 2, 300});
        if ((n % 6) < 3)
            engine.element({ele++, n, n + 3, 0.125, 2e10, 8e9, 1.8e-3, 6.5e-4, 2.6e-3, 2, 300});
        engine.mass(n, {3000, 3000, 100, 50.0 + n, 60, 70});
    }
    const Eigen::MatrixXd k = fe::testing::denseSystemMatrix(engine, {0, 0, 1});
    const Eigen::MatrixXd m = fe::testing::denseSystemMatrix(engine, {1, 0, 0});
    ASSERT_EQ(k.rows(), 72);

    const std::vector<double> lambda = engine.eigen(modes);
    ASSERT_EQ(static_cast<int>(lambda.size()), modes);
    Eigen::MatrixXd phi(72, modes);
    for (int p = 0; p < modes; ++p)
        for (int n = 6; n < 18; ++n)
            for (int d = 0; d < 6; ++d)
                phi(6 * (n - 6) + d, p) = engine.nodeEigenvector(n, p + 1, d + 1);
    // A node's six components read at once are the ones read one by one, bit for bit.
    for (int p = 1; p <= modes; ++p)
        for (int n = 6; n < 18; ++n) {
            const fe::Vec6 six = engine.nodeEigenvector(n, p);
            for (int d = 0; d < 6; ++d)
                EXPECT_EQ(six[std::size_t(d)], phi(6 * (n - 6) + d, p - 1)) << "node " << n << " mode " << p;
        }
    // The dense solution of the same problem gives the same spectrum.
    Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> dense(k, m);
    for (int p = 0; p < modes; ++p) {
        const Eigen::VectorXd r = k * phi.col(p) - lambda[p] * m * phi.col(p);
        EXPECT_LT(r.norm(), 1e-9 * (k * phi.col(p)).norm()) << "mode " << p + 1;
        EXPECT_NEAR(lambda[p], dense.eigenvalues()(p), 1e-9 * dense.eigenvalues()(p));
        if (p > 0) {
            EXPECT_LE(lambda[p - 1], lambda[p]);
        }
    }
    const Eigen::MatrixXd gram = phi.transpose() * m * phi;
    EXPECT_LT((gram - Eigen::MatrixXd::Identity(modes, modes)).norm(), 1e-9);
}

// 3 and 12 modes run the Lanczos iteration; 40 the small-subspace solution.
INSTANTIATE_TEST_SUITE_P(Modes, EigenResidual, ::testing::Values(3, 12, 40));

}  // namespace
