#pragma once
// The diagrams of one member in the elevation of a frame line, in one
// convention for every member: the bending moment M(x) > 0 with tension on
// the side a beam has at its bottom (sagging), x from node i; a column is
// read as that beam turned a quarter counterclockwise in the elevation, so
// its positive moment puts tension on its face towards +s. The shear is
// V = dM/dx and the axial force is positive in tension. A beam carries its
// five stations; a column, loaded only at its ends, its two ends. In a line
// along X the columns bend about their local y (My, Vz), in one along Y
// about their local z (Mz, Vy). Units N, N m.

#include <string>
#include <vector>

#include "analysis/forces/design_forces.h"
#include "analysis/model/frame_line.h"

namespace analysis {

enum class ForceQuantity { Moment, Shear, Axial };

/// One ordinate: at `fraction` of the length, `sign` times component
/// `index` of a MemberResponse (0 .. 11 the end forces, 12 .. 21 the stations).
struct DiagramPoint {
    double fraction = 0;
    int index = 0;
    double sign = 1;
};

/// The ordinates of `quantity` at `m` in the elevation of a line along `along`.
std::vector<DiagramPoint> diagram_points(const FrameMember& m, Direction along, ForceQuantity quantity);

/// Component `index` of `r` as DiagramPoint counts them.
double component(const MemberResponse& r, int index);

/// The values of `points` in one response.
std::vector<double> diagram_values(const std::vector<DiagramPoint>& points, const MemberResponse& r);

/// The largest and smallest values of `points` over an envelope's max and min
/// (a negated component takes the other bound).
struct DiagramBounds {
    std::vector<double> upper, lower;
};
DiagramBounds diagram_bounds(const std::vector<DiagramPoint>& points, const MemberResponse& max,
                             const MemberResponse& min);

/// What a diagram can be drawn for: a load case, a combination or the envelope.
struct ForceCase {
    enum class Kind { CM, CV, StaticPlus, StaticMinus, CS, Combination, Envelope };
    Kind kind = Kind::CM;
    std::size_t index = 0;  ///< the direction (static, CS) or the combination
    std::string name;       ///< "CM", "CV", "static_X+", "CS_X", "U2_X", "envelope"
};

/// CM, CV, per direction the static steps and CS, the combinations, the envelope.
std::vector<ForceCase> force_cases(const DesignForces& d);

/// The responses of a case at every member: `upper` the case itself, or the
/// envelope's max with `lower` its min (empty otherwise).
struct CaseValues {
    CaseResponse upper, lower;
    bool envelope() const { return !lower.empty(); }
};
CaseValues case_values(const DesignForces& d, const ForceCase& c);

}  // namespace analysis
