// Compiled once per instruction set, each time into a namespace of its own
// (TERVANE_KERNELS_NS); see supernodal_kernels.h.
#include "engine/supernodal_kernels.h"

#include <Eigen/Cholesky>
#include <algorithm>
#include <cmath>
#include <cstring>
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
        // The children's updates are spent: this one takes their place.
        if (pending != top)
            std::copy(update.data(), update.data() + SupernodalStructure::updateSize(sn), stack + pending);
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

/// subtractColumns or columnDots for the C = 1 .. 4 columns left.
template <template <int> class Op, typename... Args>
inline void forColumns(int c, Args... args)
{
    switch (c) {
    case 4: Op<4>::run(args...); break;
    case 3: Op<3>::run(args...); break;
    case 2: Op<2>::run(args...); break;
    default: Op<1>::run(args...); break;
    }
}

template <int C>
struct SubtractColumns {
    static void run(double* w, const double* l, std::size_t m, int count, const double* x)
    {
        subtractColumns<C>(w, l, m, count, x);
    }
};

template <int C>
struct ColumnDots {
    static void run(const double* l, std::size_t m, const double* w, int count, double* s)
    {
        columnDots<C>(l, m, w, count, s);
    }
};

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
            forColumns<SubtractColumns>(c, t + j + c, l + j * m + j + c, m, rowCount - j - c,
                                        static_cast<const double*>(t + j));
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
            forColumns<ColumnDots>(c, l + j * m + j + c, m, static_cast<const double*>(t + j + c), rowCount - j - c,
                                   static_cast<double*>(sums));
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

/// Row i of t (V blocks of four at t + 4 V i) less l[i] times x, for i < count.
template <int V>
inline void subtractRows(double* __restrict t, const double* __restrict l, int count, const double* __restrict x)
{
    Vec4 xs[V];
    for (int v = 0; v < V; ++v)
        std::memcpy(&xs[v], x + 4 * v, sizeof xs[v]);
    for (int i = 0; i < count; ++i, t += 4 * V) {
        const Vec4 li = {l[i], l[i], l[i], l[i]};
        for (int v = 0; v < V; ++v) {
            Vec4 ti;
            std::memcpy(&ti, t + 4 * v, sizeof ti);
            ti -= li * xs[v];
            std::memcpy(t + 4 * v, &ti, sizeof ti);
        }
    }
}

/// sum = the sum over i < count of l[i] times row i of t (4 V values each),
/// even and odd rows apart so that two chains of additions run at once.
template <int V>
inline void dotRows(const double* __restrict l, const double* __restrict t, int count, double* __restrict sum)
{
    Vec4 even[V] = {}, odd[V] = {};
    int i = 0;
    for (; i + 2 <= count; i += 2, t += 8 * V) {
        const Vec4 l0 = {l[i], l[i], l[i], l[i]}, l1 = {l[i + 1], l[i + 1], l[i + 1], l[i + 1]};
        for (int v = 0; v < V; ++v) {
            Vec4 t0, t1;
            std::memcpy(&t0, t + 4 * v, sizeof t0);
            std::memcpy(&t1, t + 4 * (V + v), sizeof t1);
            even[v] += l0 * t0;
            odd[v] += l1 * t1;
        }
    }
    if (i < count) {
        const Vec4 l0 = {l[i], l[i], l[i], l[i]};
        for (int v = 0; v < V; ++v) {
            Vec4 t0;
            std::memcpy(&t0, t + 4 * v, sizeof t0);
            even[v] += l0 * t0;
        }
    }
    for (int v = 0; v < V; ++v) {
        const Vec4 total = even[v] + odd[v];
        std::memcpy(sum + 4 * v, &total, sizeof total);
    }
}

