// What the engine keeps between commands: the numbering, K, M, the
// factorisation and the modes of one model state. Reuse must never hand out
// results of a model that has since changed, and eigen must not depend on
// the count asked.

#include "engine/engine.h"
#include "engine/stiffness_factorization.h"
#include "small_frames.h"
#include "support/grid_frame.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using fe::testing::smallSquareGrid;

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
    // The last pivot is corner - 0.25: a relative 1e-12 of its diagonal is a
    // mechanism that round-off kept from reaching zero; 1e-8 is a soft spring.
    EXPECT_FALSE(f.compute(spd(0.25 * (1 + 1e-12))));
    EXPECT_TRUE(f.compute(spd(0.25 * (1 + 1e-8))));
}

// The supernodal factorisation against a dense one, on a frame's K with its
// nodes' equations grouped as the engine groups them.
TEST(StiffnessFactorization, SolvesAFramesStiffnessAsADenseFactorisation)
{
    fe::Engine engine;
    fe::testing::buildGridFrame(engine, smallSquareGrid());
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
    const Eigen::LDLT<Eigen::MatrixXd> reference = dense.ldlt();
    // The solves take one column alone and up to twelve per pass over L, in
    // lanes of four (a last lane part empty): every such split, and columns
    // that are rows of a taller matrix (strided).
    for (int cols : {1, 2, 3, 4, 5, 8, 9, 12, 13, 29}) {
        Eigen::MatrixXd taller = Eigen::MatrixXd::Random(n + 3, cols);
        const Eigen::MatrixXd expected = reference.solve(taller.topRows(n));
        const Eigen::MatrixXd below = taller.bottomRows(3);
        f.solveInPlace(taller.topRows(n));
        EXPECT_LT((taller.topRows(n) - expected).norm(), 1e-10 * expected.norm()) << cols << " columns";
        EXPECT_EQ(taller.bottomRows(3), below) << cols << " columns";
    }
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
    const std::vector<int> masters = fe::testing::buildGridFrame(engine, smallSquareGrid());
    const std::vector<double> four = engine.eigen(4);
    const double shape = engine.nodeEigenvector(masters[1], 2, 1);

    fe::Engine fresh;
    fe::testing::buildGridFrame(fresh, smallSquareGrid());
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

// What eigen answers: the eigenvalues and every node's shape of every mode,
// or the kind of error it threw.
struct EigenAnswer {
    std::vector<double> values;
    std::vector<double> shapes;
    std::optional<fe::EngineError::Kind> error;
    bool operator==(const EigenAnswer& o) const { return values == o.values && shapes == o.shapes && error == o.error; }
};

EigenAnswer answer(fe::Engine& engine, int modes)
{
    EigenAnswer a;
    try {
        a.values = engine.eigen(modes);
    } catch (const fe::EngineError& e) {
        a.error = e.kind();
        return a;
    }
    for (int tag : engine.getNodeTags())
        for (int mode = 1; mode <= modes; ++mode)
            for (int dof = 1; dof <= 6; ++dof)
                a.shapes.push_back(engine.nodeEigenvector(tag, mode, dof));
    return a;
}

// Each command that changes the model, made after an eigen analysis, gets
// exactly the answer of an engine that never computed the modes before it.
TEST(Eigen, AModelChangeIsNeverAnsweredFromWhatWasKept)
{
    using Command = void (*)(fe::Engine&);
    const auto nothing = [](fe::Engine&) {};
    // A node at the roof's edge (the roof is level 4, z = 12), held still
    // until a diaphragm takes it, with a mass that then moves with the roof.
    const auto heldNode = [](fe::Engine& e) {
        e.node(5000, 16, 0, 12);
        e.fix(5000, {1, 1, 1, 1, 1, 1});
        e.mass(5000, {4e4, 4e4, 0});
    };
    const struct {
        const char* name;
        Command before;  // part of the model the first eigen sees
        Command change;
    } changes[] = {
        {"node (a free one: a mechanism)", nothing, [](fe::Engine& e) { e.node(5000, 20, 20, 20); }},
        {"fix", nothing,
         [](fe::Engine& e) {
             e.fix(1000, {1, 0, 0, 0, 0, 0});
         }},
        {"fixZ", nothing,
         [](fe::Engine& e) {
             e.fixZ(3.0, {0, 0, 0, 1, 1, 0}, 1e-6);
         }},
        {"rigidDiaphragm", heldNode, [](fe::Engine& e) { e.rigidDiaphragm(3, 1003, {5000}); }},
        {"element", nothing,
         [](fe::Engine& e) {
             e.element({900, 0, 21, 0.01, 2.1e10, 8.9e9, 1e-5, 1e-5, 1e-5, 2, 0});
         }},
        {"mass", nothing,
         [](fe::Engine& e) {
             e.mass(20, {9e4, 9e4, 0});
         }},
    };
    for (const auto& c : changes) {
        fe::Engine engine;
        fe::testing::buildGridFrame(engine, smallSquareGrid());
        c.before(engine);
        const EigenAnswer before = answer(engine, 12);
        ASSERT_FALSE(before.error) << c.name;
        c.change(engine);
        const EigenAnswer after = answer(engine, 12);

        fe::Engine cold;
        fe::testing::buildGridFrame(cold, smallSquareGrid());
        c.before(cold);
        c.change(cold);
        EXPECT_TRUE(after == answer(cold, 12)) << c.name;
        EXPECT_FALSE(after == before) << c.name << " changes nothing: the case shows no fault";

        fe::testing::buildGridFrame(engine, smallSquareGrid());  // wipe and rebuild: the same model again
        c.before(engine);
        EXPECT_TRUE(answer(engine, 12) == before) << c.name;
    }
}

// Asking for more modes of the same state computes them anew, and their
// shapes come with them.
TEST(Eigen, MoreModesOfTheSameStateComeWithTheirShapes)
{
    fe::Engine engine, cold;
    fe::testing::buildGridFrame(engine, smallSquareGrid());
    fe::testing::buildGridFrame(cold, smallSquareGrid());
    answer(engine, 4);
    EXPECT_TRUE(answer(engine, 20) == answer(cold, 20));
}

// A square plan's X and Y modes have one eigenvalue, and a Krylov space
// holds one copy of it until round-off brings in the other: a count that ends
// on a pair must still find both, whatever the count.
TEST(Eigen, EveryCountFindsTheLowestModesEvenWhenItEndsOnAPair)
{
    fe::Engine engine;
    fe::testing::buildGridFrame(engine, smallSquareGrid());
    const Eigen::MatrixXd k = fe::testing::denseSystemMatrix(engine, {0, 0, 1});
    const Eigen::MatrixXd m = fe::testing::denseSystemMatrix(engine, {1, 0, 0});
    // M is singular (rotations carry no mass): the finite eigenvalues are
    // those of inv(K) M, as 1 / mu of its largest mu.
    Eigen::EigenSolver<Eigen::MatrixXd> dense(k.ldlt().solve(m));
    std::vector<double> expected;
    for (Eigen::Index i = 0; i < dense.eigenvalues().size(); ++i)
        if (dense.eigenvalues()(i).real() > 1e-12)
            expected.push_back(1.0 / dense.eigenvalues()(i).real());
    std::sort(expected.begin(), expected.end());
    for (int count = 12; count <= 27; ++count) {  // 76 DOFs with mass: all by Lanczos
        const std::vector<double> lambda = engine.eigen(count);
        for (int i = 0; i < count; ++i)
            EXPECT_NEAR(lambda[i], expected[i], 1e-9 * expected[i]) << count << " modes, mode " << i + 1;
    }
}

// The analysis builds one model several times over: a model built again
// with the same K (whatever its masses) takes the last K and factorisation,
// any other is assembled and factorised anew; its modes are taken only with
// the same K, M and count asked, and are iterated anew otherwise. Either way
// it answers what a cold engine does.
TEST(Eigen, AModelBuiltAgainWithTheSameStiffnessTakesTheLastFactorisation)
{
    const struct {
        const char* name;
        double massFactor, stiffnessFactor, heightFactor;
        int modes;           // asked of the rebuilt model (12 of the first)
        int factorizations;  // after the rebuild (a wipe starts the count)
        int eigenSolutions;
    } rebuilds[] = {{"alike", 1, 1, 1, 12, 0, 0},   {"alike, fewer modes", 1, 1, 1, 4, 0, 0},
                    {"alike, more modes", 1, 1, 1, 20, 0, 1}, {"heavier", 1.5, 1, 1, 12, 0, 1},
                    {"stiffer", 1, 1.2, 1, 12, 1, 1}, {"taller", 1, 1, 1.1, 12, 1, 1}};
    for (const auto& r : rebuilds) {
        fe::Engine engine;
        fe::testing::buildGridFrame(engine, smallSquareGrid());
        const EigenAnswer first = answer(engine, 12);
        fe::testing::GridFrame g = smallSquareGrid();
        g.carga *= r.massFactor;
        g.E *= r.stiffnessFactor;
        g.dz *= r.heightFactor;
        fe::testing::buildGridFrame(engine, g);
        const EigenAnswer again = answer(engine, r.modes);
        EXPECT_EQ(engine.stiffnessFactorizations(), r.factorizations) << r.name;
        EXPECT_EQ(engine.eigenSolutions(), r.eigenSolutions) << r.name;
        fe::Engine cold;
        fe::testing::buildGridFrame(cold, g);
        EXPECT_TRUE(again == answer(cold, r.modes)) << r.name;
        if (r.modes == 12) {
            EXPECT_EQ(again == first, r.massFactor == 1 && r.stiffnessFactor == 1 && r.heightFactor == 1) << r.name;
        }
    }
}

// Only the last modes are kept: a model built again after another one was
// analysed iterates again, and a state that changes after taking kept modes
// is answered anew too.
TEST(Eigen, KeptModesAreTheLastOnesOnly)
{
    fe::testing::GridFrame heavier = smallSquareGrid();
    heavier.carga *= 1.5;
    const auto massAdded = [](fe::Engine& e) { e.mass(20, {9e4, 9e4, 0}); };
    const auto cold = [](const fe::testing::GridFrame& g, void (*change)(fe::Engine&)) {
        fe::Engine e;
        fe::testing::buildGridFrame(e, g);
        if (change)
            change(e);
        return answer(e, 12);
    };
    const EigenAnswer light = cold(smallSquareGrid(), nullptr);

    fe::Engine engine;
    fe::testing::buildGridFrame(engine, smallSquareGrid());
    answer(engine, 12);
    fe::testing::buildGridFrame(engine, heavier);
    answer(engine, 12);
    fe::testing::buildGridFrame(engine, smallSquareGrid());
    EXPECT_TRUE(answer(engine, 12) == light);
    EXPECT_EQ(engine.eigenSolutions(), 1);

    fe::testing::buildGridFrame(engine, smallSquareGrid());
    EXPECT_TRUE(answer(engine, 12) == light);
    EXPECT_EQ(engine.eigenSolutions(), 0);
    massAdded(engine);
    EXPECT_TRUE(answer(engine, 12) == cold(smallSquareGrid(), massAdded));
    EXPECT_EQ(engine.eigenSolutions(), 1);
}

TEST(StaticStep, AfterEigenOnTheSameStiffnessGivesTheSameDisplacements)
{
    const auto displacements = [](bool eigenFirst) {
        fe::Engine engine;
        const std::vector<int> masters = fe::testing::buildGridFrame(engine, smallSquareGrid());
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
        fe::testing::buildGridFrame(engine, smallSquareGrid());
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

// The static method's second sign of the eccentricity: the first pattern
// and its series removed and the domain reset, a second pattern solves on the model at rest
// again, so with the factorisation of the first step, and exactly as a
// fresh run of that pattern alone. A model changed after the reset is a new
// state, never one kept.
std::vector<double> masterMotion(const fe::Engine& engine, const std::vector<int>& masters)
{
    std::vector<double> u;
    for (int m : masters)
        for (int dof : {1, 2, 6})
            u.push_back(engine.nodeDisp(m, dof));
    return u;
}

void lateralPattern(fe::Engine& engine, const std::vector<int>& masters, int tag, double torsionSign)
{
    engine.pattern(fe::PatternType::Plain, tag, 1);
    for (std::size_t j = 0; j < masters.size(); ++j)
        engine.load(masters[j], {1e5 * (j + 1.0), 0, 0, 0, 0, torsionSign * 4e4 * (j + 1.0)});
}

TEST(StaticStep, ASecondPatternAfterResetTakesTheFirstStepsFactorisation)
{
    fe::Engine engine;
    const std::vector<int> masters = fe::testing::buildGridFrame(engine, smallSquareGrid());
    const std::vector<double> modes = engine.eigen(12);
    engine.timeSeries(fe::TimeSeriesType::Linear, 1);
    lateralPattern(engine, masters, 1, 1.0);
    ASSERT_EQ(fe::testing::staticStep(engine), 0);
    EXPECT_EQ(engine.stiffnessFactorizations(), 1);
    const std::vector<double> plus = masterMotion(engine, masters);

    EXPECT_THROW(engine.removeTimeSeries(1), fe::EngineError);  // pattern 1 uses it
    engine.removeLoadPattern(1);
    engine.removeTimeSeries(1);
    engine.reset();
    EXPECT_EQ(engine.nodeDisp(masters.back(), 1), 0.0);
    EXPECT_EQ(engine.eigen(12), modes);  // the state at rest, as it was
    engine.timeSeries(fe::TimeSeriesType::Linear, 1);  // as on the model just built
    lateralPattern(engine, masters, 2, -1.0);
    ASSERT_EQ(fe::testing::staticStep(engine), 0);
    EXPECT_EQ(engine.stiffnessFactorizations(), 1);
    const std::vector<double> minus = masterMotion(engine, masters);
    EXPECT_NE(minus, plus);

    fe::Engine alone;
    fe::testing::buildGridFrame(alone, smallSquareGrid());
    alone.timeSeries(fe::TimeSeriesType::Linear, 1);
    lateralPattern(alone, masters, 2, -1.0);
    ASSERT_EQ(fe::testing::staticStep(alone), 0);
    EXPECT_EQ(masterMotion(alone, masters), minus);

    EXPECT_THROW(engine.removeLoadPattern(1), fe::EngineError);
}

TEST(StaticStep, AModelChangedAroundAResetIsANewState)
{
    enum class Change { WithoutStep, AfterReset, BeforeReset };
    const auto modes = [](Change when) {
        fe::Engine engine;
        const std::vector<int> masters = fe::testing::buildGridFrame(engine, smallSquareGrid());
        engine.eigen(12);
        engine.timeSeries(fe::TimeSeriesType::Linear, 1);
        if (when != Change::WithoutStep) {
            lateralPattern(engine, masters, 1, 1.0);
            EXPECT_EQ(fe::testing::staticStep(engine), 0);
            if (when == Change::BeforeReset) {
                engine.mass(20, {9000, 9000, 0, 0, 0, 0});
                engine.eigen(12);  // of the loaded, changed state
            }
            engine.removeLoadPattern(1);
            engine.reset();
        }
        if (when != Change::BeforeReset)
            engine.mass(20, {9000, 9000, 0, 0, 0, 0});
        return engine.eigen(12);
    };
    const std::vector<double> cold = modes(Change::WithoutStep);
    EXPECT_EQ(modes(Change::AfterReset), cold);
    EXPECT_EQ(modes(Change::BeforeReset), cold);
}

}  // namespace
