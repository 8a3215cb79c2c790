/*
 * Keeps a sparse Cholesky factor as dense fronts and leaves the arithmetic to a kernel table given
 * by the caller. analyse fixes the fronts and buffer sizes, factorize fills the values, and pivot
 * and solveInPlace read them, so they run in that order. The kernel table is held by pointer and
 * has to outlive the solves.
 */
#include "engine/supernodal_cholesky.h"

#include "engine/node_symbolic.h"
#include "engine/vector_state.h"

#include <Eigen/Cholesky>
#include <algorithm>
#include <cmath>
#include <memory>

namespace fe {

using Supernode = SupernodalStructure::Supernode;

SupernodalCholesky SupernodalCholesky::structure() const
{
    SupernodalCholesky s;
    s.s_ = s_;
    return s;
}

void SupernodalCholesky::analyse(const Sparse& a, std::vector<int> order, std::vector<int> groupStart)
{
    const CompressedColumns columns{static_cast<int>(a.rows()), a.outerIndexPtr(), a.innerIndexPtr(), a.valuePtr()};
    s_ = analyseNodeGraph(columns, std::move(order), std::move(groupStart));
}

std::optional<int> SupernodalCholesky::factorize(const Sparse& a, const CholeskyKernels& kernels)
{
    values_.resize(s_.valueCount);
    LargeBuffer stack(s_.stackSize);
    kernels_ = &kernels;
    clearUpperVectorState();
    const CompressedColumns columns{s_.n, a.outerIndexPtr(), a.innerIndexPtr(), a.valuePtr()};
    // The kernel returns -1 on success, otherwise the failing column in elimination order;
    // zeroed() tells it whether it must clear the fronts itself.
    const int bad = kernels.factorize(s_, columns, FactorStorage{values_.data(), values_.zeroed(), stack.data()});
    return bad < 0 ? std::nullopt : std::optional<int>(bad);
}

double SupernodalCholesky::pivot(int i) const
{
    // The front holding column i is the one before the first that starts after i. Its diagonal
    // steps by rowCount + 1: with 5 rows, the third column's entry is at offset 12.
    const auto it = std::upper_bound(s_.nodes.begin(), s_.nodes.end(), i,
                                     [](int col, const Supernode& s) { return col < s.first; });
    const Supernode& s = *(it - 1);
    const double l = values_.data()[s.valueStart + static_cast<std::size_t>(i - s.first) * (s.rowCount + 1)];
    return l * l;
}

void SupernodalCholesky::solveInPlace(Eigen::Ref<Eigen::MatrixXd> x) const
{
    clearUpperVectorState();
    kernels_->solve(s_, values_.data(), x.data(), static_cast<int>(x.cols()), static_cast<std::size_t>(x.outerStride()));
}

std::size_t SupernodalCholesky::factorNonZeros() const
{
    // A front of 5 rows and 2 columns counts 3 + 6 = 9.
    std::size_t nnz = 0;
    for (const Supernode& s : s_.nodes)
        nnz += static_cast<std::size_t>(s.cols) * (s.cols + 1) / 2 +
               static_cast<std::size_t>(s.rowCount - s.cols) * s.cols;
    return nnz;
}

double SupernodalCholesky::factorFlops() const
{
    double flops = 0;
    for (const Supernode& s : s_.nodes)
        for (int t = 0; t < s.cols; ++t)
            flops += static_cast<double>(s.rowCount - t) * (s.rowCount - t);
    return flops;
}

}  // namespace fe
