#include "analysis/model/frame_members.h"

#include <cstddef>

#include "analysis/model/frame_dimensions.h"

namespace analysis {

const char* member_kind_name(MemberKind kind)
{
    switch (kind) {
    case MemberKind::Column: return "column";
    case MemberKind::BeamX: return "beam_x";
    case MemberKind::BeamY: return "beam_y";
    }
    return "";
}

std::vector<FrameMember> frame_members(const ModelInputs& in, const FrameTables& t)
{
    const GridLines lines = grid_lines(in);
    const int NL = (in.nx + 1) * (in.ny + 1);
    std::vector<FrameMember> out;
    out.reserve(t.Elems.rows());
    for (std::size_t r = 0; r < t.Elems.rows(); ++r) {
        FrameMember m;
        m.tag = static_cast<int>(t.Elems(r, 0));
        m.nodes = {static_cast<int>(t.Elems(r, 1)), static_cast<int>(t.Elems(r, 2))};
        const int n = m.nodes[0];
        const int level = n / NL;
        const int k = n % NL % (in.nx + 1);
        const int j = n % NL / (in.nx + 1);
        m.grid = {k, j};
        const auto at = [](const std::vector<double>& v, int i) { return v[static_cast<std::size_t>(i)]; };
        if (static_cast<int>(t.Elems(r, 3)) == 1) {
            m.kind = MemberKind::Column;
            m.storey = level + 1;
            m.length = at(lines.z, level + 1) - at(lines.z, level);
        } else if (t.Nodes(static_cast<std::size_t>(m.nodes[1]), 1) != t.Nodes(static_cast<std::size_t>(n), 1)) {
            m.kind = MemberKind::BeamX;
            m.storey = level;
            m.length = at(lines.x, k + 1) - at(lines.x, k);
        } else {
            m.kind = MemberKind::BeamY;
            m.storey = level;
            m.length = at(lines.y, j + 1) - at(lines.y, j);
        }
        out.push_back(m);
    }
    return out;
}

}  // namespace analysis