/// inv(L L') y for 4 V right-hand sides, y row-major (row i at y + 4 V i).
template <int V>
void solveSome(const SupernodalStructure& s, const double* values, double* y, double* t)
{
    constexpr int W = 4 * V;
    for (const Supernode& sn : s.nodes) {
        const int k = sn.cols, m = sn.rowCount;
        const int* below = s.rows.data() + sn.rowStart + k;
        const double* l = values + sn.valueStart;
        std::copy(y + sn.first * W, y + (sn.first + k) * W, t);
        std::fill(t + k * W, t + m * W, 0.0);
        for (int j = 0; j < k; ++j, l += m) {
            double x[W];
            for (int c = 0; c < W; ++c)
                t[j * W + c] = x[c] = t[j * W + c] / l[j];
            subtractRows<V>(t + (j + 1) * W, l + j + 1, m - j - 1, x);
        }
        std::copy(t, t + k * W, y + sn.first * W);
        for (int q = 0; q < m - k; ++q)
            for (int c = 0; c < W; ++c)
                y[below[q] * W + c] += t[(k + q) * W + c];
    }
    for (auto it = s.nodes.rbegin(); it != s.nodes.rend(); ++it) {
        const Supernode& sn = *it;
        const int k = sn.cols, m = sn.rowCount;
        const int* below = s.rows.data() + sn.rowStart + k;
        std::copy(y + sn.first * W, y + (sn.first + k) * W, t);
        for (int q = 0; q < m - k; ++q)
            std::copy(y + below[q] * W, y + (below[q] + 1) * W, t + (k + q) * W);
        const double* l = values + sn.valueStart + static_cast<std::size_t>(k - 1) * m;
        for (int j = k - 1; j >= 0; --j, l -= m) {
            double sum[W];
            dotRows<V>(l + j + 1, t + (j + 1) * W, m - j - 1, sum);
            for (int c = 0; c < W; ++c)
                t[j * W + c] = (t[j * W + c] - sum[c]) / l[j];
        }
        std::copy(t, t + k * W, y + sn.first * W);
    }
}

/// Columns c0 .. c0 + cols - 1 of x (column c at x + c * stride), at most
/// 4 V of them, solved together; the lanes left over carry zeros.
template <int V>
void solveColumns(const SupernodalStructure& s, const double* values, double* x, int cols, std::size_t stride,
                  std::vector<double>& y, std::vector<double>& t)
{
    constexpr int W = 4 * V;
    const int n = s.n;
    y.assign(static_cast<std::size_t>(n) * W, 0.0);
    for (int c = 0; c < cols; ++c)
        for (int i = 0; i < n; ++i)
            y[static_cast<std::size_t>(s.perm[i]) * W + c] = x[c * stride + i];
    solveSome<V>(s, values, y.data(), t.data());
    for (int c = 0; c < cols; ++c)
        for (int i = 0; i < n; ++i)
            x[c * stride + i] = y[static_cast<std::size_t>(s.perm[i]) * W + c];
}

void solve(const SupernodalStructure& s, const double* values, double* x, int cols, std::size_t stride)
{
    const int n = s.n;
    std::vector<double> y, t(static_cast<std::size_t>(widestFront(s)) * 12);
    if (cols == 1) {
        y.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            y[s.perm[i]] = x[i];
        solveOne(s, values, y.data(), t.data());
        for (int i = 0; i < n; ++i)
            x[i] = y[s.perm[i]];
        return;
    }
    // Up to twelve columns share one pass over L (which is what a solve
    // costs): twelve at a time, then the rest in lanes of four.
    for (int c = 0; c < cols; c += 12) {
        const int some = std::min(12, cols - c);
        double* xc = x + static_cast<std::size_t>(c) * stride;
        if (some > 8)
            solveColumns<3>(s, values, xc, some, stride, y, t);
        else if (some > 4)
            solveColumns<2>(s, values, xc, some, stride, y, t);
        else
            solveColumns<1>(s, values, xc, some, stride, y, t);
    }
}

}  // namespace

extern const CholeskyKernels kernels;
const CholeskyKernels kernels{TERVANE_KERNELS_NAME, factorize, solve};

}  // namespace TERVANE_KERNELS_NS
}  // namespace fe
