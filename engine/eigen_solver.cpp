#include "engine/eigen_solver.h"

#include "engine/canonical_modes.h"
#include "engine/engine_error.h"

#include <Eigen/Eigenvalues>
#include <Spectra/SymEigsSolver.h>
#include <cmath>
#include <algorithm>
#include <numeric>
#include <random>

namespace fe {

namespace {

// y = R' inv(K) R x: the eigenproblem K phi = lambda M phi with M = R R'
// seen from the DOFs with mass, as the standard one R' inv(K) R z = z / lambda.
class MassedStiffnessInverse {
public:
    using Scalar = double;
    MassedStiffnessInverse(const StiffnessFactorization& f, const SparseMatrix& root)
        : f_(f), root_(root), work_(root.rows())
    {
    }
    Eigen::Index rows() const { return root_.cols(); }
    Eigen::Index cols() const { return root_.cols(); }
    void perform_op(const double* x, double* y) const
    {
        work_.noalias() = root_ * Eigen::Map<const Eigen::VectorXd>(x, cols());
        f_.solveInPlace(work_);
        Eigen::Map<Eigen::VectorXd>(y, cols()).noalias() = root_.transpose() * work_;
    }

private:
    const StiffnessFactorization& f_;
    const SparseMatrix& root_;
    mutable Eigen::VectorXd work_;
};

Eigen::VectorXd randomVector(int n, std::mt19937& rng)
{
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    Eigen::VectorXd v(n);
    for (int i = 0; i < n; ++i)
        v(i) = uniform(rng);
    return v;
}

/// Eigenpairs (mu, z) of R' inv(K) R, largest mu first: mu = 1 / lambda.
struct StandardPairs {
    Eigen::VectorXd mu;
    Eigen::MatrixXd z;
};

// Implicitly restarted Lanczos on R' inv(K) R, one solve with K per step.
StandardPairs lanczos(const StiffnessFactorization& factor, const SparseMatrix& root, int count)
{
    const int rank = static_cast<int>(root.cols());
    std::mt19937 rng(12345);
    const Eigen::VectorXd start = randomVector(rank, rng);

    // A Krylov space holds one copy of a repeated eigenvalue before round-off
    // brings in the other; converging a few modes beyond those asked for
    // keeps the second copy of a pair at the top of the range from being
    // missed, and gives a pair that the count cuts whole, to be turned as one.
    const int nev = std::min(rank - 1, count + 4);
    // ncv as measured (solves until convergence, nev 16): 3 nev + 3 converges
    // in one pass, 52 solves, on the 9 x 9 x 9, 6 x 6 x 6, 9 x 4 x 9 and
    // 3 x 3 x 9-bay frames, where 2 nev + 1 (the usual choice) and 3 nev + 1
    // restart (52 to 68). Frames of few storeys on a wide plan converge
    // slowly whatever ncv (9 x 9 x 2: 245 to 311 solves).
    const int ncv = std::min(rank, 3 * nev + 3);
    MassedStiffnessInverse op(factor, root);
    Spectra::SymEigsSolver<MassedStiffnessInverse> solver(op, nev, ncv);
    solver.init(start.data());
    // Residuals below 1e-11 of each Ritz value: the eigenvalues then agree
    // to round-off (they converge with the square of the residual).
    solver.compute(Spectra::SortRule::LargestAlge, 1000, 1e-11);
    if (solver.info() != Spectra::CompInfo::Successful)
        throw EngineError(EngineError::Kind::NoConvergence, "eigen", "the eigenvalue iteration did not converge");
    return {solver.eigenvalues(), solver.eigenvectors()};
}

// When the model has few DOFs with mass, R' inv(K) R is small: form it with
// one block solve and take all its eigenpairs densely.
StandardPairs denseProblem(const StiffnessFactorization& factor, const SparseMatrix& root)
{
    Eigen::MatrixXd v = root;
    factor.solveInPlace(v);
    const Eigen::MatrixXd w = root.transpose() * v;
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> small(0.5 * (w + w.transpose()));
    if (small.info() != Eigen::Success)
        throw EngineError(EngineError::Kind::NoConvergence, "eigen", "the projected eigenvalue problem failed");
    return {small.eigenvalues().reverse(), small.eigenvectors().rowwise().reverse()};
}

}  // namespace

SparseMatrix massRoot(const SparseMatrix& m)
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
    // Each component's block is Q D Q'; its columns of R are Q sqrt(D) for D above tol.
    std::vector<Eigen::Triplet<double>> entries;
    int rank = 0;
    for (const std::vector<int>& c : components) {
        if (c.size() == 1) {
            if (diagonal(c[0]) > tol)
                entries.emplace_back(c[0], rank++, std::sqrt(diagonal(c[0])));
            continue;
        }
        if (c.empty())
            continue;
        const auto b = static_cast<Eigen::Index>(c.size());
        Eigen::MatrixXd dense(b, b);
        for (Eigen::Index r = 0; r < b; ++r)
            for (Eigen::Index s = 0; s < b; ++s)
                dense(r, s) = m.coeff(c[r], c[s]);
        const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eig(dense);
        for (Eigen::Index j = 0; j < b; ++j) {
            const double d = eig.eigenvalues()(j);
            if (!(d > tol))
                continue;
            for (Eigen::Index r = 0; r < b; ++r)
                if (eig.eigenvectors()(r, j) != 0.0)
                    entries.emplace_back(c[r], rank, eig.eigenvectors()(r, j) * std::sqrt(d));
            ++rank;
        }
    }
    SparseMatrix out(n, rank);
    out.setFromTriplets(entries.begin(), entries.end());
    out.makeCompressed();
    return out;
}

int massRank(const SparseMatrix& m) { return static_cast<int>(massRoot(m).cols()); }

EigenPairs lowestModes(const StiffnessFactorization& factor, const SparseMatrix& m, int count,
                       const Eigen::MatrixXd& influence)
{
    const SparseMatrix root = massRoot(m);
    const int rank = static_cast<int>(root.cols());
    // Up to some 64 DOFs with mass (a 3 x 3 x 3-bay frame has 57) one block
    // solve and a dense eigensolver cost less than Lanczos's fifty solves.
    const bool small = rank <= std::max(2 * count + 20, 64);
    const StandardPairs standard = small ? denseProblem(factor, root) : lanczos(factor, root, count);

    // Largest mu first is lowest lambda first. A group of equal eigenvalues
    // that the count cuts is taken whole, so that its modes are turned as one.
    std::vector<double> values;
    for (Eigen::Index i = 0; i < standard.mu.size(); ++i) {
        const double lambda = 1.0 / standard.mu(i);
        if (static_cast<int>(values.size()) >= count &&
            !(lambda - values.back() <= equalEigenvalueTolerance * std::abs(lambda)))
            break;
        values.push_back(lambda);
    }
    const auto kept = static_cast<Eigen::Index>(values.size());

    // phi = inv(K) R z / mu solves K phi = lambda M phi; one block solve
    // gives every shape, which then needs only scaling to phi' M phi = 1.
    Eigen::MatrixXd phi = root * standard.z.leftCols(kept);
    factor.solveInPlace(phi);
    for (Eigen::Index i = 0; i < kept; ++i)
        phi.col(i) /= std::sqrt(phi.col(i).dot(m * phi.col(i)));
    canonicalModes(values, phi, m, influence);

    EigenPairs out;
    out.values.assign(values.begin(), values.begin() + count);
    out.vectors = phi.leftCols(count);
    return out;
}

}  // namespace fe
