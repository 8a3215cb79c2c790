/*
 * Turns member responses into the points and values of force diagrams. diagram_points chooses the
 * components to draw, with their positions and signs; diagram_values applies them to one response,
 * and diagram_bounds to a pair of extremes. force_cases lists what can be drawn from a
 * DesignForces and case_values fetches one entry, so a ForceCase must be used with the results it
 * was listed from.
 */
#include "analysis/forces/member_diagram.h"

#include <cstddef>

namespace analysis {
namespace {

// End forces: N, Vy, Vz, T, My, Mz at node i (0 .. 5), then at node j (6 .. 11).
constexpr int kN = 0, kVy = 1, kVz = 2, kMy = 4, kMz = 5, kEnd2 = 6;
// Component numbers run on from the 12 end forces: 12 to 16 are station moments, 17 to 21 station
// shears.
constexpr int kStationM = 12, kStationV = 17;

const char* direction_suffix(Direction d) { return d == Direction::Y ? "Y" : "X"; }

}  // namespace

std::vector<DiagramPoint> diagram_points(const FrameMember& m, Direction along, ForceQuantity quantity)
{
    if (quantity == ForceQuantity::Axial)  // tension + = -N_1 at node i, +N_2 at node j
        return {{0.0, kN, -1.0}, {1.0, kN + kEnd2, 1.0}};
    // Beams ignore `along` and keep the sign of their station values.
    if (m.kind != MemberKind::Column) {
        std::vector<DiagramPoint> out;
        const int first = quantity == ForceQuantity::Moment ? kStationM : kStationV;
        for (std::size_t s = 0; s < station_fractions.size(); ++s)
            out.push_back({station_fractions[s], first + static_cast<int>(s), 1.0});
        return out;
    }
    // M(0) = -M_1, M(L) = M_2 about the axis normal to the elevation; V = (M_1 + M_2) / L, which
    // end equilibrium gives as -Vz_1 = Vz_2 about local y and Vy_1 = -Vy_2 about local z.
    if (along == Direction::X) {
        // With My_1 = -30, My_2 = 50 and L = 4, the moment runs from 30 to 50 and the shear is 20
        // / 4 = 5 at both ends.
        if (quantity == ForceQuantity::Moment)
            return {{0.0, kMy, -1.0}, {1.0, kMy + kEnd2, 1.0}};
        return {{0.0, kVz, -1.0}, {1.0, kVz + kEnd2, 1.0}};
    }
    if (quantity == ForceQuantity::Moment)
        return {{0.0, kMz, -1.0}, {1.0, kMz + kEnd2, 1.0}};
    // The shear signs are the reverse of those in the X elevation, as the equilibrium above
    // requires about local z.
    return {{0.0, kVy, 1.0}, {1.0, kVy + kEnd2, -1.0}};
}

double component(const MemberResponse& r, int index)
{
    const auto i = static_cast<std::size_t>(index);
    // Index 19 reads stations[7], the third station shear.
    return index < kStationM ? r.end[i] : r.stations[i - kStationM];
}

std::vector<double> diagram_values(const std::vector<DiagramPoint>& points, const MemberResponse& r)
{
    std::vector<double> out;
    out.reserve(points.size());
    for (const DiagramPoint& p : points)
        out.push_back(p.sign * component(r, p.index));
    return out;
}

DiagramBounds diagram_bounds(const std::vector<DiagramPoint>& points, const MemberResponse& max,
                             const MemberResponse& min)
{
    DiagramBounds out;
    for (const DiagramPoint& p : points) {
        // A negative sign swaps the extremes: with max 40 and min -25, the upper bound is 25 and
        // the lower -40.
        const double a = p.sign * component(p.sign > 0 ? max : min, p.index);
        const double b = p.sign * component(p.sign > 0 ? min : max, p.index);
        out.upper.push_back(a);
        out.lower.push_back(b);
    }
    return out;
}

std::vector<ForceCase> force_cases(const DesignForces& d)
{
    using K = ForceCase::Kind;
    // The index is a position in `directions` or in `combinations`, depending on the kind, and is
    // 0 where unused. One direction X gives 11 cases: 2 gravity, 3 seismic, 5 combinations and the
    // envelope.
    std::vector<ForceCase> out{{K::CM, 0, "CM"}, {K::CV, 0, "CV"}};
    for (std::size_t i = 0; i < d.directions.size(); ++i) {
        const std::string s = direction_suffix(d.directions[i].direction);
        out.push_back({K::StaticPlus, i, "static_" + s + "+"});
        out.push_back({K::StaticMinus, i, "static_" + s + "-"});
        out.push_back({K::CS, i, "CS_" + s});
    }
    for (std::size_t i = 0; i < d.combinations.size(); ++i)
        out.push_back({K::Combination, i, d.combinations[i].name});
    out.push_back({K::Envelope, 0, "envelope"});
    return out;
}

CaseValues case_values(const DesignForces& d, const ForceCase& c)
{
    using K = ForceCase::Kind;
    switch (c.kind) {
    case K::CM: return {d.CM, {}};
    case K::CV: return {d.CV, {}};
    case K::StaticPlus: return {d.directions.at(c.index).static_plus, {}};
    case K::StaticMinus: return {d.directions.at(c.index).static_minus, {}};
    case K::CS: return {d.directions.at(c.index).CS, {}};
    case K::Combination: return {d.combination(d.combinations.at(c.index)), {}};
    // Only the envelope fills the second response; for the other kinds it stays empty.
    case K::Envelope: return {d.envelope.max, d.envelope.min};
    }
    return {};
}

}  // namespace analysis
