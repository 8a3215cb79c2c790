#include "engine/model_state.h"

#include "engine/cache_check.h"

#include <algorithm>

namespace fe {

void ModelState::follow(const Domain& domain)
{
    if (any_ && version_ == domain.version())
        return;
    auto symbolic = std::move(symbolic_);
    auto layout = std::move(layout_);
    auto lastFactor = std::move(lastFactor_);
    auto lastStiffness = std::move(lastStiffness_);
    auto lastModes = std::move(lastModes_);
    const int factorizations = factorizations_;
    const int eigenSolutions = eigenSolutions_;
    *this = ModelState();
    symbolic_ = std::move(symbolic);
    layout_ = std::move(layout);
    lastFactor_ = std::move(lastFactor);
    lastStiffness_ = std::move(lastStiffness);
    lastModes_ = std::move(lastModes);
    factorizations_ = factorizations;
    eigenSolutions_ = eigenSolutions;
    version_ = domain.version();
    any_ = true;
}

const DofMap& ModelState::dofs(const Domain& domain)
{
    follow(domain);
    if (!dofs_)
        dofs_.emplace(domain);
    return *dofs_;
}

namespace {

/// What of a node K depends on.
struct NodeRecord {
    int tag;
    Vec3 coord;
    Flags6 fixed;
    bool operator==(const NodeRecord& o) const { return tag == o.tag && coord == o.coord && fixed == o.fixed; }
};

/// What of a member K depends on: its ends, section, transformation and committed axial force.
struct MemberRecord {
    int tag, iNode, jNode, transfTag;
    double A, E, G, J, Iy, Iz, axialForce;
    bool operator==(const MemberRecord& o) const
    {
        return tag == o.tag && iNode == o.iNode && jNode == o.jNode && A == o.A && E == o.E && G == o.G &&
               J == o.J && Iy == o.Iy && Iz == o.Iz && transfTag == o.transfTag && axialForce == o.axialForce;
    }
};

NodeRecord record(int tag, const Node& n) { return {tag, n.coord, n.fixed}; }

MemberRecord record(int tag, const Member& m)
{
    const ElasticBeamColumn& p = m.props;
    return {tag, p.iNode, p.jNode, p.transfTag, p.A, p.E, p.G, p.J, p.Iy, p.Iz, m.axialForce};
}

/// The records of a map's entries, in its (ascending tag) order: flat, so that
/// keeping them costs one allocation rather than one per node or member.
template <class Value>
auto records(const std::map<int, Value>& map)
{
    std::vector<decltype(record(0, map.begin()->second))> out;
    out.reserve(map.size());
    for (const auto& [tag, value] : map)
        out.push_back(record(tag, value));
    return out;
}

template <class Record, class Value>
bool sameRecords(const std::vector<Record>& kept, const std::map<int, Value>& map)
{
    return kept.size() == map.size() && std::equal(kept.begin(), kept.end(), map.begin(), [](const Record& r, const auto& entry) {
               return r == record(entry.first, entry.second);
           });
}

}  // namespace

/// Everything K is made of: where the nodes are and what holds them, the
/// diaphragms, the transformations, the members' sections and committed forces.
struct ModelState::AssembledStiffness {
    std::vector<NodeRecord> nodes;
    std::map<int, int> masterOfSlave;
    std::map<int, GeomTransf> transfs;
    std::vector<MemberRecord> members;
    SparseMatrix k;

    explicit AssembledStiffness(const Domain& d)
        : nodes(records(d.nodes())), masterOfSlave(d.masterOfSlave()), transfs(d.transfs()), members(records(d.members()))
    {
    }

