#include "plot/model_geometry.h"

#include "engine/engine.h"

#include <set>

namespace plot {

ModelGeometry read_geometry(const fe::Engine& engine)
{
    ModelGeometry g;
    g.nodes = engine.getNodeTags();
    for (int tag : g.nodes) {
        const fe::Vec3 c = engine.nodeCoord(tag);
        g.coords[tag] = {c[0], c[1], c[2]};
    }
    std::set<int> used;
    for (int tag : engine.getEleTags()) {
        const std::array<int, 2> ends = engine.eleNodes(tag);
        g.members.push_back({tag, ends[0], ends[1]});
        used.insert(ends[0]);
        used.insert(ends[1]);
    }
    for (int tag : g.nodes)
        if (used.count(tag) == 0)
            g.free_nodes.push_back(tag);
    g.masters = engine.diaphragmMasters();
    return g;
}

}  // namespace plot
