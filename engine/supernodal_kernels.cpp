// Compiled once per instruction set, each time into a namespace of its own
// (TERVANE_KERNELS_NS); see supernodal_kernels.h.
#include "engine/supernodal_kernels.h"

#include <Eigen/Cholesky>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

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
        // The children's updates are spent: this one takes their place. Only
        // its lower triangle is ever read, so only that half moves (column by
        // column, each to a lower address than any column still to move).
        if (pending != top)
            for (int q = 0; q < below; ++q) {
                const double* from = update.data() + static_cast<std::size_t>(q) * below;
                std::copy(from + q, from + below, stack + pending + static_cast<std::size_t>(q) * below + q);
            }
        top = pending + SupernodalStructure::updateSize(sn);
    }
    return -1;
}

// The substitutions with L run front by front, where L is stored by
// columns, contiguously: each panel of (up to) four columns, after its small
// triangle, is one pass over all the rows under it, which are first gathered
// from the solution (the front's own rows, then those below). They stream L,
// which does not stay in the caches: the loops are kept plain for the
// compiler to vectorise, with no per-front call into a library.

// Four doubles: one AVX register, or two SSE2 ones in the baseline build.
// Only ever a local (never passed or returned), so no calling convention
// depends on the build. Vectors are loaded and stored one at a time: a copy
// of a whole array of them goes through narrower moves that wide loads
// then wait for.
using Vec4 = double __attribute__((vector_size(32)));

int widestFront(const SupernodalStructure& s)
{
    int widest = 1;
    for (const Supernode& sn : s.nodes)
        widest = std::max(widest, sn.rowCount);
    return widest;
}

/// w[q] -= the sum over c < C of l[c m + q] x[c], for q < count: C columns
/// (m apart) at once, so that w is loaded and stored once for all of them.
template <int C>
inline void subtractColumns(double* __restrict w, const double* __restrict l, std::size_t m, int count,
                            const double* __restrict x)
{
    Vec4 xc[C];
    for (int c = 0; c < C; ++c)
        xc[c] = Vec4{x[c], x[c], x[c], x[c]};
    int q = 0;
    for (; q + 4 <= count; q += 4) {
        Vec4 acc;
        std::memcpy(&acc, w + q, sizeof acc);
        for (int c = 0; c < C; ++c) {
            Vec4 lc;
            std::memcpy(&lc, l + c * m + q, sizeof lc);
            acc -= lc * xc[c];
        }
        std::memcpy(w + q, &acc, sizeof acc);
    }
    for (; q < count; ++q)
        for (int c = 0; c < C; ++c)
            w[q] -= l[c * m + q] * x[c];
}

/// s[c] = the sum over q < count of l[c m + q] w[q], for c < C.
template <int C>
inline void columnDots(const double* __restrict l, std::size_t m, const double* __restrict w, int count,
                       double* __restrict s)
{
    Vec4 acc[C];
    for (int c = 0; c < C; ++c)
        acc[c] = Vec4{0, 0, 0, 0};
    int q = 0;
    for (; q + 4 <= count; q += 4) {
        Vec4 wq;
        std::memcpy(&wq, w + q, sizeof wq);
        for (int c = 0; c < C; ++c) {
            Vec4 lc;
            std::memcpy(&lc, l + c * m + q, sizeof lc);
            acc[c] += lc * wq;
        }
    }
    for (int c = 0; c < C; ++c) {
        s[c] = (acc[c][0] + acc[c][1]) + (acc[c][2] + acc[c][3]);
        for (int r = q; r < count; ++r)
            s[c] += l[c * m + r] * w[r];
    }
}

/// f(C) with C = c (1 .. 4) as a compile-time constant: the width of a panel.
template <typename F>
inline void withPanelWidth(int c, F&& f)
{
    switch (c) {
    case 4: f(std::integral_constant<int, 4>{}); break;
    case 3: f(std::integral_constant<int, 3>{}); break;
    case 2: f(std::integral_constant<int, 2>{}); break;
    default: f(std::integral_constant<int, 1>{}); break;
    }
}

