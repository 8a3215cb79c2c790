/*
 * Takes a snapshot of the engine's nodes and members so that drawings can look up positions by tag
 * or by index. Members keep their end tags, while member_ends holds the same ends as indices into
 * nodes and positions.
 */
#include "plot/model_geometry.h"

#include "engine/engine.h"

#include <algorithm>

namespace plot {

ModelGeometry read_geometry(const fe::Engine& engine)
{
    ModelGeometry g;
    g.nodes = engine.getNodeTags();
    g.positions.reserve(g.nodes.size());
    for (int tag : g.nodes) {
        const fe::Vec3 c = engine.nodeCoord(tag);
        g.coords[tag] = {c[0], c[1], c[2]};
        g.positions.push_back({c[0], c[1], c[2]});
    }
    // Needs g.nodes ascending and the tag among them, since lower_bound does not check for a
    // match: with nodes 2, 5, 9, tag 5 gives 1.
    auto index_of = [&g](int tag) {
        return static_cast<std::size_t>(std::lower_bound(g.nodes.begin(), g.nodes.end(), tag) - g.nodes.begin());
    };
    std::vector<int> used;
    const std::vector<int> members = engine.getEleTags();
    g.members.reserve(members.size());
    g.member_ends.reserve(members.size());
    used.reserve(2 * members.size());
    for (int tag : members) {
        const std::array<int, 2> ends = engine.eleNodes(tag);
        g.members.push_back({tag, ends[0], ends[1]});
        g.member_ends.push_back({index_of(ends[0]), index_of(ends[1])});
        used.push_back(ends[0]);
        used.push_back(ends[1]);
    }
    std::sort(used.begin(), used.end());
    for (int tag : g.nodes)
        if (!std::binary_search(used.begin(), used.end(), tag))
            g.free_nodes.push_back(tag);
    g.masters = engine.diaphragmMasters();
    return g;
}

}  // namespace plot
