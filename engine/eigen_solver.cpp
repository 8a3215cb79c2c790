#include "engine/eigen_solver.h"

#include "engine/engine_error.h"
#include "engine/stiffness_factorization.h"

#include <Eigen/Eigenvalues>
#include <Eigen/LU>
#include <Spectra/MatOp/SparseSymMatProd.h>
#include <Spectra/SymGEigsShiftSolver.h>
#include <algorithm>
#include <numeric>
#include <random>

namespace fe {

namespace {

// y = inv(K) * x, the shift-invert operator of Spectra with sigma = 0.
class StiffnessInverse {
public:
    using Scalar = double;
    explicit StiffnessInverse(const StiffnessFactorization& f) : f_(f) {}
    Eigen::Index rows() const { return f_.rows(); }
    Eigen::Index cols() const { return f_.rows(); }
    void set_shift(double) {}
    void perform_op(const double* x, double* y) const
    {
        const Eigen::Map<const Eigen::VectorXd> in(x, rows());
        Eigen::Map<Eigen::VectorXd>(y, rows()) = f_.solve(in);
    }

private:
    const StiffnessFactorization& f_;
};


Eigen::VectorXd randomVector(int n, std::mt19937& rng)
{
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    Eigen::VectorXd v(n);
    for (int i = 0; i < n; ++i)
        v(i) = uniform(rng);
    return v;
}

// Implicitly restarted Lanczos in the M inner product on inv(K) M.
EigenPairs lanczos(const StiffnessFactorization& factor, const SparseMatrix& m, int numModes,
                   int rank)
{
    // Start in the range of inv(K) M, so that no component along the
    // massless (infinite) modes enters the Krylov space.
    std::mt19937 rng(12345);
    const Eigen::VectorXd start = factor.solve(m * randomVector(static_cast<int>(m.rows()), rng));

    // A Krylov space holds one copy of a repeated eigenvalue before round-off
    // brings in the other; converging a few modes beyond those asked for
    // keeps the second copy of a pair at the top of the range from being missed.
    const int nev = std::min(rank - 1, numModes + 4);
    const int ncv = std::min(rank, std::max(2 * nev + 1, nev + 20));
    StiffnessInverse op(factor);
    Spectra::SparseSymMatProd<double> bop(m);
    Spectra::SymGEigsShiftSolver<StiffnessInverse, Spectra::SparseSymMatProd<double>,
                                 Spectra::GEigsMode::ShiftInvert>
        solver(op, bop, nev, ncv, 0.0);
    solver.init(start.data());
    solver.compute(Spectra::SortRule::LargestMagn, 1000, 1e-11);
    if (solver.info() != Spectra::CompInfo::Successful)
        throw EngineError("eigen", "the eigenvalue iteration did not converge");
    EigenPairs out;
    const Eigen::VectorXd values = solver.eigenvalues();
    out.values.assign(values.data(), values.data() + values.size());
    out.vectors = solver.eigenvectors();
    return out;
}

// When the model has few DOFs with mass, range(inv(K) M) is small: span it
// with rank vectors and solve the projected problem exactly (Rayleigh-Ritz).
EigenPairs invariantSubspace(const SparseMatrix& k, const StiffnessFactorization& factor,
                             const SparseMatrix& m, int rank)
{
    const int n = static_cast<int>(m.rows());
    std::mt19937 rng(12345);
    Eigen::MatrixXd v(n, rank);
    for (int j = 0; j < rank; ++j)
        v.col(j) = factor.solve(m * randomVector(n, rng));
    // An M-orthonormal basis keeps the projected problem well conditioned.
    for (int j = 0; j < rank; ++j) {
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < j; ++i)
                v.col(j) -= v.col(i).dot(m * v.col(j)) * v.col(i);
        v.col(j) /= std::sqrt(v.col(j).dot(m * v.col(j)));
    }
    // With V' M V = I the projected problem is the standard one V' K V y = lambda y.
    const Eigen::MatrixXd kv = k * v;
    const Eigen::MatrixXd kr = v.transpose() * kv;
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> small(0.5 * (kr + kr.transpose()));
    if (small.info() != Eigen::Success)
        throw EngineError("eigen", "the projected eigenvalue problem failed");
    EigenPairs out;
    const Eigen::VectorXd values = small.eigenvalues();
    out.values.assign(values.data(), values.data() + values.size());
    out.vectors = v * small.eigenvectors();
    return out;
}

}  // namespace

int massRank(const SparseMatrix& m)
{
    // Lumped masses couple only the equations of one diaphragm (UX, UY, RZ of
    // its master), so M is block diagonal with tiny blocks: rank by block.
    const int n = static_cast<int>(m.rows());
    std::vector<int> parent(static_cast<std::size_t>(n));
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&](int i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    for (int col = 0; col < m.outerSize(); ++col)
        for (SparseMatrix::InnerIterator it(m, col); it; ++it)
            if (it.value() != 0.0)
                parent[root(static_cast<int>(it.row()))] = root(col);

    std::vector<std::vector<int>> blocks(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        if (m.coeff(i, i) != 0.0)
            blocks[root(i)].push_back(i);
    const double scale = m.nonZeros() ? m.coeffs().cwiseAbs().maxCoeff() : 0.0;
    int rank = 0;
    for (const std::vector<int>& block : blocks) {
        if (block.empty())
            continue;
        const auto b = static_cast<Eigen::Index>(block.size());
        Eigen::MatrixXd dense(b, b);
        for (Eigen::Index r = 0; r < b; ++r)
            for (Eigen::Index c = 0; c < b; ++c)
                dense(r, c) = m.coeff(block[r], block[c]);
        Eigen::FullPivLU<Eigen::MatrixXd> lu(dense);
        lu.setThreshold(1e-12 * scale / std::max(1.0, dense.cwiseAbs().maxCoeff()));
        rank += static_cast<int>(lu.rank());
    }
    return rank;
}

EigenPairs lowestModes(const SparseMatrix& k, const SparseMatrix& m, int numModes)
{
    const int n = static_cast<int>(k.rows());
    const int rank = massRank(m);
    if (numModes > rank)
        throw EngineError("eigen", "asked for " + std::to_string(numModes) +
                                       " eigenvalues, but the model can give only " +
                                       std::to_string(rank) + " (degrees of freedom with mass)");

    StiffnessFactorization factor;
    if (!factor.compute(k))
        throw EngineError("eigen", factor.failure());

    EigenPairs out = rank <= 2 * numModes + 20 ? invariantSubspace(k, factor, m, rank)
                                                : lanczos(factor, m, numModes, rank);

    // Lowest first.
    std::vector<int> order(out.values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return out.values[a] < out.values[b]; });
    EigenPairs sorted;
    sorted.vectors.resize(n, numModes);
    for (int i = 0; i < numModes; ++i) {
        const double lambda = out.values[order[i]];
        // phi = lambda inv(K) M phi refines the massless DOFs; then phi' M phi = 1.
        Eigen::VectorXd phi = lambda * factor.solve(m * out.vectors.col(order[i]));
        phi /= std::sqrt(phi.dot(m * phi));
        sorted.values.push_back(lambda);
        sorted.vectors.col(i) = phi;
    }
    return sorted;
}

}  // namespace fe
