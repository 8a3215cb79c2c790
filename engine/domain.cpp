#include "engine/domain.h"

#include <algorithm>

namespace fe {

void Domain::modelChanged()
{
    version_ = ++lastVersion_;
    // A model changed while members carry forces has a rest state not seen yet.
    restVersion_ = loadedPDelta_ == 0 ? std::optional<std::uint64_t>(version_) : std::nullopt;
}

void Domain::defineModel()
{
    modelChanged();
    modelDefined_ = true;
}

void Domain::addNode(int tag, const Vec3& coord)
{
    modelChanged();
    // Models are mostly built in ascending tags: the end is then the place.
    nodes_.emplace_hint(nodes_.end(), tag, Node{})->second.coord = coord;
}

void Domain::restrain(int tag, const Flags6& flags)
{
    modelChanged();
    Node& n = nodes_.at(tag);
    for (int d = 0; d < 6; ++d)
        n.fixed[d] |= flags[d];
}

void Domain::setMass(int tag, const Vec6& mass)
{
    modelChanged();
    nodes_.at(tag).mass = mass;
}

void Domain::addDiaphragm(int masterTag, const std::vector<int>& slaveTags)
{
    modelChanged();
    std::vector<int>& slaves = diaphragms_[masterTag];
    for (int s : slaveTags) {
        slaves.push_back(s);
        masterOfSlave_[s] = masterTag;
    }
}

void Domain::addTransf(int tag, const GeomTransf& transf)
{
    modelChanged();
    transfs_[tag] = transf;
}

void Domain::addMember(const ElasticBeamColumn& e)
{
    modelChanged();
    members_.emplace_hint(members_.end(), e.tag, Member{e, 0.0});
}

void Domain::commitAxialForce(int memberTag, double force) { commitAxialForce(members_.at(memberTag), force); }

void Domain::commitAxialForce(Member& m, double force)
{
    if (transfs_.at(m.props.transfTag).type == TransfType::PDelta && force != m.axialForce) {
        loadedPDelta_ += (force != 0.0) - (m.axialForce != 0.0);
        if (loadedPDelta_ == 0 && restVersion_) {
            version_ = *restVersion_;
        } else {
            version_ = ++lastVersion_;
            if (loadedPDelta_ == 0)
                restVersion_ = version_;
        }
    }
    m.axialForce = force;
}

void Domain::addSeries(int tag, TimeSeriesType type) { series_[tag] = type; }

void Domain::addPattern(int tag, int seriesTag)
{
    LoadPattern p;
    p.tag = tag;
    p.seriesTag = seriesTag;
    patterns_.push_back(std::move(p));
}

void Domain::removePattern(int tag)
{
    patterns_.erase(
        std::remove_if(patterns_.begin(), patterns_.end(), [tag](const LoadPattern& p) { return p.tag == tag; }),
        patterns_.end());
}

void Domain::revertToStart()
{
    for (auto& [tag, node] : nodes_)
        node.disp = Vec6{};
    for (auto& [tag, member] : members_) {
        commitAxialForce(member, 0.0);
        member.loadForces = Vec12{};
    }
    time_ = 0.0;
}

void Domain::addLoad(int nodeTag, const Vec6& values)
{
    Vec6& sum = patterns_.back().loads[nodeTag];  // value-initialised to zeros
    for (int d = 0; d < 6; ++d)
        sum[d] += values[d];
}

void Domain::addMemberLoads(int memberTag, const std::vector<BeamUniformLoad>& loads)
{
    std::vector<std::pair<int, BeamUniformLoad>>& to = patterns_.back().memberLoads;
    for (const BeamUniformLoad& load : loads)
        to.emplace_back(memberTag, load);
}

void Domain::commitLoadForces(const std::vector<Vec12>& forces)
{
    auto f = forces.begin();
    for (auto& [tag, member] : members_)
        member.loadForces = forces.empty() ? Vec12{} : *f++;
}

void Domain::commitDisplacements(const std::vector<Vec6>& disp)
{
    auto d = disp.begin();
    for (auto& [tag, node] : nodes_)
        node.disp = *d++;
}

void Domain::commitPDeltaForces(const std::function<double(const Member&, const GeomTransf&)>& force)
{
    for (auto& [tag, member] : members_) {
        const GeomTransf& transf = transfs_.at(member.props.transfTag);
        if (transf.type == TransfType::PDelta)
            commitAxialForce(member, force(member, transf));
    }
}

}  // namespace fe
