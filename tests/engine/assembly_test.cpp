// K and M assembled straight into their compressed columns, against the sum
// of every member's and node's T' k T written as triplets; and when a layout
// worked out for one model may be used for another.

#include "engine/assembly.h"
#include "engine/beam_column.h"
#include "engine/dof_map.h"
#include "engine/domain.h"
#include "engine/stiffness_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Triplets = std::vector<Eigen::Triplet<double>>;

void addRows(const fe::DofRow& a, const fe::DofRow& b, double k, Triplets& out)
{
    for (int i = 0; i < a.count; ++i)
        for (int j = 0; j < b.count; ++j)
            out.emplace_back(a.terms[i].eq, b.terms[j].eq, a.terms[i].coef * k * b.terms[j].coef);
}

fe::SparseMatrix fromTriplets(int n, const Triplets& t)
{
    fe::SparseMatrix m(n, n);
    m.setFromTriplets(t.begin(), t.end());
    m.makeCompressed();
    return m;
}

fe::SparseMatrix stiffnessByTriplets(const fe::Domain& d, const fe::DofMap& dofs)
{
    Triplets t;
    for (const auto& [tag, member] : d.members()) {
        const fe::ElasticBeamColumn& e = member.props;
        const fe::GeomTransf& transf = d.transfs().at(e.transfTag);
        const fe::LocalAxes axes = *fe::localAxes(d.nodes().at(e.iNode).coord, d.nodes().at(e.jNode).coord, transf.vecxz);
        const fe::Matrix12 k = fe::memberStiffness(e, axes, transf.type, member.axialForce);
        const int ends[2] = {dofs.nodeIndex(e.iNode), dofs.nodeIndex(e.jNode)};
        for (int a = 0; a < 12; ++a)
            for (int b = 0; b < 12; ++b)
                if (k(a, b) != 0.0)
                    addRows(dofs.row(ends[a / 6], a % 6), dofs.row(ends[b / 6], b % 6), k(a, b), t);
    }
    return fromTriplets(dofs.numEquations(), t);
}

fe::SparseMatrix massByTriplets(const fe::Domain& d, const fe::DofMap& dofs)
{
    std::vector<fe::Vec6> nodal(d.nodes().size());
    for (const auto& [tag, node] : d.nodes())
        nodal[dofs.nodeIndex(tag)] = node.mass;
    for (const auto& [tag, member] : d.members()) {
        const fe::ElasticBeamColumn& e = member.props;
        const fe::LocalAxes axes = *fe::localAxes(d.nodes().at(e.iNode).coord, d.nodes().at(e.jNode).coord,
                                                  d.transfs().at(e.transfTag).vecxz);
        for (int end : {e.iNode, e.jNode})
            for (int c = 0; c < 3; ++c)
                nodal[dofs.nodeIndex(end)][c] += fe::lumpedEndMass(e, axes.length);
    }
    Triplets t;
    for (std::size_t n = 0; n < nodal.size(); ++n)
        for (int c = 0; c < 6; ++c)
            if (nodal[n][c] != 0.0) {
                const fe::DofRow& r = dofs.row(static_cast<int>(n), c);
                addRows(r, r, nodal[n][c], t);
            }
    return fromTriplets(dofs.numEquations(), t);
}

/// The same pattern and the same value in every entry, bit for bit.
void expectIdentical(const fe::SparseMatrix& a, const fe::SparseMatrix& b)
{
    ASSERT_TRUE(a.isCompressed());
    ASSERT_EQ(a.rows(), b.rows());
    ASSERT_EQ(a.nonZeros(), b.nonZeros());
    for (Eigen::Index c = 0; c <= a.cols(); ++c)
        ASSERT_EQ(a.outerIndexPtr()[c], b.outerIndexPtr()[c]) << "column " << c;
    for (Eigen::Index p = 0; p < a.nonZeros(); ++p) {
        ASSERT_EQ(a.innerIndexPtr()[p], b.innerIndexPtr()[p]) << "entry " << p;
        ASSERT_EQ(a.valuePtr()[p], b.valuePtr()[p]) << "entry " << p;
    }
}

struct Changes {
    double shift = 0.0;          ///< moves the upper floor's nodes in X
    double axialForce = 0.0;     ///< committed in the P-Delta column
    bool braceToOtherNode = false;
    bool restrainTip = false;
    bool tipOnDiaphragm = false;
};

