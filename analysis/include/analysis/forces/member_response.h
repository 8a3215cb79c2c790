#pragma once
// One load case's response at one member: its 12 end forces (localForce
// order and signs: N, Vy, Vz, T, My, Mz at node i, then at node j, forces
// the nodes exert on the member along its local axes) and, for a beam, the
// bending moment about local z and the shear along local y at five stations
// (0, L/4, L/2, 3L/4, L from node i). Stations use the beam convention:
// M > 0 sagging, M(0) = -Mz_1, M(L) = Mz_2, V = dM/dx, V(0) = Vy_1,
// V(L) = -Vy_2. Units N, N m.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/engine.h"

namespace analysis {

/// The stations' place along the beam, as fractions of its length.
inline constexpr std::array<double, 5> station_fractions = {0.0, 0.25, 0.5, 0.75, 1.0};

/// M at the five stations, then V at the five.
using StationValues = std::array<double, 10>;

struct MemberResponse {
    fe::Vec12 end{};
    StationValues stations{};  ///< zero for a column
};

/// One response per member, in the order of frame_members.
using CaseResponse = std::vector<MemberResponse>;

/// Stations of a member without loads along it: M and V straight between
/// the end values (M_n(x) = (1 - xi)(-Mz_1) + xi Mz_2, V likewise, xi = x/L).
StationValues interpolated_stations(const fe::Vec12& end);

/// The same from the 12 end forces at `end` into the 10 values at `out`,
/// for rows of components that are not MemberResponses.
inline void interpolated_stations(const double* end, double* out)
{
    for (std::size_t i = 0; i < station_fractions.size(); ++i) {
        const double xi = station_fractions[i];
        out[i] = (1 - xi) * (-end[5]) + xi * end[11];
        out[i + 5] = (1 - xi) * end[1] + xi * (-end[7]);
    }
}

/// Stations of a beam carrying `pieces` (the eleLoads of a gravity case):
/// M(x) = -Mz_1 + Vy_1 x + sum int_0^x (x - s) w(s) ds and
/// V(x) = Vy_1 + sum int_0^x w(s) ds with w the pieces' local-y intensity;
/// the end stations are the end forces themselves.
StationValues loaded_stations(const fe::Vec12& end, double length, const std::vector<fe::BeamUniformLoad>& pieces);

}  // namespace analysis