    bool madeOf(const Domain& d) const
    {
        const auto sameTransf = [](const auto& a, const auto& b) {
            return a.first == b.first && a.second.type == b.second.type && a.second.vecxz == b.second.vecxz;
        };
        return masterOfSlave == d.masterOfSlave() && transfs.size() == d.transfs().size() &&
               sameRecords(nodes, d.nodes()) &&
               std::equal(transfs.begin(), transfs.end(), d.transfs().begin(), sameTransf) &&
               sameRecords(members, d.members());
    }
};

const SparseMatrix& ModelState::stiffness(const Domain& domain)
{
    const DofMap& map = dofs(domain);
    if (!stiffness_) {
        if (lastStiffness_ && lastStiffness_->madeOf(domain)) {
            stiffness_ = lastStiffness_;
            if constexpr (checkingCaches)
                checkKeptStiffness(stiffness_->k, domain, map);
        } else {
            auto k = std::make_shared<AssembledStiffness>(domain);
            if (!layout_ || !layout_->fits(domain, map)) {
                layout_ = std::make_shared<const StiffnessLayout>(domain, map);
            } else {
                if constexpr (checkingCaches)
                    checkKeptLayout(*layout_, domain, map);
            }
            k->k = assembleStiffness(domain, map, *layout_);
            stiffness_ = lastStiffness_ = std::move(k);
        }
    }
    return stiffness_->k;
}

const std::vector<MemberFrame>& ModelState::memberFrames(const Domain& domain)
{
    follow(domain);
    if (!frames_)
        frames_ = fe::memberFrames(domain);
    return *frames_;
}

const SparseMatrix& ModelState::mass(const Domain& domain)
{
    const DofMap& map = dofs(domain);
    if (!mass_)
        mass_ = assembleMass(domain, map);
    return *mass_;
}

const StiffnessFactorization& ModelState::factorization(const Domain& domain)
{
    const SparseMatrix& k = stiffness(domain);
    if (!factor_) {
        const std::vector<int>& groups = dofs_->nodeEquationStarts();
        if (lastFactor_ && lastFactor_->groups == groups &&
            (lastFactor_->k == stiffness_ || sameMatrix(lastFactor_->k->k, k))) {
            factor_ = lastFactor_;
            if constexpr (checkingCaches)
                checkKeptFactorization(Cache::Factorization, factor_->factor, domain, *dofs_);
        } else {
            auto f = std::make_shared<FactoredStiffness>();
            f->k = stiffness_;
            f->groups = groups;
            ++factorizations_;
            f->factor.compute(k, groups, symbolic_);
            if constexpr (checkingCaches) {
                if (symbolic_ && f->factor.symbolic() == symbolic_)
                    checkKeptFactorization(Cache::Symbolic, f->factor, domain, *dofs_);
            }
            symbolic_ = f->factor.symbolic();
            factor_ = lastFactor_ = std::move(f);
        }
    }
    return factor_->factor;
}

/// The numbering, and so the factorisation's node groups, the rigid-body
/// influence vectors and the shapes' expansion to the nodes, follow from what
/// K was assembled from: the K object stands for them all.
struct ModelState::ComputedModes {
    std::shared_ptr<const AssembledStiffness> k;
    SparseMatrix m;
    int count = 0;
    EigenPairs modes;
    std::shared_ptr<const NodeModeShapes> shapes;  ///< once asked for
};

const EigenPairs& ModelState::modes(const Domain& domain)
{
    static const EigenPairs none;
    follow(domain);
    return modes_ ? modes_->modes : none;
}

bool ModelState::takeKeptModes(const Domain& domain, int count)
{
    const SparseMatrix& m = mass(domain);
    stiffness(domain);
    if (!lastModes_ || lastModes_->k != stiffness_ || lastModes_->count != count || !sameMatrix(lastModes_->m, m))
        return false;
    modes_ = lastModes_;
    if constexpr (checkingCaches)
        checkKeptModes(modes_->modes, modes_->shapes.get(), count, domain, *dofs_);
    return true;
}

void ModelState::setModes(EigenPairs modes, int count)
{
    ++eigenSolutions_;
    modes_ = lastModes_ = std::make_shared<ComputedModes>(ComputedModes{stiffness_, *mass_, count, std::move(modes), {}});
}

std::shared_ptr<const NodeModeShapes> ModelState::modeShapes(const Domain& domain)
{
    const DofMap& map = dofs(domain);
    if (!modes_)
        modes_ = std::make_shared<ComputedModes>();
    if (!modes_->shapes) {
        const EigenPairs& modes = modes_->modes;
        const auto count = static_cast<Eigen::Index>(modes.values.size());
        auto shapes = std::make_shared<NodeModeShapes>();
        for (const auto& [tag, n] : domain.nodes()) {
            std::vector<Vec6>& perMode = (*shapes)[tag];
            perMode.reserve(static_cast<std::size_t>(count));
            const int index = map.nodeIndex(tag);
            for (Eigen::Index mode = 0; mode < count; ++mode)
                perMode.push_back(map.expand(index, modes.vectors.col(mode)));
        }
        modes_->shapes = std::move(shapes);
    }
    return modes_->shapes;
}

}  // namespace fe
