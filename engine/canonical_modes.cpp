#include "engine/canonical_modes.h"

#include <Eigen/Householder>
#include <Eigen/QR>
#include <cmath>
#include <cstdint>

namespace fe {

namespace {

// A share of the group's effective mass below this (of the model's mass in
// that direction) is round-off, not a direction to turn the modes towards.
constexpr double noParticipation = 1e-10;

bool sameGroup(double lower, double upper) { return upper - lower <= equalEigenvalueTolerance * std::abs(upper); }

/// The orthonormal complement of the unit vector u (s entries): s x (s - 1).
Eigen::MatrixXd complementOf(const Eigen::VectorXd& u)
{
    const Eigen::HouseholderQR<Eigen::MatrixXd> qr(u);
    const Eigen::MatrixXd q = qr.householderQ() * Eigen::MatrixXd::Identity(u.size(), u.size());
    return q.rightCols(u.size() - 1);
}

/// A fixed vector of pseudo-random entries in [-0.5, 0.5) (integer hashing,
/// so the same on every machine), for spaces that X, Y and RZ do not fix.
Eigen::VectorXd probe(Eigen::Index n, int k)
{
    Eigen::VectorXd w(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9e3779b9u + static_cast<std::uint32_t>(k) * 0x85ebca6bu;
        h ^= h >> 16;
        h *= 0x7feb352du;
        h ^= h >> 15;
        h *= 0x846ca68bu;
        h ^= h >> 16;
        w(i) = static_cast<double>(h) / 4294967296.0 - 0.5;
    }
    return w;
}

/// Column turn of one group: phi (n x k, M-orthonormal) -> phi * Q. Each
/// direction in turn (columns of mDirections, M times a motion, with
/// `total` the motion's r' M r) takes the mode of the space left that moves
/// most along it.
Eigen::MatrixXd canonicalTurn(const Eigen::MatrixXd& phi, const Eigen::MatrixXd& mDirections,
                              const Eigen::VectorXd& total)
{
    const Eigen::Index k = phi.cols();
    // share(d, j) / sqrt(total(d)): mode j's participation along d, so that
    // its square is the mode's share of the effective mass along d.
    const Eigen::MatrixXd share = mDirections.transpose() * phi;
    Eigen::MatrixXd rest = Eigen::MatrixXd::Identity(k, k);  // orthonormal basis of what is not chosen yet
    Eigen::MatrixXd turn(k, k);
    Eigen::Index chosen = 0;
    for (Eigen::Index d = 0; d < mDirections.cols() && rest.cols() > 0; ++d) {
        if (!(total(d) > 0.0))
            continue;
        const Eigen::VectorXd v = rest.transpose() * share.row(d).transpose() / std::sqrt(total(d));
        if (v.squaredNorm() < noParticipation)
            continue;
        // The mode of the remaining space that moves most along d; its
        // participation, v.norm(), is positive.
        const Eigen::VectorXd u = v.normalized();
        turn.col(chosen++) = rest * u;
        rest = rest * complementOf(u);
    }
    for (Eigen::Index c = 0; c < rest.cols(); ++c)
        turn.col(chosen++) = rest.col(c);
    return phi * turn;
}

}  // namespace

Eigen::MatrixXd rigidBodyInfluence(const Domain& domain, const DofMap& dofs)
{
    Eigen::MatrixXd r = Eigen::MatrixXd::Zero(dofs.numEquations(), 3);
    const int planDofs[3] = {0, 1, 5};  // UX, UY, RZ
    for (const auto& [tag, node] : domain.nodes()) {
        if (domain.masterOfSlave().count(tag))
            continue;
        for (int c = 0; c < 3; ++c) {
            const DofRow& row = dofs.row(dofs.nodeIndex(tag), planDofs[c]);
            if (row.count == 1)
                r(row.terms[0].eq, c) = 1.0;
        }
    }
    return r;
}

void canonicalModes(const std::vector<double>& values, Eigen::Ref<Eigen::MatrixXd> vectors, const SparseMatrix& m,
                    const Eigen::MatrixXd& influence)
{
    const auto count = static_cast<Eigen::Index>(values.size());
    for (Eigen::Index first = 0; first < count;) {
        Eigen::Index end = first + 1;
        while (end < count && sameGroup(values[end - 1], values[end]))
            ++end;
        const Eigen::Index size = end - first;
        if (size > 1) {
            // X, Y, RZ, then as many probes as the group has modes.
            Eigen::MatrixXd directions(influence.rows(), influence.cols() + size);
            directions << influence, Eigen::MatrixXd::Zero(influence.rows(), size);
            for (Eigen::Index p = 0; p < size; ++p)
                directions.col(influence.cols() + p) = probe(influence.rows(), static_cast<int>(p));
            const Eigen::MatrixXd mDirections = m * directions;
            const Eigen::VectorXd total = directions.cwiseProduct(mDirections).colwise().sum().transpose();
            vectors.middleCols(first, size) = canonicalTurn(vectors.middleCols(first, size), mDirections, total);
        }
        first = end;
    }
}

}  // namespace fe
