#pragma once
// The design forces of every member (E.060 9.2 on the E.030 seismic case),
// after the seismic check, in these steps, each static step on the model at
// rest (the earlier step's loads removed and its response reset), all of
// them first-order (no geometric stiffness: the columns are Linear):
//   1. the gravity cases CM and CV (gravity_loads.h), a linear static step
//      each, and their beam stations;
//   per direction:
//   2. the static method's design forces F_design (C/R minimum) at the
//      masters with the torsional moments +F e and -F e (static_D+, static_D-);
//   3. the accidental torsion of the modal analysis (29.5): its moments M_i
//      alone at the masters, signed;
//   4. the modal member forces of every spectral mode, cluster-summed CQC
//      (seismic_member_forces.h), and CS = s (CQC + |torsion|);
//   5. the combinations U1 .. U5 and their envelope (load_combinations.h).
// Units N, N m.

#include <vector>

#include "analysis/model/frame_members.h"
#include "analysis/inputs/geo_model.h"
#include "analysis/forces/gravity_loads.h"
#include "analysis/forces/load_combinations.h"
#include "analysis/forces/member_response.h"
#include "analysis/inputs/model_inputs.h"
#include "analysis/forces/seismic_member_forces.h"
#include "analysis/check/static_method.h"

namespace fe {
class Engine;
}

namespace analysis {

struct DirectionCheck;
struct SeismicCheck;

/// What the seismic case of one direction takes from the check.
struct SeismicDesignInputs {
    Direction direction = Direction::X;
    std::vector<double> F_design;         ///< static design forces with the C/R minimum, N, level 1 first
    std::vector<double> torsion_moments;  ///< the modal analysis's accidental torsion M_i = F_i e, N m
    std::vector<double> Sa;               ///< spectral acceleration of each spectral mode, m/s^2
    std::vector<double> Gamma;            ///< participation L_d,n of each spectral mode
    double scale_factor = 1;              ///< of the minimum base shear (29.4)
};

/// The inputs of one direction's check.
SeismicDesignInputs seismic_design_inputs(const DirectionCheck& d);

/// What a check's own static steps of one direction leave, for the design cases that are
/// multiples of them (the steps are linear): each sign's displaced state under F, of which
/// F_design is design_factor times, and the accidental torsion step's, which is the design
/// case itself. Their member forces are read from those states instead of solving again.
struct CheckedStates {
    const NodeState* plus = nullptr;
    const NodeState* minus = nullptr;
    const NodeState* torsion = nullptr;
    double design_factor = 0;  ///< 0 (or a state missing): the design steps are solved afresh
};

struct DirectionForces {
    Direction direction = Direction::X;
    SeismicDesignInputs inputs;  ///< what the cases below were worked out from
    double eccentricity = 0;     ///< of the static design forces, m (MZ = +/- F_design e)
    CaseResponse static_plus, static_minus;  ///< static_D+ (+F e), static_D- (-F e)
    CaseResponse torsion;                    ///< the accidental torsion step, signed
    CaseResponse cqc_unscaled;               ///< cluster-summed CQC of the modes
    CaseResponse CS;                         ///< s (cqc_unscaled + |torsion|)
};

struct DesignForces {
    std::vector<FrameMember> members;  ///< Elems order; every response follows it
    GravityLoads loads;
    CaseResponse CM, CV;
    std::vector<DirectionForces> directions;  ///< in the order of the inputs
    std::vector<double> eigenvalues;          ///< of the spectral modes, 1/s^2
    std::vector<ModeCluster> clusters;        ///< of equal eigenvalues among them
    std::vector<Combination> combinations;    ///< U1, then U2_D .. U5_D per direction
    Envelope envelope;                        ///< over the combinations

    /// The seismic cases in the order of the directions, as the combinations take them.
    std::vector<const CaseResponse*> seismic_cases() const;
    /// One combination at every member, worked out now.
    CaseResponse combination(const Combination& u) const;
};

/// Steps 1 to 5. `eigenvalues`: those of the spectral modes (one per Sa),
/// which must be the first modes of the engine's last eigen analysis of the
/// model built from `in` as `tables`. `model_unloaded`: the engine holds the
/// model with no load pattern; otherwise it holds a static step's
/// (unload_static_step takes it away first). The engine is left at rest.
/// Throws AnalysisError when a step cannot be solved.
/// `states`: none, or one per direction of `seismic`, in its order.
DesignForces run_design_forces(fe::Engine& engine, const ModelInputs& in, const FrameTables& tables,
                               const std::vector<double>& eigenvalues, const std::vector<SeismicDesignInputs>& seismic,
                               bool model_unloaded, const std::vector<CheckedStates>& states = {});

/// The same after a check, for every direction it covered, with the modes of
/// its response-spectrum analysis (the engine's last eigen analysis); the
/// check leaves its last static step's loads in the engine.
DesignForces run_design_forces(fe::Engine& engine, const ModelInputs& in, const SeismicCheck& check);

}  // namespace analysis
