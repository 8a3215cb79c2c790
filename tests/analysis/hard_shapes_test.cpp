// The modal stage on the shapes that are hardest for it, among the models the
// form accepts: single-column towers up to the node limit (every period a
// pair, the periods spread over orders of magnitude), square plans whose
// pairs of equal periods the count of modes cuts, the largest grid, and
// slender frames hundreds of storeys tall whose K is ill-conditioned. On
// every build of the factorisation's kernels this processor runs, the modes
// are found, the builds agree on them to 1e-9, and none is missing: the
// number of eigenvalues below the last one found, counted by the inertia of
// K - sigma M (Sylvester's law), is the number found.

#include "analysis/model/frame_model.h"
#include "analysis/files/read_inputs.h"
#include "engine/eigen_solver.h"
#include "engine/engine.h"
#include "engine/stiffness_factorization.h"
#include "engine/supernodal_kernels.h"

#include "support/grid_frame.h"
#include "support/usual_form.h"

#include <Eigen/SparseCholesky>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace analysis {
namespace {

struct Shape {
    const char* name;
    int nx, ny, nz;
};

std::ostream& operator<<(std::ostream& out, const Shape& s) { return out << s.name; }

fe::SparseMatrix sparse(const fe::PrintedMatrix& a)
{
    std::vector<Eigen::Triplet<double>> entries;
    for (int c = 0; c < a.size(); ++c)
        for (int e = a.columnStarts()[c]; e < a.columnStarts()[c + 1]; ++e)
            entries.emplace_back(a.rowIndices()[e], c, a.storedValues()[e]);
    fe::SparseMatrix s(a.size(), a.size());
    s.setFromTriplets(entries.begin(), entries.end());
    return s;
}

// How many eigenvalues of K phi = lambda M phi lie below sigma: the negative
// pivots of K - sigma M.
int eigenvalues_below(const fe::SparseMatrix& k, const fe::SparseMatrix& m, double sigma)
{
    const fe::SparseMatrix shifted = k - sigma * m;
    const Eigen::SimplicialLDLT<fe::SparseMatrix> ldlt(shifted);
    EXPECT_EQ(ldlt.info(), Eigen::Success);
    return static_cast<int>((ldlt.vectorD().array() < 0).count());
}

class HardShape : public ::testing::TestWithParam<Shape> {};

TEST_P(HardShape, EveryKernelBuildFindsTheSameLowestModesAndNoneIsMissing)
{
    const Shape& shape = GetParam();
    ModelInputs in = read_model_inputs(test::usual_form());
    in.nx = shape.nx;
    in.ny = shape.ny;
    in.nz = shape.nz;
    fe::Engine engine;
    const FrameTables tables = build_frame_model(engine, in);
    const fe::SparseMatrix m = sparse(fe::testing::massMatrix(engine));
    engine.integrator(fe::GimmeMCK{0.0, 0.0, 1.0});
    engine.analyze(1, 0.0);
    const fe::SparseMatrix k = sparse(engine.printA());
    // The masters' UX, UY, RZ are the last equations.
    const auto n = k.rows(), floors = static_cast<Eigen::Index>(shape.nz);
    Eigen::MatrixXd influence = Eigen::MatrixXd::Zero(n, 3);
    for (Eigen::Index j = 0; j < floors; ++j)
        for (int c = 0; c < 3; ++c)
            influence(n - 3 * floors + 3 * j + c, c) = 1.0;

    std::vector<double> first;
    for (const fe::CholeskyKernels* build : fe::runnableCholeskyKernels()) {
        fe::StiffnessFactorization factor;
        ASSERT_TRUE(factor.compute(k, {}, nullptr, *build)) << factor.failure();
        const std::vector<double> values = fe::lowestModes(factor, k, m, 12, influence).values;
        ASSERT_EQ(values.size(), 12u) << build->name;
        if (first.empty()) {
            first = values;
            EXPECT_EQ(eigenvalues_below(k, m, values.front() * (1 - 1e-7)), 0) << "a lower mode was missed";
            // Between two distinct eigenvalues found, exactly the ones before lie below.
            for (std::size_t i = 0; i + 1 < values.size(); ++i)
                if (values[i + 1] - values[i] > 1e-9 * values[i + 1]) {
                    EXPECT_EQ(eigenvalues_below(k, m, 0.5 * (values[i] + values[i + 1])), static_cast<int>(i) + 1)
                        << "between modes " << i + 1 << " and " << i + 2;
                }
            continue;
        }
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], first[i], 1e-9 * first[i]) << build->name << ", mode " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HardShape,
    ::testing::Values(Shape{"tower_23_storeys_the_first_on_Lanczos", 0, 0, 23},
                      Shape{"tower_31_storeys", 0, 0, 31}, Shape{"tower_137_storeys", 0, 0, 137},
                      Shape{"tower_999_storeys_the_node_limit", 0, 0, 999},
                      Shape{"square_plan_5x5x3_a_pair_cut_by_the_count", 5, 5, 3},
                      Shape{"square_plan_6x6x3", 6, 6, 3}, Shape{"square_plan_4x4x30", 4, 4, 30},
                      Shape{"largest_grid_9x9x9", 9, 9, 9}, Shape{"slender_frame_0x1x300", 0, 1, 300},
                      Shape{"slender_frame_0x2x150", 0, 2, 150}, Shape{"row_of_columns_3x0x120", 3, 0, 120}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace analysis
