#pragma once
// The members of the grid frame as the design forces name them: kind,
// storey, grid position and length of every row of Elems, in its order.

#include <array>
#include <vector>

#include "analysis/inputs/geo_model.h"
#include "analysis/inputs/model_inputs.h"

namespace analysis {

enum class MemberKind { Column, BeamX, BeamY };

/// "column", "beam_x", "beam_y".
const char* member_kind_name(MemberKind kind);

struct FrameMember {
    int tag = 0;
    MemberKind kind = MemberKind::Column;
    /// A beam's level; a column's storey (its lower node's level + 1).
    int storey = 0;
    /// x line k and y line j of node i (0-based): a beam along X spans lines
    /// k..k+1, one along Y lines j..j+1.
    std::array<int, 2> grid{};
    std::array<int, 2> nodes{};  ///< node i (the lower tag), node j
    double length = 0;           ///< m: the difference of its grid lines
};

/// One entry per row of t.Elems, in that order (columns, beams along X, beams along Y).
std::vector<FrameMember> frame_members(const ModelInputs& in, const FrameTables& t);

}  // namespace analysis
