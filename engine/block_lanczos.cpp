#include "engine/block_lanczos.h"

#include "engine/canonical_modes.h"
#include "engine/engine_error.h"

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace fe {

namespace {

/// Whether 1 / a and 1 / b are one group of equal eigenvalues.
bool sameGroup(double a, double b) { return std::abs(1.0 / a - 1.0 / b) <= equalEigenvalueTolerance / std::abs(b); }

/// The Krylov basis Q (orthonormal columns of the mass-rank space), the
/// images inv(K) R Q of the columns multiplied so far, and
/// H = Q' R' inv(K) R Q column by column as the images are orthogonalised.
class KrylovBasis {
public:
    KrylovBasis(Eigen::Index rank, Eigen::Index rows, Eigen::Index capacity)
        : q_(rank, capacity), h_(Eigen::MatrixXd::Zero(capacity, capacity)),
          shapes_(static_cast<std::size_t>(rows * capacity)), rows_(rows)
    {
    }

    Eigen::Index size() const { return size_; }
    Eigen::Index rank() const { return q_.rows(); }
    const Eigen::MatrixXd& h() const { return h_; }
    Eigen::Map<Eigen::MatrixXd> shapes(Eigen::Index first, Eigen::Index count)
    {
        return {shapes_.data() + rows_ * first, rows_, count};
    }
    auto columns(Eigen::Index first, Eigen::Index count) const { return q_.middleCols(first, count); }

    /// Appends v made orthogonal to every column (Gram-Schmidt repeated while
    /// a pass removes much of what is left: Daniel, Gragg, Kaufman, Stewart),
    /// its coefficients added to column `image` of H when v is that column's
    /// image. A v already in the span (round-off left) is not appended.
    bool append(Eigen::VectorXd v, Eigen::Index image = -1)
    {
        double norm = v.norm();
        const double before = norm;
        for (int pass = 0; pass < 4; ++pass) {
            const auto done = q_.leftCols(size_);
            const Eigen::VectorXd c = done.transpose() * v;
            v.noalias() -= done * c;
            if (image >= 0)
                h_.col(image).head(size_) += c;
            const double left = v.norm();
            const bool settled = left > 0.7071 * norm;
            norm = left;
            if (settled)
                break;
        }
        if (!(norm > 1e3 * std::numeric_limits<double>::epsilon() * before))
            return false;
        if (size_ == q_.cols())
            grow();
        if (image >= 0)
            h_(size_, image) = norm;
        q_.col(size_++) = v / norm;
        return true;
    }

    /// The images' storage, handed over once the iteration is done.
    LargeBuffer takeShapes() { return std::move(shapes_); }

private:
    void grow()
    {
        const Eigen::Index capacity = std::min(rank(), 2 * q_.cols());
        q_.conservativeResize(Eigen::NoChange, capacity);
        h_.conservativeResize(capacity, capacity);
        h_.rightCols(capacity - size_).setZero();
        h_.bottomRows(capacity - size_).setZero();
        LargeBuffer wider(static_cast<std::size_t>(rows_ * capacity));
        std::copy(shapes_.data(), shapes_.data() + rows_ * size_, wider.data());
        shapes_ = std::move(wider);
    }

    Eigen::MatrixXd q_, h_;
    LargeBuffer shapes_;
    Eigen::Index rows_;
    Eigen::Index size_ = 0;
};

/// The worst residual of the wanted Ritz pairs (the largest mu) over what
/// counts as converged, 1e-11 of each: at most 1 when every one has. The
/// residual of pair (theta, s) is |B s|, B the rows of H that couple the
/// multiplied columns to the block not yet multiplied.
double worstResidual(const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>& ritz, const Eigen::MatrixXd& coupling,
                     int wanted)
{
    constexpr double tol = 1e-11;
    static const double floor = std::pow(std::numeric_limits<double>::epsilon(), 2.0 / 3.0);
    const Eigen::Index m = ritz.eigenvalues().size();
    const double largest = std::abs(ritz.eigenvalues()(m - 1));
    double worst = 0.0;
    for (Eigen::Index c = m - 1; c >= m - wanted; --c) {
        const double residual = (coupling * ritz.eigenvectors().col(c)).norm();
        worst = std::max(worst, residual / (tol * std::max(floor * largest, std::abs(ritz.eigenvalues()(c)))));
    }
    return worst;
}

}  // namespace

// Each step multiplies one block, R' inv(K) R Q_j, with one block solve
// that keeps its images inv(K) R Q_j (the modes come from them with no
// more solves), and orthogonalises the products against every column
// before them into the next block, until the wanted Ritz values have
// residuals below 1e-11 of each (the eigenvalues then agree to round-off:
// they converge with the residual's square).
StandardPairs blockLanczos(const StiffnessSolve& solve, const SparseMatrix& root, int count)
{
    const int rank = static_cast<int>(root.cols());
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    const auto randomVector = [&] {
        Eigen::VectorXd v(rank);
        for (int i = 0; i < rank; ++i)
            v(i) = uniform(rng);
        return v;
    };
    // One value beyond those asked for, and more while they are equal to the
    // last asked (a group that the count cuts is taken whole, to be turned as one).
    int wanted = std::min(rank, count + 1);
    // Room for the steps that the frames measured take.
    KrylovBasis basis(rank, root.rows(), std::min(rank, 4 * wanted + 8 + lanczosBlockSize));
    // A block that round-off emptied (the space is invariant) or the first
    // one: random columns, whose coupling with the columns before is zero.
    const auto fillBlock = [&](Eigen::Index multiplied) {
        while (basis.size() < std::min<Eigen::Index>(multiplied + lanczosBlockSize, rank))
            basis.append(randomVector());
    };
    fillBlock(0);
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> ritz;
    // The residuals fall about geometrically: they are looked at where they
    // are predicted to have converged rather than at every step.
    Eigen::Index multiplied = 0, nextCheck = 3 * wanted, lastCheck = 0;
    double lastWorst = 0.0;
    for (;;) {
        const Eigen::Index first = multiplied, width = basis.size() - multiplied;
        auto images = basis.shapes(first, width);
        images = root * basis.columns(first, width);
        solve(images);
        const Eigen::MatrixXd products = root.transpose() * images;
        multiplied += width;
        for (Eigen::Index c = 0; c < width; ++c)
            basis.append(products.col(c), first + c);
        fillBlock(multiplied);
        // Exhausted: the basis spans the whole space, every Ritz pair exact.
        const bool exhausted = multiplied == rank;
        if (multiplied < nextCheck && !exhausted)
            continue;

        // H = Q' R' inv(K) R Q as its upper triangle holds it: each column's
        // image against every column before it (the lower triangle has only
        // the next block's terms).
        ritz.compute(basis.h().topLeftCorner(multiplied, multiplied).transpose());
        if (ritz.info() != Eigen::Success)
            throw EngineError(EngineError::Kind::NoConvergence, "eigen", "the projected eigenvalue problem failed");
        const auto steps = static_cast<int>(multiplied);
        const auto mu = [&](int i) { return ritz.eigenvalues()(steps - 1 - i); };
        while (wanted < steps && sameGroup(mu(wanted - 1), mu(count - 1)))
            ++wanted;
        const Eigen::MatrixXd coupling = basis.h().block(multiplied, 0, basis.size() - multiplied, multiplied);
        const double worst = wanted <= steps ? worstResidual(ritz, coupling, wanted) : 2.0;
        if (!exhausted && !(worst <= 1.0)) {
            // The columns still to go at the rate seen since the last check
            // (a check costs about one block), one to four blocks.
            double ahead = lanczosBlockSize;
            if (lastCheck > 0 && worst < lastWorst) {
                const double rate = std::log(lastWorst / worst) / static_cast<double>(multiplied - lastCheck);
                ahead = std::clamp(std::log(worst) / rate, 1.0 * lanczosBlockSize, 4.0 * lanczosBlockSize);
            }
            lastCheck = multiplied;
            lastWorst = worst;
            nextCheck = multiplied + static_cast<Eigen::Index>(std::ceil(ahead));
            continue;
        }
        const int found = std::min(steps, wanted);
        StandardPairs out;
        out.mu = ritz.eigenvalues().reverse().head(found);
        out.coefficients = ritz.eigenvectors().rowwise().reverse().leftCols(found);
        out.shapeStorage = basis.takeShapes();
        out.rows = root.rows();
        return out;
    }
}

}  // namespace fe
