#pragma once
// The numeric kernels of the supernodal Cholesky factorisation (the fronts'
// dense factorisations and updates, and the triangular solves), built twice:
// for the x86-64 baseline and for AVX2 with FMA. Eigen fixes its vector width
// when it is compiled, so the wider build is a second copy of the same code,
// its symbols kept apart from the first, and one of the two is chosen once,
// by what the processor can run. Only plain data crosses between them: the
// two builds disagree on Eigen's alignment of what they allocate.

#include <cstddef>
#include <vector>

namespace fe {

/// The symbolic factorisation the kernels work on. The columns are those of
/// P A P' (perm[equation] = its position in the elimination order), in a
/// postorder of the elimination tree, grouped into supernodes.
struct SupernodalStructure {
    struct Supernode {
        int first = 0, cols = 0;  ///< columns first .. first + cols - 1 of P A P'
        int rowStart = 0;         ///< its rows in rows: the columns themselves, then those below
        int rowCount = 0;
        std::size_t valueStart = 0;  ///< L of the front, rowCount x cols, column-major, in the values
    };
    int n = 0;
    std::vector<int> order;  ///< order[i]: the equation eliminated i-th
    std::vector<int> perm;   ///< perm[equation] = its position in the elimination order
    std::vector<Supernode> nodes;
    std::vector<int> nodeParent;  ///< supernode that takes each one's Schur complement, -1 at roots
    std::vector<std::vector<int>> children;
    std::vector<int> rows;
    std::size_t valueCount = 0;  ///< doubles of L
    std::size_t stackSize = 0;   ///< doubles of the deepest stack of pending updates

    /// Doubles of a supernode's update (its rows below, squared).
    static std::size_t updateSize(const Supernode& s)
    {
        const auto below = static_cast<std::size_t>(s.rowCount - s.cols);
        return below * below;
    }
    /// Doubles of the updates that supernode s takes from its children.
    std::size_t pendingSize(int s) const
    {
        std::size_t size = 0;
        for (int c : children[static_cast<std::size_t>(s)])
            size += updateSize(nodes[static_cast<std::size_t>(c)]);
        return size;
    }
};

/// A compressed sparse matrix by columns, both triangles stored.
struct CompressedColumns {
    int n = 0;
    const int* start = nullptr;  ///< n + 1 offsets
    const int* rows = nullptr;
    const double* values = nullptr;
};

/// Where a factorisation writes: the factor and the stack of pending updates.
struct FactorStorage {
    double* values = nullptr;   ///< valueCount doubles
    bool valuesZeroed = false;  ///< every value already reads 0 (fresh pages)
    double* stack = nullptr;    ///< stackSize doubles
};

/// One build of the kernels.
struct CholeskyKernels {
    const char* name;  ///< "avx2+fma" or "x86-64 baseline"
    /// Factorises A (the structure's pattern) into storage.values. Returns
    /// the position in the elimination order of the first pivot that is not
    /// positive, or -1 when it succeeded.
    int (*factorize)(const SupernodalStructure& s, const CompressedColumns& a, const FactorStorage& storage);
    /// x = inv(A) x for the cols columns of x (n rows each, column c at x + c * stride).
    void (*solve)(const SupernodalStructure& s, const double* values, double* x, int cols, std::size_t stride);
};

/// The build chosen at start-up: AVX2+FMA when the processor runs it and the
/// environment variable TERVANE_KERNELS is not "baseline", else the baseline.
/// Every call into it starts from a clean vector state (see vector_state.h).
const CholeskyKernels& choleskyKernels();

/// Every build this processor can run, the baseline first.
std::vector<const CholeskyKernels*> runnableCholeskyKernels();

}  // namespace fe
