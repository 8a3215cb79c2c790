// Compiled once per instruction set, each time into a namespace of its own
// (TERVANE_KERNELS_NS); see supernodal_kernels.h.
#include "engine/supernodal_kernels.h"

#include <Eigen/Cholesky>
#include <algorithm>
#include <cmath>

#ifndef TERVANE_KERNELS_NS
#error "TERVANE_KERNELS_NS names the namespace of this build of the kernels"
#endif
#ifndef TERVANE_KERNELS_NAME
#error "TERVANE_KERNELS_NAME names this build of the kernels"
#endif

namespace fe {
namespace TERVANE_KERNELS_NS {

namespace {

using Supernode = SupernodalStructure::Supernode;

/// Cholesky of a small dense block, column by column, only to find the
/// first pivot that is not positive after the blocked kernel refused it.
int firstBadPivot(Eigen::MatrixXd a)
{
    const Eigen::Index k = a.rows();
    for (Eigen::Index j = 0; j < k; ++j) {
        const double d = a(j, j) - a.row(j).head(j).squaredNorm();
        if (!(d > 0.0))
            return static_cast<int>(j);
        a(j, j) = std::sqrt(d);
        for (Eigen::Index i = j + 1; i < k; ++i)
            a(i, j) = (a(i, j) - a.row(i).head(j).dot(a.row(j).head(j))) / a(j, j);
    }
    return static_cast<int>(k) - 1;
}

int factorize(const SupernodalStructure& s, const CompressedColumns& a, const FactorStorage& storage)
{
    // Fronts in column order (children before parents): assemble A's columns
    // and the children's updates, factorise the diagonal block, solve for the
    // rows below, and leave the update on the stack in the children's place.
    const int ns = static_cast<int>(s.nodes.size());
    double* const values = storage.values;
    double* const stack = storage.stack;
    std::size_t top = 0;
    std::vector<int> local(static_cast<std::size_t>(s.n), 0);
    std::vector<int> map;
    for (int f = 0; f < ns; ++f) {
        const Supernode& sn = s.nodes[f];
        const int m = sn.rowCount, k = sn.cols, below = m - k;
        const int* rows = s.rows.data() + sn.rowStart;
        for (int r = 0; r < m; ++r)
            local[rows[r]] = r;
        Eigen::Map<Eigen::MatrixXd> front(values + sn.valueStart, m, k);
        if (!storage.valuesZeroed)
            front.setZero();
        const std::size_t pending = top - s.pendingSize(f);
        Eigen::Map<Eigen::MatrixXd> update(stack + top, below, below);  // lower triangle used
        update.triangularView<Eigen::Lower>().setZero();

        // Adds A's columns and the children's updates (still on the stack
        // until this front's update replaces them) into the cleared front.
        const auto assemble = [&] {
            // Column j of P A P' is column order[j] of A, its rows through perm.
            for (int j = sn.first; j < sn.first + k; ++j) {
                const int col = s.order[j];
                for (int p = a.start[col]; p < a.start[col + 1]; ++p) {
                    const int r = s.perm[a.rows[p]];
                    if (r >= j)
                        front(local[r], j - sn.first) += a.values[p];
                }
            }
            std::size_t childUpdate = pending;
            for (int c : s.children[f]) {
                const Supernode& cn = s.nodes[c];
                const int cb = cn.rowCount - cn.cols;
                map.resize(cb);
                for (int r = 0; r < cb; ++r)
                    map[r] = local[s.rows[cn.rowStart + cn.cols + r]];
                const double* u = stack + childUpdate;
                childUpdate += SupernodalStructure::updateSize(cn);
                // Rows ascend, so map[r] >= map[q] for r >= q: the lower triangle lands in the lower triangle.
                for (int q = 0; q < cb; ++q) {
                    const int col = map[q];
                    const double* uq = u + static_cast<std::size_t>(q) * cb;
                    if (col < k) {
                        double* to = front.data() + static_cast<std::size_t>(col) * m;
                        for (int r = q; r < cb; ++r)
                            to[map[r]] += uq[r];
                    } else {
                        double* to = update.data() + static_cast<std::size_t>(col - k) * below;
                        for (int r = q; r < cb; ++r)
                            to[map[r] - k] += uq[r];
                    }
                }
            }
        };
        assemble();

        Eigen::Ref<Eigen::MatrixXd> diagonal(front.topRows(k));
        Eigen::LLT<Eigen::Ref<Eigen::MatrixXd>, Eigen::Lower> llt(diagonal);
        if (llt.info() != Eigen::Success) {
            // The factorisation is given up: the front is assembled again as
            // it was (its own update, now wrong, is not read again) to find
            // the pivot that failed. A copy kept of every diagonal block
            // would cost a pass over each, and megabytes for the root's.
            front.setZero();
            assemble();
            return sn.first + firstBadPivot(front.topRows(k));
        }
        if (below > 0) {
            auto l21 = front.bottomRows(below);
            diagonal.transpose().triangularView<Eigen::Upper>().solveInPlace<Eigen::OnTheRight>(l21);
            update.selfadjointView<Eigen::Lower>().rankUpdate(l21, -1.0);
        }
        // The children's updates are spent: this one takes their place.
        if (pending != top)
            std::copy(update.data(), update.data() + SupernodalStructure::updateSize(sn), stack + pending);
        top = pending + SupernodalStructure::updateSize(sn);
    }
    return -1;
}

template <typename Dense>
void solvePermuted(const SupernodalStructure& s, const double* values, Dense& y)
{
    int widest = 0;
    for (const Supernode& sn : s.nodes)
        widest = std::max(widest, sn.rowCount - sn.cols);
    Dense work(widest, y.cols());

    // L z = y, supernode by supernode.
    for (const Supernode& sn : s.nodes) {
        const int k = sn.cols, below = sn.rowCount - k;
        Eigen::Map<const Eigen::MatrixXd> l(values + sn.valueStart, sn.rowCount, k);
        auto ys = y.middleRows(sn.first, k);
        l.topRows(k).template triangularView<Eigen::Lower>().solveInPlace(ys);
        if (below == 0)
            continue;
        auto w = work.topRows(below);
        w.noalias() = l.bottomRows(below) * ys;
        const int* rows = s.rows.data() + sn.rowStart + k;
        for (int q = 0; q < below; ++q)
            y.row(rows[q]) -= w.row(q);
    }
    // L' x = z, in reverse.
    for (auto it = s.nodes.rbegin(); it != s.nodes.rend(); ++it) {
        const Supernode& sn = *it;
        const int k = sn.cols, below = sn.rowCount - k;
        Eigen::Map<const Eigen::MatrixXd> l(values + sn.valueStart, sn.rowCount, k);
        auto ys = y.middleRows(sn.first, k);
        if (below > 0) {
            auto w = work.topRows(below);
            const int* rows = s.rows.data() + sn.rowStart + k;
            for (int q = 0; q < below; ++q)
                w.row(q) = y.row(rows[q]);
            ys.noalias() -= l.bottomRows(below).transpose() * w;
        }
        l.topRows(k).transpose().template triangularView<Eigen::Upper>().solveInPlace(ys);
    }
}

void solve(const SupernodalStructure& s, const double* values, double* x, int cols, std::size_t stride)
{
    const int n = s.n;
    // One right-hand side takes the matrix-vector kernels.
    if (cols == 1) {
        Eigen::VectorXd y(n);
        for (int i = 0; i < n; ++i)
            y(s.perm[i]) = x[i];
        solvePermuted(s, values, y);
        for (int i = 0; i < n; ++i)
            x[i] = y(s.perm[i]);
        return;
    }
    // Rows of y are gathered and scattered whole: keep each row contiguous.
    Eigen::Map<Eigen::MatrixXd, 0, Eigen::OuterStride<>> xs(x, n, cols, Eigen::OuterStride<>(stride));
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor> y(n, cols);
    for (int i = 0; i < n; ++i)
        y.row(s.perm[i]) = xs.row(i);
    solvePermuted(s, values, y);
    for (int i = 0; i < n; ++i)
        xs.row(i) = y.row(s.perm[i]);
}

}  // namespace

extern const CholeskyKernels kernels;
const CholeskyKernels kernels{TERVANE_KERNELS_NAME, factorize, solve};

}  // namespace TERVANE_KERNELS_NS
}  // namespace fe
