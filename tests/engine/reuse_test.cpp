// What the engine keeps between commands: the numbering, K, M, the
// factorisation and the modes of one model state. Reuse must never hand out
// results of a model that has since changed, and eigen must not depend on
// the count asked.

#include "engine/engine.h"
#include "engine/stiffness_factorization.h"
#include "support/grid_frame.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Enough DOFs with mass (76) for the Lanczos iteration rather than the small-model path.
fe::testing::GridFrame smallGrid()
{
    fe::testing::GridFrame g;
    g.nx = g.ny = 3;
    g.nz = 4;
    g.E = 2.1e10;
    g.G = 8.9e9;
    g.column = {0.16, 3.6e-3, 2.1e-3, 2.1e-3, 384};
    g.beam = {0.125, 1.8e-3, 6.5e-4, 2.6e-3, 300};
    g.carga = 15000;
    return g;
}

fe::SparseMatrix spd(double corner)
{
    fe::SparseMatrix k(2, 2);
    k.insert(0, 0) = 4;
    k.insert(1, 0) = 1;
    k.insert(0, 1) = 1;
    k.insert(1, 1) = corner;
    k.makeCompressed();
    return k;
}

TEST(StiffnessFactorization, SolvesAndRefusesWhatIsNotPositiveDefinite)
{
    fe::StiffnessFactorization f;
    ASSERT_TRUE(f.compute(spd(5)));
    EXPECT_NEAR(f.solve(Eigen::Vector2d(5, 6))(1), 1.0, 1e-15);  // K (1, 1) = (5, 6)
    EXPECT_FALSE(f.compute(spd(0.25)));                          // singular
    EXPECT_FALSE(f.compute(spd(-1)));                            // indefinite
    EXPECT_NE(f.failure().find("not positive definite"), std::string::npos) << f.failure();
}

// The supernodal factorisation against a dense one, on a frame's K with its
// nodes' equations grouped as the engine groups them.
TEST(StiffnessFactorization, SolvesAFramesStiffnessAsADenseFactorisation)
{
    fe::Engine engine;
    fe::testing::buildGridFrame(engine, smallGrid());
    engine.analysis(fe::AnalysisType::Transient);
    engine.integrator(fe::GimmeMCK{0.0, 0.0, 1.0});
    ASSERT_EQ(engine.analyze(1, 0.0), 0);
    const fe::PrintedMatrix printed = engine.printA();
    const int n = printed.size();
    const std::vector<double> values = printed.toDense();
    const Eigen::MatrixXd dense = Eigen::Map<const Eigen::MatrixXd>(values.data(), n, n);
    const fe::SparseMatrix k = dense.sparseView();

    fe::StiffnessFactorization f;
    ASSERT_TRUE(f.compute(k)) << f.failure();
    Eigen::MatrixXd b = Eigen::MatrixXd::Random(n, 3);
    const Eigen::MatrixXd expected = dense.ldlt().solve(b);
    f.solveInPlace(b);
    EXPECT_LT((b - expected).norm(), 1e-10 * expected.norm());
}

// A symbolic analysis handed on is taken only by a matrix of its pattern,
// and factorises it exactly as a cold computation does.
TEST(StiffnessFactorization, ReusesTheSymbolicAnalysisOnlyForItsPattern)
{
    fe::StiffnessFactorization first;
    ASSERT_TRUE(first.compute(spd(5)));
    fe::StiffnessFactorization cold, warm;
    ASSERT_TRUE(cold.compute(spd(7)));
    ASSERT_TRUE(warm.compute(spd(7), {}, first.symbolic()));
    EXPECT_EQ(warm.symbolic(), first.symbolic());
    EXPECT_EQ(warm.solve(Eigen::Vector2d(5, 6)), cold.solve(Eigen::Vector2d(5, 6)));
    EXPECT_FALSE(warm.compute(spd(-1), {}, first.symbolic()));  // still refused

    fe::SparseMatrix other(2, 2);  // another pattern: diagonal only
    other.insert(0, 0) = 2;
    other.insert(1, 1) = 3;
    other.makeCompressed();
    fe::StiffnessFactorization diagonal;
    ASSERT_TRUE(diagonal.compute(other, {}, first.symbolic()));
    EXPECT_NE(diagonal.symbolic(), first.symbolic());
    EXPECT_NEAR(diagonal.solve(Eigen::Vector2d(2, 3))(1), 1.0, 1e-15);
}

