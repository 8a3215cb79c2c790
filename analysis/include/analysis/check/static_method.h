#pragma once
// The seismic stage of the seismic check (steps 11 to 15 of seismic_check.h),
// one direction at a time: the period of the direction, the E.030 static
// forces with accidental torsion, the linear static step and its drift
// table. Units: N, m, kg, s.

#include <array>
#include <vector>

#include "analysis/check/drift_table.h"
#include "analysis/check/eccentricity_sign.h"
#include "analysis/check/modal_stage.h"
#include "analysis/inputs/model_inputs.h"
#include "analysis/check/regularity_check.h"
#include "analysis/common/table.h"

namespace fe {
class Engine;
}

namespace analysis {

/// The period of the direction of analysis: the mode with the largest
/// effective mass along it; and the static method's period, 0.85 of it (the
/// bare frame leaves out the non-structural elements, E.030 28.4.3), with the
/// coefficients derived from that one.
struct DirectionPeriod {
    int mode = 0;                   ///< 0-based
    double period = 0;              ///< the modal period, s
    double period_static = 0;       ///< static_period_ratio times it, s: the static method's T
    double C = 0;                   ///< amplification factor of the spectrum alone
    double coefficient = 0;         ///< Z U C S / R
    double C_over_R = 0;            ///< C / R
    double C_over_R_design = 0;     ///< max(C / R, 0.11), E.030 28.2.1
    double design_coefficient = 0;  ///< Z U S (C/R of design): the base shear over the weight
};
/// Throws DirectionError without a direction in `s`.
DirectionPeriod direction_period(const Periods& modes, const ModalParticipation& participation, const SeismicInputs& s);

/// F_design / F: minimum_C_over_R / (C/R) where C/R falls below it, else 1; 0 where
/// C/R is 0 and the design forces do not follow from F.
double design_factor(const DirectionPeriod& dp);

/// Design storey forces: F scaled up so that C/R is at least 0.11. F itself
/// is what the static step applies, since displacements and drifts take no
/// minimum (E.030 31.1).
std::vector<double> design_forces(const std::vector<double>& F, const DirectionPeriod& dp, const SeismicInputs& s,
                                  const std::vector<double>& P, const std::vector<double>& H);

/// Every static step of the check loads the model at rest through the Linear
/// time series and the Plain pattern of this tag, and unload_static_step
/// takes both away again.
inline constexpr int static_load_tag = 1;

/// Defines the time series and the pattern of static_load_tag, for the loads
/// of one static step.
void define_static_load_pattern(fe::Engine& engine);

/// Step 13: at the master of level j the force F_j along the direction with
/// the torsional moment sign * F_j * e about Z, in the pattern of
/// static_load_tag (defined here). Without a direction nothing is defined.
void apply_seismic_loads(fe::Engine& engine, const ModelInputs& in, const Table& Diap, const std::vector<double>& F,
                         Direction direction, int sign = 1);

/// Step 14: one linear static step with load factor 1. Throws AnalysisError
/// when the engine cannot solve it (nothing is read from a failed step).
void run_static_step(fe::Engine& engine);

/// The model back to the state it was built in, after a static step: the
/// step's pattern and time series removed (remove loadPattern, remove
/// timeSeries) and the response at rest again (reset). The engine then takes
/// the numbering, K and factorisation it kept for that state, where a model
/// built again would have to be compared with them first. Throws AnalysisError
/// when the engine refuses (no static step's loads are defined).
void unload_static_step(fe::Engine& engine);

/// Step 15: VS_j = F_j + F_(j+1) + ... + F_nz, N.
std::vector<double> storey_shears(const std::vector<double>& F);

/// Every node's UX, UY, UZ, RX, RY, RZ after a static step, in ascending tag order.
using NodeState = std::vector<std::array<double, 6>>;

/// Displacements of one floor master after a static step.
struct MasterDisplacement {
    int tag = 0;
    double ux = 0;  ///< m
    double uy = 0;  ///< m
    double rz = 0;  ///< rad, counterclockwise seen from above
};

/// Step 15: UX, UY, RZ of every master of Diap, level 1 first.
std::vector<MasterDisplacement> master_displacements(const fe::Engine& engine, const Table& Diap);

/// What the static method computed along one direction.
struct StaticMethodResult {
    SeismicInputs seismic;  ///< with the direction of this result
    std::vector<double> C;  ///< Z U C S / R of every period
    DirectionPeriod used;   ///< the period of the direction and its coefficients
    double k = 0;
    std::vector<double> alpha;     ///< the share of the base shear of each level
    std::vector<double> F;         ///< storey forces applied in the static step, N
    std::vector<double> F_design;  ///< with the C/R minimum, N
    std::vector<double> VS;        ///< storey shears of F_design (the table's), N
    double eccentricity = 0;       ///< of the static forces, m
    double inelastic_factor = 0;   ///< inelastic over elastic displacements, f R (0.75 R regular, 0.85 R irregular)
    /// The masters after the step with +e (index 0) and with −e (index 1).
    SignedSteps signed_masters;
    /// Every node's displacements after those two steps (ascending tags), from which the
    /// design forces' static cases read their member forces: F_design is design_factor F.
    std::array<NodeState, 2> signed_states;
    int governing_sign = 1;                   ///< the sign whose drift table governs (+1 on a tie)
    std::vector<MasterDisplacement> masters;  ///< of the governing sign
    DriftTable unrounded;                     ///< the governing sign's drift table as computed
    DriftTable table;                         ///< rounded to 4 decimals

    /// Every node's displacements after the governing sign's step: the deformed shape drawn.
    const NodeState& governing_state() const { return signed_states[sign_index(governing_sign)]; }
};

/// Steps 11 to 15 along the direction of `seismic` on the model at rest
/// without loads, once with each sign of the eccentricity (+e, then, after
/// unload_static_step, −e on the same factorisation); the result keeps both
/// steps' states, and the engine the last step's loads and state. The drift
/// tables take inelastic_factor(R), 0.75 R; retabulate gives them an irregular
/// structure's. Throws DirectionError without a direction.
StaticMethodResult run_static_method(fe::Engine& engine, const ModelInputs& in, const ModalResult& modal,
                                     const SeismicInputs& seismic);

/// The drift tables of both signs again with another inelastic factor (an
/// irregular structure's 0.85 R), and the sign that then governs.
void retabulate(StaticMethodResult& r, const ModelInputs& in, const Table& Diap, double inelastic);

}  // namespace analysis
