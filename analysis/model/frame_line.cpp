#include "analysis/model/frame_line.h"

namespace analysis {

std::vector<FrameLine> frame_lines(const ModelInputs& in)
{
    std::vector<FrameLine> out;
    for (int j = 0; j <= in.ny; ++j)
        out.push_back({Direction::X, j});
    for (int k = 0; k <= in.nx; ++k)
        out.push_back({Direction::Y, k});
    return out;
}

bool in_line(const FrameMember& m, const FrameLine& line)
{
    const bool along_x = line.along == Direction::X;
    if (m.kind == MemberKind::BeamX && !along_x)
        return false;
    if (m.kind == MemberKind::BeamY && along_x)
        return false;
    return m.grid[along_x ? 1 : 0] == line.index;
}

std::vector<std::size_t> line_members(const std::vector<FrameMember>& members, const FrameLine& line)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (in_line(members[i], line))
            out.push_back(i);
    return out;
}

ElevationEnds elevation_ends(const FrameMember& m, const FrameLine& line, const GridLines& lines)
{
    const auto at = [](const std::vector<double>& v, int i) { return v.at(static_cast<std::size_t>(i)); };
    const bool along_x = line.along == Direction::X;
    const std::vector<double>& s = along_x ? lines.x : lines.y;
    const int g = m.grid[along_x ? 0 : 1];
    if (m.kind == MemberKind::Column)
        return {at(s, g), at(lines.z, m.storey - 1), at(s, g), at(lines.z, m.storey)};
    return {at(s, g), at(lines.z, m.storey), at(s, g + 1), at(lines.z, m.storey)};
}

}  // namespace analysis
