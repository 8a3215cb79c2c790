#include "engine/canonical_modes.h"

#include <Eigen/Householder>
#include <Eigen/QR>
#include <cmath>
#include <cstdint>
#include <optional>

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

/// Motions r as the turn reads them: M r, one column each, and r' M r.
struct Directions {
    Eigen::MatrixXd weighted;
    Eigen::VectorXd total;
};

Directions weigh(const Eigen::MatrixXd& motions, const SparseMatrix& m)
{
    Directions d;
    d.weighted = m * motions;
    d.total = motions.cwiseProduct(d.weighted).colwise().sum().transpose();
    return d;
}

/// The column turn of one group being built: phi (n x k, M-orthonormal)
/// becomes phi * turn, its first `chosen` columns fixed, `rest` an
/// orthonormal basis of what is not chosen yet.
struct Turn {
    explicit Turn(Eigen::Index k) : rest(Eigen::MatrixXd::Identity(k, k)), turn(k, k) {}
    Eigen::MatrixXd rest, turn;
    Eigen::Index chosen = 0;
};

/// Each direction in turn takes the mode of the space left that moves most along it.
void chooseAlong(Turn& t, const Eigen::MatrixXd& phi, const Directions& d)
{
    // share(j, c) / sqrt(total(j)): mode c's participation along direction j,
    // so that its square is the mode's share of the effective mass along j.
    const Eigen::MatrixXd share = d.weighted.transpose() * phi;
    for (Eigen::Index j = 0; j < d.weighted.cols() && t.rest.cols() > 0; ++j) {
        if (!(d.total(j) > 0.0))
            continue;
        const Eigen::VectorXd v = t.rest.transpose() * share.row(j).transpose() / std::sqrt(d.total(j));
        if (v.squaredNorm() < noParticipation)
            continue;
        // The mode of the remaining space that moves most along j; its
        // participation, v.norm(), is positive.
        const Eigen::VectorXd u = v.normalized();
        t.turn.col(t.chosen++) = t.rest * u;
        t.rest = t.rest * complementOf(u);
    }
}

/// A mode alone in its group is fixed up to its sign: the sign that makes its
/// participation positive along the motion it moves most (of X, Y, RZ by
/// effective-mass share; a fixed probe where it moves along none of them).
/// The sign is then the mode's own, not the iteration's or the start vector's.
void fixSign(Eigen::Ref<Eigen::VectorXd> phi, const Directions& rigid, const SparseMatrix& m)
{
    const Eigen::VectorXd participation = rigid.weighted.transpose() * phi;
    double largest = noParticipation;
    double chosen = 0.0;
    for (Eigen::Index j = 0; j < participation.size(); ++j) {
        if (!(rigid.total(j) > 0.0))
            continue;
        const double share = participation(j) * participation(j) / rigid.total(j);
        if (share > largest) {
            largest = share;
            chosen = participation(j);
        }
    }
    if (chosen == 0.0)
        chosen = (m * probe(phi.size(), 0)).dot(phi);
    if (chosen < 0.0)
        phi = -phi;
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
    std::optional<Directions> rigid;  // X, Y, RZ: weighed once
    for (Eigen::Index first = 0; first < count;) {
        Eigen::Index end = first + 1;
        while (end < count && sameGroup(values[end - 1], values[end]))
            ++end;
        const Eigen::Index size = end - first;
        if (!rigid)
            rigid = weigh(influence, m);
        if (size == 1) {
            fixSign(vectors.col(first), *rigid, m);
        } else {
            const Eigen::MatrixXd phi = vectors.middleCols(first, size);
            Turn t(size);
            chooseAlong(t, phi, *rigid);
            // Then, for what X, Y and RZ leave, as many probes as the group has modes.
            if (t.rest.cols() > 0) {
                Eigen::MatrixXd probes(influence.rows(), size);
                for (Eigen::Index p = 0; p < size; ++p)
                    probes.col(p) = probe(influence.rows(), static_cast<int>(p));
                chooseAlong(t, phi, weigh(probes, m));
            }
            for (Eigen::Index c = 0; c < t.rest.cols(); ++c)
                t.turn.col(t.chosen++) = t.rest.col(c);
            vectors.middleCols(first, size) = phi * t.turn;
        }
        first = end;
    }
}

}  // namespace fe