/// inv(L L') y for one right-hand side, y in the elimination order (t: a
/// front's rows).
void solveOne(const SupernodalStructure& s, const double* values, double* y, double* t)
{
    for (const Supernode& sn : s.nodes) {
        const int k = sn.cols, rowCount = sn.rowCount;
        const auto m = static_cast<std::size_t>(rowCount);
        const double* l = values + sn.valueStart;
        const int* rows = s.rows.data() + sn.rowStart + k;
        std::copy(y + sn.first, y + sn.first + k, t);
        for (int q = 0; q < rowCount - k; ++q)
            t[k + q] = y[rows[q]];
        for (int j = 0; j < k; j += 4) {
            const int c = std::min(4, k - j);
            for (int a = j; a < j + c; ++a) {
                t[a] /= l[a * m + a];
                for (int b = a + 1; b < j + c; ++b)
                    t[b] -= l[a * m + b] * t[a];
            }
            withPanelWidth(c, [&](auto width) {
                subtractColumns<width.value>(t + j + c, l + j * m + j + c, m, rowCount - j - c, t + j);
            });
        }
        std::copy(t, t + k, y + sn.first);
        for (int q = 0; q < rowCount - k; ++q)
            y[rows[q]] = t[k + q];
    }
    for (auto it = s.nodes.rbegin(); it != s.nodes.rend(); ++it) {
        const Supernode& sn = *it;
        const int k = sn.cols, rowCount = sn.rowCount;
        const auto m = static_cast<std::size_t>(rowCount);
        const double* l = values + sn.valueStart;
        std::copy(y + sn.first, y + sn.first + k, t);
        const int* rows = s.rows.data() + sn.rowStart + k;
        for (int q = 0; q < rowCount - k; ++q)
            t[k + q] = y[rows[q]];
        for (int j = (k - 1) / 4 * 4; j >= 0; j -= 4) {
            const int c = std::min(4, k - j);
            double sums[4];
            withPanelWidth(c, [&](auto width) {
                columnDots<width.value>(l + j * m + j + c, m, t + j + c, rowCount - j - c, sums);
            });
            for (int a = j + c - 1; a >= j; --a) {
                double x = t[a] - sums[a - j];
                for (int b = a + 1; b < j + c; ++b)
                    x -= l[a * m + b] * t[b];
                t[a] = x / l[a * m + a];
            }
        }
        std::copy(t, t + k, y + sn.first);
    }
}

/// For W = 4 V right-hand sides held row by row (row i at t + W i): row i
/// of t less the sum over a < C of l[a m + i] times row a of x, for
/// i < count (a panel of C columns of L, m apart).
template <int V, int C>
inline void subtractPanel(double* __restrict t, const double* __restrict l, std::size_t m, int count,
                          const double* __restrict x)
{
    Vec4 xs[C][V];
    for (int a = 0; a < C; ++a)
        for (int v = 0; v < V; ++v)
            std::memcpy(&xs[a][v], x + 4 * (a * V + v), sizeof xs[a][v]);
    for (int i = 0; i < count; ++i, t += 4 * V) {
        Vec4 ti[V];
        for (int v = 0; v < V; ++v)
            std::memcpy(&ti[v], t + 4 * v, sizeof ti[v]);
        for (int a = 0; a < C; ++a) {
            const double la = l[a * m + i];
            const Vec4 li = {la, la, la, la};
            for (int v = 0; v < V; ++v)
                ti[v] -= li * xs[a][v];
        }
        for (int v = 0; v < V; ++v)
            std::memcpy(t + 4 * v, &ti[v], sizeof ti[v]);
    }
}

/// Row a of sums (W = 4 V values) = the sum over i < count of l[a m + i]
/// times row i of t, for a < C.
template <int V, int C>
inline void panelDots(const double* __restrict l, std::size_t m, const double* __restrict t, int count,
                      double* __restrict sums)
{
    Vec4 acc[C][V];
    for (int a = 0; a < C; ++a)
        for (int v = 0; v < V; ++v)
            acc[a][v] = Vec4{0, 0, 0, 0};
    for (int i = 0; i < count; ++i, t += 4 * V) {
        Vec4 ti[V];
        for (int v = 0; v < V; ++v)
            std::memcpy(&ti[v], t + 4 * v, sizeof ti[v]);
        for (int a = 0; a < C; ++a) {
            const double la = l[a * m + i];
            const Vec4 li = {la, la, la, la};
            for (int v = 0; v < V; ++v)
                acc[a][v] += li * ti[v];
        }
    }
    for (int a = 0; a < C; ++a)
        for (int v = 0; v < V; ++v)
            std::memcpy(sums + 4 * (a * V + v), &acc[a][v], sizeof acc[a][v]);
}

