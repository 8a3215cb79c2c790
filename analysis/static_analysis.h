#pragma once
// The linear static seismic analysis (E.030 static method) of a frame model,
// as numbered steps that can be run one by one, and run_static_analysis that
// runs them all. Units: N, m, kg, s.

#include <functional>
#include <vector>

#include "drift_table.h"
#include "engine/printed_matrix.h"
#include "geo_model.h"
#include "model_inputs.h"
#include "table.h"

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
std::vector<double> floor_heights(int nz, int dz);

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

/// Step 15: the unrounded drift table. The displacement at the plan edge is
/// u + |rz * (half the plan across)|, amplified by 0.75 R.
DriftTable make_drift_table(const ModelInputs& in, double R, const std::vector<double>& VS,
                            const std::vector<MasterDisplacement>& masters);

/// Everything the whole analysis computed, in the order of its steps.
struct StaticAnalysisResult {
    FrameTables tables;
    Periods modes;
    int N = 0;  ///< number of equations
    Table MF;
    Table B;
    std::vector<double> P;  ///< floor weights, N
    std::vector<double> H;  ///< floor heights, m
    SeismicInputs seismic;
    std::vector<double> C;  ///< coefficients of every period
    double k = 0;
    std::vector<double> F;   ///< storey forces, N
    std::vector<double> VS;  ///< storey shears, N
    std::vector<MasterDisplacement> masters;
    DriftTable table;  ///< rounded to 4 decimals
};

/// Builds the model from `in` and runs every step. `read_seismic` is called
/// once the periods and floor weights exist (an unusable seismic field
/// surfaces only then); `after_static_step`, when given, right after the
/// static step (the place to draw the deformed shape).
StaticAnalysisResult run_static_analysis(fe::Engine& engine, const ModelInputs& in,
                                         const std::function<SeismicInputs()>& read_seismic,
                                         const std::function<void()>& after_static_step = {});

}  // namespace analysis
