#pragma once
// The modal stage of the seismic check (steps 1 to 7 of seismic_check.h):
// the frame model, its modes and their participation, the floor masses,
// weights and heights. It needs no seismic parameter. Units: N, m, kg, s.

#include <optional>
#include <vector>

#include "analysis/inputs/geo_model.h"
#include "analysis/check/modal_participation.h"
#include "analysis/inputs/model_inputs.h"
#include "analysis/common/table.h"
#include "engine/printed_matrix.h"

namespace fe {
class Engine;
}

namespace analysis {

/// The number of modes the analysis asks for.
inline constexpr int mode_count = 12;

struct Periods {
    std::vector<double> eigenvalues;  ///< 1/s^2, lowest first
    std::vector<double> periods;      ///< T = 2 pi / sqrt(lambda), s
};

/// Step 3: the lowest `count` eigenvalues of the model and their periods.
/// Throws AnalysisError when the engine gives fewer or a non-positive one.
Periods compute_periods(fe::Engine& engine, int count = mode_count);

/// The number of modes the model can give, up to `mode_count`: the frames
/// with fewer degrees of freedom carrying mass are analysed with those.
/// Step 3 with that count. Throws AnalysisError when the model has no mass
/// or the engine fails.
Periods compute_available_periods(fe::Engine& engine);

/// UX, UY, RZ of every master of Diap in each of the first `modes` modes of
/// the engine's last eigen analysis (mass-normalised).
MasterModeShapes master_mode_shapes(const fe::Engine& engine, const Table& Diap, int modes);

/// Step 4: the assembled mass matrix M (N x N, kg and kg m^2), through a
/// one-step transient analysis with the integrator GimmeMCK 1, 0, 0, as the
/// engine's printA gives it: read entry by entry, never held as N x N doubles.
/// Leaves the engine holding that analysis. Throws AnalysisError on engine failure.
fe::PrintedMatrix assemble_mass_matrix(fe::Engine& engine);

/// Step 5: MF, the last 3 nz rows and columns of M: the floor masters' UX, UY,
/// RZ equations, level 1 first. Throws AnalysisError if M is smaller.
Table master_mass_block(const fe::PrintedMatrix& M, int nz);

/// Step 5: B[a][b] = MF[3a][3b], the UX-UX block of the masters.
Table ux_block(const Table& MF);

/// Step 6: P_j = g * (sum of column j of B), one weight per level, N.
std::vector<double> floor_weights(const Table& B);

/// A set of modes with their shapes at the masters and their participation.
struct ModeSet {
    Periods modes;
    MasterModeShapes shapes;
    ModalParticipation participation;
};

/// What the modal stage computed.
struct ModalResult {
    FrameTables tables;
    Periods modes;  ///< as many as the model has, up to mode_count
    MasterModeShapes shapes;
    ModalParticipation participation;
    /// Where the modes above do not reach 90 % of the mass along X and along Y
    /// (E.030 29.1.2): more modes, 2, 3... times mode_count (or all the model
    /// has), the last one's group of equal periods whole, for the
    /// response-spectrum analysis alone. Empty when the modes above suffice.
    std::optional<ModeSet> more_modes;
    int extra_eigen_calls = 0;  ///< the eigen analyses that looking for more modes took
    int N = 0;  ///< number of equations
    Table MF;
    Table B;
    std::vector<double> P;  ///< floor weights, N
    std::vector<double> H;  ///< floor heights, m

    /// The modes of the response-spectrum analysis: more_modes where there are, else the ones above.
    const Periods& spectral_periods() const { return more_modes ? more_modes->modes : modes; }
    const MasterModeShapes& spectral_shapes() const { return more_modes ? more_modes->shapes : shapes; }
    const ModalParticipation& spectral_participation() const
    {
        return more_modes ? more_modes->participation : participation;
    }
};

/// Steps 1 to 7: builds the model from `in` and computes its modes and masses.
ModalResult run_modal_stage(fe::Engine& engine, const ModelInputs& in);

}  // namespace analysis
