#pragma once
// The linear static seismic analysis (E.030 static method) of a frame model,
// as numbered steps that can be run one by one, and run_static_analysis that
// runs them all. Units: N, m, kg, s.

#include <vector>

#include "analysis/drift_table.h"
#include "analysis/e030_checks.h"
#include "engine/printed_matrix.h"
#include "analysis/geo_model.h"
#include "analysis/modal_participation.h"
#include "analysis/model_inputs.h"
#include "analysis/read_inputs.h"
#include "analysis/spectral_analysis.h"
#include "analysis/table.h"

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

/// Step 7: H_j = j * dz, m, j = 1 .. nz.
std::vector<double> floor_heights(int nz, double dz);

/// Accidental eccentricity, m: 5 % of the plan dimension across the load
/// (ny dy for X, nx dx for Y); 0 without direction.
double eccentricity(const ModelInputs& in, Direction direction);

/// Step 11: series 1 and pattern 1, and at the master of level j the force F_j
/// along the direction with the torsional moment F_j * Le about Z. Without a
/// direction nothing is defined.
void apply_seismic_loads(fe::Engine& engine, const ModelInputs& in, const Table& Diap, const std::vector<double>& F,
                         Direction direction);

/// Step 12: one linear static step with load factor 1. Throws AnalysisError
/// when the engine cannot solve it (nothing is read from a failed step).
void run_static_step(fe::Engine& engine);

/// Step 14: VS_j = F_j + F_(j+1) + ... + F_nz, N.
std::vector<double> storey_shears(const std::vector<double>& F);

/// Displacements of one floor master after the static step.
struct MasterDisplacement {
    int tag = 0;
    double ux = 0;  ///< m
    double uy = 0;  ///< m
    double rz = 0;  ///< rad, counterclockwise seen from above
};

/// Step 15.1: UX, UY, RZ of every master of Diap, level 1 first.
std::vector<MasterDisplacement> master_displacements(const fe::Engine& engine, const Table& Diap);

/// Half the plan dimension across the load, m: the arm of the plan edge
/// from the master (ny dy / 2 for X, nx dx / 2 for Y).
double half_plan_across(const ModelInputs& in, Direction direction);

/// Step 15: the unrounded drift table. The displacement at the plan edge is
/// u + |rz * (half the plan across)|, amplified by 0.75 R.
DriftTable make_drift_table(const ModelInputs& in, double R, const std::vector<double>& VS,
                            const std::vector<MasterDisplacement>& masters);

/// The number of modes the model can give, up to `mode_count`: the frames
/// with fewer degrees of freedom carrying mass are analysed with those.
/// Step 3 with that count. Throws AnalysisError when the model has no mass
/// or the engine fails.
Periods compute_available_periods(fe::Engine& engine);

/// UX, UY, RZ of every master of Diap in each of the first `modes` modes of
/// the engine's last eigen analysis (mass-normalised).
MasterModeShapes master_mode_shapes(const fe::Engine& engine, const Table& Diap, int modes);

/// The period of the direction of analysis: the mode with the largest
/// effective mass along it, and the coefficients derived from that period.
struct DirectionPeriod {
    int mode = 0;                ///< 0-based
    double period = 0;           ///< s
    double C = 0;                ///< amplification factor of the spectrum alone
    double coefficient = 0;      ///< Z U C S / R
    double C_over_R = 0;         ///< C / R
    double C_over_R_design = 0;  ///< max(C / R, 0.11), E.030 28.2.1
};
DirectionPeriod direction_period(const Periods& modes, const ModalParticipation& participation, const SeismicInputs& s);

/// Design storey forces: F scaled up so that C/R is at least 0.11. F itself
/// is what the static step applies, since displacements and drifts take no
/// minimum (E.030 31.1).
std::vector<double> design_forces(const std::vector<double>& F, const DirectionPeriod& dp, const SeismicInputs& s,
                                  const std::vector<double>& P, const std::vector<double>& H);

/// The first stage, which needs no seismic parameter: the model, its modes
/// and their participation, the floor masses, weights and heights.
struct ModalStage {
    FrameTables tables;
    Periods modes;  ///< as many as the model has, up to mode_count
    MasterModeShapes shapes;
    ModalParticipation participation;
    int N = 0;  ///< number of equations
    Table MF;
    Table B;
    std::vector<double> P;  ///< floor weights, N
    std::vector<double> H;  ///< floor heights, m
};

/// The second stage, given the seismic parameters: forces, the static step
/// and its table.
struct SeismicStage {
    SeismicInputs seismic;
    std::vector<double> C;  ///< Z U C S / R of every period
    DirectionPeriod used;   ///< the period of the direction and its coefficients
    double k = 0;
    std::vector<double> F;         ///< storey forces applied in the static step, N
    std::vector<double> F_design;  ///< with the C/R minimum, N
    std::vector<double> VS;        ///< storey shears of F_design (the table's), N
    std::vector<MasterDisplacement> masters;
    DriftTable table;  ///< rounded to 4 decimals
    /// The modal response-spectrum analysis along the direction (at the
    /// masters, without accidental torsion) and the E.030 checks.
    SpectralResult spectral;
    E030Checks checks;
};

/// Steps 1 to 7: builds the model from `in` and computes its modes and masses.
ModalStage run_modal_stage(fe::Engine& engine, const ModelInputs& in);

/// Steps 8 to 16 on the model the modal stage left in the engine, then the
/// torsional check, the spectral analysis and the other E.030 checks.
/// Throws DirectionError without a direction.
SeismicStage run_seismic_stage(fe::Engine& engine, const ModelInputs& in, const ModalStage& modal,
                               const SeismicInputs& seismic);

/// Everything the whole analysis computed.
struct StaticAnalysisResult : ModalStage, SeismicStage {};

/// Both stages, the seismic fields read from `source` between them (an
/// unusable seismic field surfaces once the periods and weights exist).
StaticAnalysisResult run_static_analysis(fe::Engine& engine, const ModelInputs& in, const FieldSource& source);

/// Both stages with seismic values already known.
StaticAnalysisResult run_static_analysis(fe::Engine& engine, const ModelInputs& in, const SeismicInputs& seismic);

}  // namespace analysis
