#pragma once
// The geometry of the model the engine holds, read once for a drawing.

#include "plot/projection.h"

#include <array>
#include <cstddef>
#include <map>
#include <vector>

namespace fe {
class Engine;
}

namespace plot {

struct Member {
    int tag = 0;
    int i = 0;  ///< node tag at the start
    int j = 0;  ///< node tag at the end
};

struct ModelGeometry {
    std::vector<int> nodes;        ///< every node tag, ascending
    std::map<int, Point3> coords;  ///< node tag -> position (m)
    std::vector<Point3> positions; ///< position (m) of nodes[n], for drawings that go node by node
    std::vector<Member> members;   ///< every element, ascending tag
    /// Where each member's ends stand in `nodes`: members[e] runs from
    /// nodes[member_ends[e][0]] to nodes[member_ends[e][1]].
    std::vector<std::array<std::size_t, 2>> member_ends;
    std::vector<int> free_nodes;   ///< nodes no element uses (the floor masters), ascending
    std::vector<int> masters;      ///< the diaphragm master nodes, ascending
};

ModelGeometry read_geometry(const fe::Engine& engine);

}  // namespace plot
