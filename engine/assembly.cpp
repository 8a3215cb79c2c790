#include "engine/assembly.h"

#include "engine/beam_column.h"

#include <vector>

namespace fe {

namespace {

using Triplets = std::vector<Eigen::Triplet<double>>;

// Adds T_a' k_ab T_b for node DOF rows a and b.
void scatter(const DofRow& a, const DofRow& b, double k, Triplets& out)
{
    for (int i = 0; i < a.count; ++i)
        for (int j = 0; j < b.count; ++j)
            out.emplace_back(a.terms[i].eq, b.terms[j].eq, a.terms[i].coef * k * b.terms[j].coef);
}

SparseMatrix build(int n, const Triplets& triplets)
{
    SparseMatrix m(n, n);
    m.setFromTriplets(triplets.begin(), triplets.end());
    m.makeCompressed();
    return m;
}

}  // namespace

SparseMatrix assembleStiffness(const Domain& domain, const DofMap& dofs)
{
    Triplets triplets;
    triplets.reserve(domain.members().size() * 200);
    for (const auto& [tag, member] : domain.members()) {
        const ElasticBeamColumn& e = member.props;
        const GeomTransf& transf = domain.transfs().at(e.transfTag);
        // Members are validated when created, so their axes exist.
        const LocalAxes axes =
            *localAxes(domain.nodes().at(e.iNode).coord, domain.nodes().at(e.jNode).coord, transf.vecxz);
        const Matrix12 k = memberStiffness(e, axes, transf.type, member.axialForce);
        const int ends[2] = {dofs.nodeIndex(e.iNode), dofs.nodeIndex(e.jNode)};
        for (int a = 0; a < 12; ++a) {
            const DofRow& ra = dofs.row(ends[a / 6], a % 6);
            if (ra.count == 0)
                continue;
            for (int b = 0; b < 12; ++b) {
                if (k(a, b) != 0.0)
                    scatter(ra, dofs.row(ends[b / 6], b % 6), k(a, b), triplets);
            }
        }
    }
    return build(dofs.numEquations(), triplets);
}

SparseMatrix assembleMass(const Domain& domain, const DofMap& dofs)
{
    // Lumped masses are diagonal in global DOFs: gather them per node first.
    std::vector<Vec6> nodal(domain.nodes().size());
    for (const auto& [tag, node] : domain.nodes())
        nodal[dofs.nodeIndex(tag)] = node.mass;
    for (const auto& [tag, member] : domain.members()) {
        const ElasticBeamColumn& e = member.props;
        const GeomTransf& transf = domain.transfs().at(e.transfTag);
        const LocalAxes axes =
            *localAxes(domain.nodes().at(e.iNode).coord, domain.nodes().at(e.jNode).coord, transf.vecxz);
        const double m = lumpedEndMass(e, axes.length);
        for (int end : {e.iNode, e.jNode})
            for (int d = 0; d < 3; ++d)
                nodal[dofs.nodeIndex(end)][d] += m;
    }

    Triplets triplets;
    triplets.reserve(domain.nodes().size() * 12);
    for (std::size_t n = 0; n < nodal.size(); ++n)
        for (int d = 0; d < 6; ++d)
            if (nodal[n][d] != 0.0) {
                const DofRow& r = dofs.row(static_cast<int>(n), d);
                scatter(r, r, nodal[n][d], triplets);
            }
    return build(dofs.numEquations(), triplets);
}

Eigen::VectorXd assembleLoads(const Domain& domain, const DofMap& dofs, double time)
{
    Eigen::VectorXd p = Eigen::VectorXd::Zero(dofs.numEquations());
    for (const LoadPattern& pattern : domain.patterns()) {
        const double factor = time;  // TimeSeriesType::Linear, factor 1
        for (const auto& [tag, f] : pattern.loads) {
            Vec6 scaled;
            for (int d = 0; d < 6; ++d)
                scaled[d] = factor * f[d];
            dofs.addReduced(dofs.nodeIndex(tag), scaled, p);
        }
    }
    return p;
}

}  // namespace fe
