#include "engine/eigen_solver.h"

#include "engine/engine_error.h"

#include <Eigen/Eigenvalues>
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
        f_.solve(Eigen::Map<const Eigen::VectorXd>(x, rows()), Eigen::Map<Eigen::VectorXd>(y, rows()));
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
EigenPairs lanczos(const StiffnessFactorization& factor, const SparseMatrix& m, int count, int rank)
{
    // Start in the range of inv(K) M, so that no component along the
    // massless (infinite) modes enters the Krylov space.
    std::mt19937 rng(12345);
    const Eigen::VectorXd start = factor.solve(m * randomVector(static_cast<int>(m.rows()), rng));

    // A Krylov space holds one copy of a repeated eigenvalue before round-off
    // brings in the other; converging a few modes beyond those asked for
    // keeps the second copy of a pair at the top of the range from being missed.
    // Every operation is a solve with K: on the largest model (16 modes
    // converged for 12) a space of 2 nev + 1 needs about 45 of them, where
    // nev + 20 needed 57 and wider spaces restart no less often.
    const int nev = std::min(rank - 1, count + 4);
    const int ncv = std::min(rank, 2 * nev + 1);
    StiffnessInverse op(factor);
    Spectra::SparseSymMatProd<double> bop(m);
    Spectra::SymGEigsShiftSolver<StiffnessInverse, Spectra::SparseSymMatProd<double>,
                                 Spectra::GEigsMode::ShiftInvert>
        solver(op, bop, nev, ncv, 0.0);
    solver.init(start.data());
    // Residuals below 1e-11 of each Ritz value: the eigenvalues then agree
    // to round-off (they converge with the square of the residual) and the
    // vectors need no further inverse iteration.
    solver.compute(Spectra::SortRule::LargestMagn, 1000, 1e-11);
    if (solver.info() != Spectra::CompInfo::Successful)
        throw EngineError(EngineError::Kind::NoConvergence, "eigen", "the eigenvalue iteration did not converge");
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
        throw EngineError(EngineError::Kind::NoConvergence, "eigen", "the projected eigenvalue problem failed");
    EigenPairs out;
    const Eigen::VectorXd values = small.eigenvalues();
    out.values.assign(values.data(), values.data() + values.size());
    out.vectors = v * small.eigenvectors();
    return out;
}

}  // namespace

int massRank(const SparseMatrix& m)
{
    // Components of the sparsity graph (union-find): lumped masses couple only
    // the UX, UY, RZ of a diaphragm's master, so they are tiny and a dense
    // eigenvalue solve of each is cheap, whatever the pattern.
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

    const Eigen::VectorXd diagonal = m.diagonal();
    const double tol = 1e-12 * (n ? diagonal.cwiseAbs().maxCoeff() : 0.0);
    std::vector<std::vector<int>> components(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        components[root(i)].push_back(i);
    int rank = 0;
    for (const std::vector<int>& c : components) {
        if (c.size() == 1) {
            rank += diagonal(c[0]) > tol;
            continue;
        }
        if (c.empty())
            continue;
        const auto b = static_cast<Eigen::Index>(c.size());
        Eigen::MatrixXd dense(b, b);
        for (Eigen::Index r = 0; r < b; ++r)
            for (Eigen::Index s = 0; s < b; ++s)
                dense(r, s) = m.coeff(c[r], c[s]);
        const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eig(dense, Eigen::EigenvaluesOnly);
        rank += static_cast<int>((eig.eigenvalues().array() > tol).count());
    }
    return rank;
}

EigenPairs lowestModes(const SparseMatrix& k, const StiffnessFactorization& factor, const SparseMatrix& m,
                       int count, int rank)
{
    const int n = static_cast<int>(k.rows());
    EigenPairs out = rank <= 2 * count + 20 ? invariantSubspace(k, factor, m, rank)
                                            : lanczos(factor, m, count, rank);

    // Lowest first.
    std::vector<int> order(out.values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return out.values[a] < out.values[b]; });
    EigenPairs sorted;
    sorted.vectors.resize(n, count);
    for (int i = 0; i < count; ++i) {
        const double lambda = out.values[order[i]];
        // Ritz vectors are combinations of vectors inv(K) M x, so their
        // massless DOFs already follow the massive ones; only scale to phi' M phi = 1.
        Eigen::VectorXd phi = out.vectors.col(order[i]);
        phi /= std::sqrt(phi.dot(m * phi));
        sorted.values.push_back(lambda);
        sorted.vectors.col(i) = phi;
    }
    return sorted;
}

}  // namespace fe