TEST(Eigen, FewerModesAreTheFirstOfMoreBitForBit)
{
    fe::Engine engine;
    const std::vector<int> masters = fe::testing::buildGridFrame(engine, smallGrid());
    const std::vector<double> four = engine.eigen(4);
    const double shape = engine.nodeEigenvector(masters[1], 2, 1);

    fe::Engine fresh;
    fe::testing::buildGridFrame(fresh, smallGrid());
    const std::vector<double> twelve = fresh.eigen(12);
    ASSERT_EQ(twelve.size(), 12u);
    EXPECT_EQ(std::vector<double>(twelve.begin(), twelve.begin() + 4), four);
    for (int n = 1; n <= 4; ++n) {  // the mode drawings ask for 1, 2, 3, 4 in turn
        const std::vector<double> first = fresh.eigen(n);
        EXPECT_EQ(first, std::vector<double>(twelve.begin(), twelve.begin() + n));
    }
    EXPECT_EQ(fresh.nodeEigenvector(masters[1], 2, 1), shape);
    EXPECT_THROW(fresh.nodeEigenvector(masters[1], 5, 1), fe::EngineError);  // only 4 asked for last
}

TEST(Eigen, AModelChangeIsNeverAnsweredFromWhatWasKept)
{
    const std::pair<const char*, void (*)(fe::Engine&)> changes[] = {
        {"heavier floor",
         [](fe::Engine& e) {
             e.mass(20, {9e4, 9e4, 0});
         }},
        {"extra brace",
         [](fe::Engine& e) {
             e.element({900, 0, 21, 0.01, 2.1e10, 8.9e9, 1e-5, 1e-5, 1e-5, 2, 0});
         }},
        {"new restraint",
         [](fe::Engine& e) {
             e.fix(1000, {1, 0, 0, 0, 0, 0});
         }},
    };
    for (const auto& [name, change] : changes) {
        fe::Engine engine;
        fe::testing::buildGridFrame(engine, smallGrid());
        const std::vector<double> before = engine.eigen(12);
        change(engine);
        EXPECT_NE(engine.eigen(12), before) << name;
        fe::testing::buildGridFrame(engine, smallGrid());  // wipe and rebuild: the same model again
        EXPECT_EQ(engine.eigen(12), before) << name;
    }
}

TEST(StaticStep, AfterEigenOnTheSameStiffnessGivesTheSameDisplacements)
{
    const auto displacements = [](bool eigenFirst) {
        fe::Engine engine;
        const std::vector<int> masters = fe::testing::buildGridFrame(engine, smallGrid());
        if (eigenFirst)
            engine.eigen(12);
        engine.timeSeries(fe::TimeSeriesType::Linear, 1);
        engine.pattern(fe::PatternType::Plain, 1, 1);
        engine.load(masters.back(), {1e5, 0, 0, 0, 0, 2e4});
        EXPECT_EQ(fe::testing::staticStep(engine), 0);
        std::vector<double> u;
        for (int m : masters)
            for (int dof : {1, 2, 6})
                u.push_back(engine.nodeDisp(m, dof));
        return u;
    };
    EXPECT_EQ(displacements(true), displacements(false));
}

// Compression in a P-Delta column softens it: once a static step commits
// axial forces the model is another state, and its modes are those of a run
// that never computed the modes before.
TEST(Eigen, ACommittedAxialForceInAPDeltaColumnIsANewState)
{
    const auto modesAfterGravity = [](bool eigenFirst, std::vector<double>* before) {
        fe::Engine engine;
        fe::testing::buildGridFrame(engine, smallGrid());
        if (eigenFirst)
            *before = engine.eigen(12);
        engine.timeSeries(fe::TimeSeriesType::Linear, 1);
        engine.pattern(fe::PatternType::Plain, 1, 1);
        for (int node = 64; node < 80; ++node)  // the roof's grid nodes
            engine.load(node, {0, 0, -2e5, 0, 0, 0});
        EXPECT_EQ(fe::testing::staticStep(engine), 0);
        return engine.eigen(12);
    };
    std::vector<double> before;
    const std::vector<double> after = modesAfterGravity(true, &before);
    EXPECT_GT(after.front(), 0.0);
    EXPECT_LT(after.front(), before.front());
    EXPECT_EQ(after, modesAfterGravity(false, nullptr));
}

}  // namespace
