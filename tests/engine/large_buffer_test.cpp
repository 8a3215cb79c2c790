// The storage of the factor and its update stack: pages the kernel hands out
// read zero and the factorisation counts on it; storage given back and taken
// again holds what was written there, and the factorisation must clear it.
// No copy of a front is kept: a failed one is assembled again to name its pivot.

#include "engine/large_buffer.h"
#include "engine/stiffness_factorization.h"

#include <Eigen/SparseCholesky>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr std::size_t twoMegabytes = std::size_t{1} << 18;  // doubles

bool allZero(const fe::LargeBuffer& b) { return std::all_of(b.data(), b.data() + b.size(), [](double v) { return v == 0.0; }); }

void leaveGarbage(std::size_t count)
{
    fe::LargeBuffer b(count);
    std::fill(b.data(), b.data() + b.size(), std::numeric_limits<double>::quiet_NaN());
}

TEST(LargeBuffer, ReadsZeroOnlyWhereItSaysSo)
{
    for (std::size_t count : {std::size_t{1000}, twoMegabytes, 3 * twoMegabytes + 7}) {
        leaveGarbage(count);
        leaveGarbage(count);
        fe::LargeBuffer a(count), b(count);
        ASSERT_EQ(a.size(), count);
        for (const fe::LargeBuffer* x : {&a, &b}) {
            if (x->zeroed()) {
                EXPECT_TRUE(allZero(*x)) << count;
            }
        }
        std::fill(a.data(), a.data() + count, 1.0);
        a.resize(count / 2);  // the same storage, written: no longer zero
        EXPECT_FALSE(a.zeroed());
        EXPECT_EQ(a.size(), count / 2);
        fe::LargeBuffer moved = std::move(a);
        EXPECT_EQ(moved.size(), count / 2);
        EXPECT_EQ(moved.data()[0], 1.0);
        EXPECT_EQ(a.data(), nullptr);
    }
}

/// The 5-point Laplacian of an m x m grid plus the identity: SPD, and its
/// factor is megabytes.
fe::SparseMatrix laplacian(int m)
{
    std::vector<Eigen::Triplet<double>> t;
    const auto at = [m](int i, int j) { return i * m + j; };
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            t.emplace_back(at(i, j), at(i, j), 5.0);
            if (i + 1 < m) {
                t.emplace_back(at(i, j), at(i + 1, j), -1.0);
                t.emplace_back(at(i + 1, j), at(i, j), -1.0);
            }
            if (j + 1 < m) {
                t.emplace_back(at(i, j), at(i, j + 1), -1.0);
                t.emplace_back(at(i, j + 1), at(i, j), -1.0);
            }
        }
    fe::SparseMatrix k(m * m, m * m);
    k.setFromTriplets(t.begin(), t.end());
    k.makeCompressed();
    return k;
}

TEST(LargeBuffer, AFactorisationOnStorageThatHeldGarbageSolvesAsOnFreshStorage)
{
    const fe::SparseMatrix k = laplacian(90);
    const Eigen::VectorXd b = Eigen::VectorXd::LinSpaced(k.rows(), -1.0, 2.0);
    Eigen::SimplicialLLT<fe::SparseMatrix> reference(k);
    const Eigen::VectorXd expected = reference.solve(b);

    fe::StiffnessFactorization first;
    ASSERT_TRUE(first.compute(k));
    const Eigen::VectorXd fresh = first.solve(b);
    EXPECT_LT((fresh - expected).norm(), 1e-12 * expected.norm());

    // Storage of the factor's size given back full of NaN, twice over.
    leaveGarbage(twoMegabytes * 4);
    leaveGarbage(twoMegabytes * 4);
    fe::StiffnessFactorization second;
    ASSERT_TRUE(second.compute(k));
    const Eigen::VectorXd again = second.solve(b);
    for (Eigen::Index i = 0; i < b.size(); ++i)
        ASSERT_EQ(again(i), fresh(i)) << i;
}

TEST(StiffnessFactorization, NamesTheEquationWhosePivotIsNotPositive)
{
    const fe::SparseMatrix spd = laplacian(40);
    const int n = static_cast<int>(spd.rows());
    for (int e : {0, 17, n / 2, n - 41, n - 1}) {
        fe::SparseMatrix k = spd;
        k.coeffRef(e, e) = -1.0;  // only this pivot can go wrong, and it does
        fe::StiffnessFactorization f;
        EXPECT_FALSE(f.compute(k));
        EXPECT_NE(f.failure().find("of equation " + std::to_string(e) + ")"), std::string::npos)
            << e << ": " << f.failure();
    }
}

}  // namespace
