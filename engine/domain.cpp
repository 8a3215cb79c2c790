#include "engine/domain.h"

namespace fe {

void Domain::defineModel()
{
    ++version_;
    modelDefined_ = true;
}

void Domain::addNode(int tag, const Vec3& coord)
{
    ++version_;
    nodes_[tag].coord = coord;
}

void Domain::restrain(int tag, const Flags6& flags)
{
    ++version_;
    Node& n = nodes_.at(tag);
    for (int d = 0; d < 6; ++d)
        n.fixed[d] |= flags[d];
}

void Domain::setMass(int tag, const Vec6& mass)
{
    ++version_;
    nodes_.at(tag).mass = mass;
}

void Domain::addDiaphragm(int masterTag, const std::vector<int>& slaveTags)
{
    ++version_;
    std::vector<int>& slaves = diaphragms_[masterTag];
    for (int s : slaveTags) {
        slaves.push_back(s);
        masterOfSlave_[s] = masterTag;
    }
}

void Domain::addTransf(int tag, const GeomTransf& transf)
{
    ++version_;
    transfs_[tag] = transf;
}

void Domain::addMember(const ElasticBeamColumn& e)
{
    ++version_;
    members_[e.tag] = Member{e, 0.0};
}

void Domain::commitAxialForce(int memberTag, double force)
{
    Member& m = members_.at(memberTag);
    if (transfs_.at(m.props.transfTag).type == TransfType::PDelta && force != m.axialForce)
        ++version_;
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

void Domain::addLoad(int nodeTag, const Vec6& values)
{
    Vec6& sum = patterns_.back().loads[nodeTag];  // value-initialised to zeros
    for (int d = 0; d < 6; ++d)
        sum[d] += values[d];
}

void Domain::commitDisplacement(int tag, const Vec6& disp) { nodes_.at(tag).disp = disp; }

}  // namespace fe
