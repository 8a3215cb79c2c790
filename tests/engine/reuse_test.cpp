// What the engine keeps between commands: the factorisation of the last K
// and the modes of the last K and M. Reuse must never hand out results of a
// model that has since changed, and eigen must not depend on the count asked.

#include "engine/engine.h"
#include "engine/factorization_cache.h"
#include "grid_frame.h"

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

TEST(FactorizationCache, ReusesOnlyAnIdenticalMatrix)
{
    fe::FactorizationCache cache;
    const fe::StiffnessFactorization* first = &cache.factorize(spd(3));
    ASSERT_TRUE(first->succeeded());
    EXPECT_EQ(&cache.factorize(spd(3)), first);

    const fe::StiffnessFactorization& other = cache.factorize(spd(5));  // same pattern, one value differs
    ASSERT_TRUE(other.succeeded());
    EXPECT_NEAR(other.solve(Eigen::Vector2d(5, 6))(1), 1.0, 1e-15);  // K (1, 1) = (5, 6)

    const fe::StiffnessFactorization& singular = cache.factorize(spd(0.25));
    EXPECT_FALSE(singular.succeeded());
    EXPECT_FALSE(cache.factorize(spd(0.25)).succeeded());  // a failure is not kept as a success

    fe::SparseMatrix wider = spd(3);
    wider.conservativeResize(3, 3);
    wider.insert(2, 2) = 1;
    wider.makeCompressed();
    EXPECT_FALSE(fe::identical(wider, spd(3)));
    EXPECT_TRUE(fe::identical(spd(3), spd(3)));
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
        {"heavier floor", [](fe::Engine& e) { e.mass(20, {9e4, 9e4, 0}); }},
        {"extra brace", [](fe::Engine& e) { e.element({900, 0, 21, 0.01, 2.1e10, 8.9e9, 1e-5, 1e-5, 1e-5, 2, 0}); }},
        {"new restraint", [](fe::Engine& e) { e.fix(1000, {1, 0, 0, 0, 0, 0}); }},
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

}  // namespace