/// inv(L L') y for 4 V right-hand sides, y row-major (row i at y + 4 V i),
/// in panels of four columns of L as solveOne.
template <int V>
void solveSome(const SupernodalStructure& s, const double* values, double* y, double* t)
{
    constexpr int W = 4 * V;
    // One row of W lanes: a length known here, so copied in registers rather
    // than by a call to memcpy per row.
    const auto copyRow = [](const double* from, double* to) { std::memcpy(to, from, W * sizeof(double)); };
    const auto gather = [&](const Supernode& sn) {
        const int k = sn.cols;
        const int* rows = s.rows.data() + sn.rowStart + k;
        std::copy(y + sn.first * W, y + (sn.first + k) * W, t);
        for (int q = 0; q < sn.rowCount - k; ++q)
            copyRow(y + static_cast<std::size_t>(rows[q]) * W, t + (k + q) * W);
    };
    for (const Supernode& sn : s.nodes) {
        const int k = sn.cols, rowCount = sn.rowCount;
        const auto m = static_cast<std::size_t>(rowCount);
        const double* l = values + sn.valueStart;
        gather(sn);
        for (int j = 0; j < k; j += 4) {
            const int c = std::min(4, k - j);
            for (int a = j; a < j + c; ++a) {
                for (int v = 0; v < W; ++v)
                    t[a * W + v] /= l[a * m + a];
                for (int b = a + 1; b < j + c; ++b)
                    for (int v = 0; v < W; ++v)
                        t[b * W + v] -= l[a * m + b] * t[a * W + v];
            }
            withPanelWidth(c, [&](auto width) {
                subtractPanel<V, width.value>(t + (j + c) * W, l + j * m + j + c, m, rowCount - j - c, t + j * W);
            });
        }
        std::copy(t, t + k * W, y + sn.first * W);
        const int* rows = s.rows.data() + sn.rowStart + k;
        for (int q = 0; q < rowCount - k; ++q)
            copyRow(t + (k + q) * W, y + static_cast<std::size_t>(rows[q]) * W);
    }
    for (auto it = s.nodes.rbegin(); it != s.nodes.rend(); ++it) {
        const Supernode& sn = *it;
        const int k = sn.cols, rowCount = sn.rowCount;
        const auto m = static_cast<std::size_t>(rowCount);
        const double* l = values + sn.valueStart;
        gather(sn);
        for (int j = (k - 1) / 4 * 4; j >= 0; j -= 4) {
            const int c = std::min(4, k - j);
            double sums[4 * W];
            withPanelWidth(c, [&](auto width) {
                panelDots<V, width.value>(l + j * m + j + c, m, t + (j + c) * W, rowCount - j - c, sums);
            });
            for (int a = j + c - 1; a >= j; --a) {
                for (int v = 0; v < W; ++v) {
                    double x = t[a * W + v] - sums[(a - j) * W + v];
                    for (int b = a + 1; b < j + c; ++b)
                        x -= l[a * m + b] * t[b * W + v];
                    t[a * W + v] = x / l[a * m + a];
                }
            }
        }
        std::copy(t, t + k * W, y + sn.first * W);
    }
}

/// cols columns of x (column c at x + c * stride), at most 4 V of them,
/// solved together in y (n rows of 4 V); the lanes left over carry zeros.
template <int V>
void solveColumns(const SupernodalStructure& s, const double* values, double* x, int cols, std::size_t stride,
                  double* y, double* t)
{
    constexpr int W = 4 * V;
    const int n = s.n;
    for (int i = 0; i < n; ++i) {
        double* row = y + static_cast<std::size_t>(s.perm[i]) * W;
        for (int c = 0; c < cols; ++c)
            row[c] = x[c * stride + i];
        std::fill(row + cols, row + W, 0.0);
    }
    solveSome<V>(s, values, y, t);
    for (int c = 0; c < cols; ++c)
        for (int i = 0; i < n; ++i)
            x[c * stride + i] = y[static_cast<std::size_t>(s.perm[i]) * W + c];
}

void solve(const SupernodalStructure& s, const double* values, double* x, int cols, std::size_t stride)
{
    const auto n = static_cast<std::size_t>(s.n);
    const auto widest = static_cast<std::size_t>(widestFront(s));
    // Scratch in which every value is written before it is read.
    const std::size_t lanes = cols == 1 ? 1 : 12;
    const std::unique_ptr<double[]> y(new double[n * lanes]), t(new double[widest * lanes]);
    if (cols == 1) {
        for (std::size_t i = 0; i < n; ++i)
            y[s.perm[i]] = x[i];
        solveOne(s, values, y.get(), t.get());
        for (std::size_t i = 0; i < n; ++i)
            x[i] = y[s.perm[i]];
        return;
    }
    // Up to twelve columns share one pass over L (which is what a solve
    // costs): twelve at a time, then the rest in lanes of four.
    for (int c = 0; c < cols; c += 12) {
        const int some = std::min(12, cols - c);
        double* xc = x + static_cast<std::size_t>(c) * stride;
        if (some > 8)
            solveColumns<3>(s, values, xc, some, stride, y.get(), t.get());
        else if (some > 4)
            solveColumns<2>(s, values, xc, some, stride, y.get(), t.get());
        else
            solveColumns<1>(s, values, xc, some, stride, y.get(), t.get());
    }
}

}  // namespace

extern const CholeskyKernels kernels;
const CholeskyKernels kernels{TERVANE_KERNELS_NAME, factorize, solve};

}  // namespace TERVANE_KERNELS_NS
}  // namespace fe
