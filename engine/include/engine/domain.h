#pragma once
// What the model holds: nodes, restraints, diaphragms, members, their
// transformations and the load patterns. The command layer validates every
// change before it asks the domain to make it.

#include "engine/engine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace fe {

/// One node. fixed[d] is 1 when DOF d is restrained; mass and disp are in
/// DOF order (UX, UY, UZ, RX, RY, RZ).
struct Node {
    Vec3 coord{};
    Flags6 fixed{};
    Vec6 mass{};
    Vec6 disp{};  ///< committed displacements and rotations
};

/// geomTransf: the kind and the vector that fixes the local x-z plane.
struct GeomTransf {
    TransfType type = TransfType::Linear;
    Vec3 vecxz{};
};

/// A member and its committed state.
struct Member {
    ElasticBeamColumn props;
    /// Committed axial force N, tension positive: of a P-Delta member, whose
    /// stiffness takes it; a linear member's stays 0 (nothing reads it).
    double axialForce = 0.0;
    /// Committed fixed-end forces of the member loads (local axes,
    /// localForce order) at the last step's load factor; zero at rest.
    Vec12 loadForces{};
};

/// pattern Plain: nodal loads scaled by the factor of its time series.
struct LoadPattern {
    int tag = 0;
    int seriesTag = 0;
    std::map<int, Vec6> loads;  ///< node tag -> (FX, FY, FZ, MX, MY, MZ)
    /// eleLoad -beamUniform, in the order given: member tag and load.
    std::vector<std::pair<int, BeamUniformLoad>> memberLoads;
};

/// The whole model. Maps keep tags in ascending order, which is the order
/// the equations are numbered in.
///
/// Everything K, M or the numbering are made of changes only through the
/// mutators of the first group below, and each of them moves version(): what
/// was numbered, assembled, factorised or solved for one version can never be
/// taken for another, whichever command made the change. Loads and the
/// committed response (the second group) are outside it: loads are assembled
/// afresh at each step. The mutators take arguments the command layer has
/// validated (existing tags, no duplicates).
class Domain {
public:
    bool modelDefined() const { return modelDefined_; }
    const std::map<int, Node>& nodes() const { return nodes_; }
    const std::map<int, GeomTransf>& transfs() const { return transfs_; }
    const std::map<int, Member>& members() const { return members_; }
    /// Rigid diaphragms perpendicular to Z: master tag -> slave tags.
    const std::map<int, std::vector<int>>& diaphragms() const { return diaphragms_; }
    const std::map<int, int>& masterOfSlave() const { return masterOfSlave_; }  ///< slave tag -> master tag
    const std::map<int, TimeSeriesType>& series() const { return series_; }
    const std::vector<LoadPattern>& patterns() const { return patterns_; }  ///< in the order defined
    double time() const { return time_; }  ///< committed pseudo-time (the load factor of a static analysis)
    std::uint64_t version() const { return version_; }

    // --- the model: each moves the version -------------------------------
    void defineModel();
    void addNode(int tag, const Vec3& coord);
    /// Restrains the flagged DOFs (adds to those already restrained).
    void restrain(int tag, const Flags6& flags);
    void setMass(int tag, const Vec6& mass);
    void addDiaphragm(int masterTag, const std::vector<int>& slaveTags);
    void addTransf(int tag, const GeomTransf& transf);
    void addMember(const ElasticBeamColumn& e);
    /// Moves the version only when the force changes in a member that feels
    /// it (a P-Delta one): a linear member's K does not depend on it.
    /// Forces that return every such member to zero give the model back the
    /// version it had at rest, so that what was computed for it is used again.
    void commitAxialForce(int memberTag, double force);

    // --- loads and the committed response: outside the version ------------
    void addSeries(int tag, TimeSeriesType type);
    void removeSeries(int tag) { series_.erase(tag); }
    void addPattern(int tag, int seriesTag);
    /// Removes the pattern with this tag and its loads (the command layer checks it exists).
    void removePattern(int tag);
    /// Adds to the node's load in the last pattern defined.
    void addLoad(int nodeTag, const Vec6& values);
    /// Adds member loads, in their order, to the last pattern defined.
    void addMemberLoads(int memberTag, const std::vector<BeamUniformLoad>& loads);
    /// The members' fixed-end forces at the step committed, one per member in
    /// ascending tags; none at all when empty.
    void commitLoadForces(const std::vector<Vec12>& forces);
    /// One displacement per node, in ascending tag order (the numbering's node order).
    void commitDisplacements(const std::vector<Vec6>& disp);
    /// Commits force(member, its transformation) as the axial force of every
    /// P-Delta member, the only ones whose stiffness takes it.
    void commitPDeltaForces(const std::function<double(const Member&, const GeomTransf&)>& force);
    void commitTime(double time) { time_ = time; }
    /// The committed response back to its start: displacements, axial forces,
    /// the members' fixed-end forces and time 0.
    void revertToStart();

private:
    bool modelDefined_ = false;
    std::map<int, Node> nodes_;
    std::map<int, GeomTransf> transfs_;
    std::map<int, Member> members_;
    std::map<int, std::vector<int>> diaphragms_;
    std::map<int, int> masterOfSlave_;
    std::map<int, TimeSeriesType> series_;
    std::vector<LoadPattern> patterns_;
    double time_ = 0.0;
    std::uint64_t version_ = 0;
    std::uint64_t lastVersion_ = 0;  ///< the newest version handed out: a new state never takes an old number
    /// The version of the model with no P-Delta member carrying a committed
    /// force, while only committed forces have changed since; none otherwise.
    std::optional<std::uint64_t> restVersion_ = 0;
    int loadedPDelta_ = 0;  ///< P-Delta members carrying a committed axial force
    /// A change to what K, M or the numbering are made of: a version of its own.
    void modelChanged();
    void commitAxialForce(Member& member, double force);
};

}  // namespace fe