/// Two storeys of one bay by one on a fixed base, a rigid diaphragm per
/// floor (masters off the nodes, so the slaves have arms), a slanted brace,
/// a P-Delta column, a cantilever whose tip is a node of six equations, and
/// masses on nodes and members.
fe::Domain frame(const Changes& c = {})
{
    fe::Domain d;
    d.defineModel();
    int tag = 1;
    for (int z = 0; z <= 2; ++z)
        for (int y = 0; y <= 1; ++y)
            for (int x = 0; x <= 1; ++x)
                d.addNode(tag++, {5.0 * x + (z == 2 ? c.shift : 0.0), 4.0 * y, 3.0 * z});  // 1..12
    d.addNode(20, {7.0, 2.0, 6.0});  // the cantilever's tip
    for (int n = 1; n <= 4; ++n)
        d.restrain(n, {1, 1, 1, 1, 1, 1});
    for (int z = 1; z <= 2; ++z) {
        const int master = 100 + z;
        d.addNode(master, {2.0, 1.5, 3.0 * z});
        d.restrain(master, {0, 0, 1, 1, 1, 0});
        std::vector<int> slaves{4 * z + 1, 4 * z + 2, 4 * z + 3, 4 * z + 4};
        if (z == 2 && c.tipOnDiaphragm)
            slaves.push_back(20);
        d.addDiaphragm(master, slaves);
    }
    if (c.restrainTip)
        d.restrain(20, {0, 0, 1, 0, 0, 0});
    d.addTransf(1, {fe::TransfType::PDelta, {1, 0, 0}});
    d.addTransf(2, {fe::TransfType::Linear, {0, 0, 1}});
    d.addTransf(3, {fe::TransfType::Linear, {-0.6, 0.8, 0.0}});
    int member = 1;
    const auto add = [&](int i, int j, int transf, double massPerLength) {
        d.addMember({member++, i, j, 0.09, 2.5e10, 1.0e10, 1.1e-3, 6.75e-4, 6.75e-4, transf, massPerLength});
    };
    for (int n = 1; n <= 8; ++n)
        add(n, n + 4, 1, 216.0);  // columns
    for (int z = 1; z <= 2; ++z) {
        const int b = 4 * z;
        add(b + 1, b + 2, 2, 300.0);
        add(b + 3, b + 4, 2, 300.0);
        add(b + 1, b + 3, 2, 300.0);
        add(b + 2, b + 4, 2, 300.0);
    }
    add(1, c.braceToOtherNode ? 11 : 12, 3, 0.0);  // the brace, across the frame
    add(12, 20, 2, 100.0);                          // the cantilever
    d.setMass(101, {800.0, 800.0, 0.0, 0.0, 0.0, 9000.0});
    d.setMass(20, {50.0, 50.0, 50.0, 1.0, 2.0, 3.0});
    if (c.axialForce != 0.0)
        d.commitAxialForce(1, c.axialForce);
    return d;
}

TEST(Assembly, StiffnessAndMassAreEveryTermsSum)
{
    const fe::Domain d = frame();
    const fe::DofMap dofs(d);
    const fe::StiffnessLayout layout(d, dofs);
    expectIdentical(fe::assembleStiffness(d, dofs, layout), stiffnessByTriplets(d, dofs));
    expectIdentical(fe::assembleMass(d, dofs), massByTriplets(d, dofs));

    // A layout taken again by a model of other values: moved nodes, a force.
    const fe::Domain moved = frame({0.7, -3.0e5});
    const fe::DofMap movedDofs(moved);
    ASSERT_TRUE(layout.fits(moved, movedDofs));
    expectIdentical(fe::assembleStiffness(moved, movedDofs, layout), stiffnessByTriplets(moved, movedDofs));
}

TEST(Assembly, ALayoutFitsTheSameConnectivityOnly)
{
    const fe::Domain d = frame();
    const fe::StiffnessLayout layout(d, fe::DofMap(d));
    const struct {
        std::string what;
        Changes changes;
        bool fits;
    } cases[] = {
        {"the same model", {}, true},
        {"nodes moved, a force committed", {1.5, 2.0e5}, true},
        {"a member joined to another node", {0, 0, true}, false},
        {"a node restrained", {0, 0, false, true}, false},
        {"a node joined to a diaphragm", {0, 0, false, false, true}, false},
    };
    for (const auto& c : cases) {
        const fe::Domain other = frame(c.changes);
        EXPECT_EQ(layout.fits(other, fe::DofMap(other)), c.fits) << c.what;
    }
}

}  // namespace
