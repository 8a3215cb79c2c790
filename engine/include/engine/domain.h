#pragma once
// What the model holds: nodes, restraints, diaphragms, members, their
// transformations and the load patterns. Plain storage; the command layer
// validates every change before it makes it.

#include "engine/engine.h"

#include <cstdint>
#include <map>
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
    double axialForce = 0.0;  ///< committed axial force N, tension positive
};

/// pattern Plain: nodal loads scaled by the factor of its time series.
struct LoadPattern {
    int tag = 0;
    int seriesTag = 0;
    std::map<int, Vec6> loads;  ///< node tag -> (FX, FY, FZ, MX, MY, MZ)
};

/// The whole model. Maps keep tags in ascending order, which is the order
/// the equations are numbered in.
struct Domain {
    bool modelDefined = false;
    std::map<int, Node> nodes;
    std::map<int, GeomTransf> transfs;
    std::map<int, Member> members;
    /// rigid diaphragms perpendicular to Z: master tag -> slave tags
    std::map<int, std::vector<int>> diaphragms;
    std::map<int, int> masterOfSlave;  ///< slave tag -> master tag
    std::map<int, TimeSeriesType> series;
    std::vector<LoadPattern> patterns;  ///< in the order defined; loads go to the last
    double time = 0.0;                  ///< committed pseudo-time (the load factor of a static analysis)
    /// Moves with every change to what K, M or the numbering are made of: the
    /// model commands, and a committed axial force that a P-Delta member feels.
    /// Loads are not in it: they are assembled afresh at each step.
    std::uint64_t version = 0;
};

}  // namespace fe
