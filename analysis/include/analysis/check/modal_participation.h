#pragma once
// How much of the floor mass each mode moves along X, Y and about Z: the
// effective modal masses of E.030 29.1.2, from the floor masters' mass block
// and the mode shapes at the masters. Units: kg for X and Y, kg m^2 for RZ;
// L in kg (X, Y) and kg m (RZ) for mode shapes normalised to phi' M phi = 1.

#include <array>
#include <string>
#include <vector>

#include "analysis/inputs/model_inputs.h"
#include "analysis/common/table.h"

namespace analysis {

/// Mode shapes at the floor masters, mass-normalised: shapes[n][3*j + c] is component c
/// (0 UX, 1 UY, 2 RZ) of the master of level j+1 in mode n+1.
using MasterModeShapes = std::vector<std::vector<double>>;

enum class ModalAxis { X = 0, Y = 1, RZ = 2 };

/// Per axis (indexed by ModalAxis), one value per mode, lowest mode first.
struct ModalParticipation {
    std::array<std::vector<double>, 3> L;               ///< r_d' M phi_n
    std::array<std::vector<double>, 3> effective_mass;  ///< L^2
    std::array<std::vector<double>, 3> fraction;        ///< effective mass / total
    std::array<std::vector<double>, 3> cumulative;      ///< running sums of fraction
    std::array<double, 3> total{};                      ///< masters' UX, UY, RZ mass (sum of that diagonal block of MF)
    int mode_count() const { return static_cast<int>(L[0].size()); }
};

/// MF: the masters' 3nz x 3nz mass block (rows UX, UY, RZ of level 1, then level 2...).
/// The lateral mass sits only on the masters' equations and M couples them with
/// no other equation, so r_d' M phi_n needs no more of M or phi than this.
/// Throws std::invalid_argument when MF is not square of 3 nz rows or a shape
/// has another length.
ModalParticipation modal_participation(const Table& MF, const MasterModeShapes& shapes);

/// 0-based index of the mode with the largest effective mass along d (X or Y), the lower on an exact tie.
int dominant_mode(const ModalParticipation& p, Direction d);

/// Whether the cumulative fraction along d up to `mode` (0-based) reaches the
/// required participation, 90 % (E.030 29.1.2); false for a mode not computed.
bool reaches_required(const ModalParticipation& p, Direction d, int mode);

/// The first mode (0-based) with which the cumulative fraction along d reaches 90 %; -1 when none does.
int first_mode_reaching_required(const ModalParticipation& p, Direction d);

/// Whether the cumulative fraction along d reaches 90 % with the computed modes.
bool reaches_90(const ModalParticipation& p, Direction d);

/// The axis of a direction of analysis; throws std::invalid_argument for Direction::None.
ModalAxis axis_of(Direction d);

}  // namespace analysis
