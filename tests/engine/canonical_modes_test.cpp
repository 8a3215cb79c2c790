// Modes of equal eigenvalue are a space, not a basis: the engine hands out
// one basis of it, the same whatever basis round-off happened to pick.

#include "engine/canonical_modes.h"
#include "engine/engine.h"
#include "small_frames.h"
#include "support/grid_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// One floor master (UX, UY, RZ) and three vertical DOFs with mass, as
// equations 0..5, with an M-orthonormal pair turned by the angle theta and
// a mode of its own on equation 5.
struct Pair {
    fe::SparseMatrix m;
    Eigen::MatrixXd influence, vectors;
};

constexpr int equations = 6;
const double mass[equations] = {4.0, 4.0, 9.0, 1.0, 1.0, 1.0};

Pair turnedPair(int a, int b, double theta, bool mirrored)
{
    Pair p;
    p.m.resize(equations, equations);
    for (int i = 0; i < equations; ++i)
        p.m.insert(i, i) = mass[i];
    p.m.makeCompressed();
    p.influence = Eigen::MatrixXd::Zero(equations, 3);
    for (int d = 0; d < 3; ++d)
        p.influence(d, d) = 1.0;
    p.vectors = Eigen::MatrixXd::Zero(equations, 3);
    const double c = std::cos(theta), s = std::sin(theta), flip = mirrored ? -1.0 : 1.0;
    p.vectors(a, 0) = c / std::sqrt(mass[a]);
    p.vectors(b, 0) = s / std::sqrt(mass[b]);
    p.vectors(a, 1) = -s * flip / std::sqrt(mass[a]);
    p.vectors(b, 1) = c * flip / std::sqrt(mass[b]);
    p.vectors(5, 2) = -1.0;
    return p;
}

TEST(CanonicalModes, AnyBasisOfAPairGivesTheSameModes)
{
    const struct {
        int a, b;  // the equations the pair moves
        const char* what;
    } pairs[] = {
        {0, 1, "X and Y"}, {1, 2, "Y and RZ"}, {0, 2, "X and RZ"}, {3, 0, "vertical and X"}, {3, 4, "two vertical"}};
    const std::vector<double> values = {5.0, 5.0 * (1 + 1e-12), 7.0};
    for (const auto& pair : pairs) {
        Eigen::MatrixXd first;
        for (double theta : {0.0, 0.3, 2.0, -1.2, 3.14159})
            for (bool mirrored : {false, true}) {
                Pair p = turnedPair(pair.a, pair.b, theta, mirrored);
                if (mirrored)
                    p.vectors.col(2) *= -1.0;  // the single mode, the other way round
                fe::canonicalModes(values, p.vectors, p.m, p.influence);
                if (first.size() == 0)
                    first = p.vectors;
                EXPECT_LT((p.vectors - first).norm(), 1e-14) << pair.what << ", theta " << theta;
            }
        EXPECT_EQ(std::abs(first(5, 2)), 1.0) << pair.what << ": a single mode keeps its shape, with a sign of its own";
        const Pair any = turnedPair(pair.a, pair.b, 0.0, false);
        EXPECT_LT((first.transpose() * any.m * first - Eigen::Matrix3d::Identity()).norm(), 1e-14) << pair.what;
        // The lower equation's direction first (X before Y before RZ), all
        // of the mode along it, moving the right way; the other mode has none of it.
        const int lower = std::min(pair.a, pair.b), upper = std::max(pair.a, pair.b);
        if (lower >= 3)
            continue;
        EXPECT_GT(first(lower, 0), 0.0) << pair.what;
        EXPECT_NEAR(first(upper, 0), 0.0, 1e-15) << pair.what;
        EXPECT_NEAR(first(lower, 1), 0.0, 1e-15) << pair.what;
        if (upper < 3) {
            EXPECT_GT(first(upper, 1), 0.0) << pair.what;
        }
    }
}

// UX, UY, RZ of every master: the floors' motion in plan.
Eigen::VectorXd planShape(const fe::Engine& engine, const std::vector<int>& masters, int mode)
{
    Eigen::VectorXd v(3 * masters.size());
    for (std::size_t j = 0; j < masters.size(); ++j)
        for (int c = 0; c < 3; ++c)
            v(3 * j + c) = engine.nodeEigenvector(masters[j], mode, c < 2 ? c + 1 : 6);
    return v;
}

// On a square plan the X and Y modes pair up: modes 1 and 2 (and 4 and 5)
// come out as the X and the Y mode, each with no motion along the other, the
// torsion mode between them turns the positive way, and
// a count that ends inside a pair gives the same first mode as one that
// takes it whole.
TEST(CanonicalModes, ASquarePlansPairsAreOneXAndOneYMode)
{
    fe::Engine engine;
    const std::vector<int> masters = fe::testing::buildGridFrame(engine, fe::testing::smallSquareGrid());
    const std::vector<double> lambda = engine.eigen(15);
    ASSERT_NEAR(lambda[0], lambda[1], 1e-9 * lambda[1]);
    ASSERT_NEAR(lambda[13], lambda[14], 1e-9 * lambda[14]);  // vertical modes of the beams
    for (int mode : {1, 4}) {
        const Eigen::VectorXd x = planShape(engine, masters, mode), y = planShape(engine, masters, mode + 1);
        for (std::size_t j = 0; j < masters.size(); ++j) {
            EXPECT_NEAR(x(3 * j + 1), 0.0, 1e-12 * x.norm()) << "mode " << mode << " moves along Y";
            EXPECT_NEAR(y(3 * j), 0.0, 1e-12 * y.norm()) << "mode " << mode + 1 << " moves along X";
        }
        EXPECT_GT(x.sum(), 0.0);
        EXPECT_GT(y.sum(), 0.0);
    }
    // The first torsion mode is alone in its group: it turns the floors the
    // positive way, whatever sign the iteration gave it.
    const Eigen::VectorXd torsion = planShape(engine, masters, 3);
    double turn = 0;
    for (std::size_t j = 0; j < masters.size(); ++j)
        turn += torsion(3 * j + 2);
    EXPECT_GT(turn, 0.0);
    fe::Engine cut;
    fe::testing::buildGridFrame(cut, fe::testing::smallSquareGrid());
    cut.eigen(14);
    double largest = 0, difference = 0;
    for (int tag : engine.getNodeTags())
        for (int dof = 1; dof <= 6; ++dof) {
            largest = std::max(largest, std::abs(engine.nodeEigenvector(tag, 14, dof)));
            difference = std::max(difference,
                                  std::abs(engine.nodeEigenvector(tag, 14, dof) - cut.nodeEigenvector(tag, 14, dof)));
        }
    EXPECT_LT(difference, 1e-9 * largest);
}

}  // namespace
