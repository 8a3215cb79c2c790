#pragma once
// The seismic check of a frame (E.030): the one assembly of the analysis's
// stages, which the window, the report, the headless driver and the
// benchmarks all run. Its steps, in order:
//
//   Modal stage (modal_stage.h), no seismic parameter needed:
//    1. clear the engine and build the frame model from the form's values;
//    2. fix the base and tie each floor to its master (rigid diaphragm);
//    3. the eigen analysis: periods and mode shapes at the masters;
//    4. the mass matrix M through a one-step GimmeMCK analysis;
//    5. the masters' mass block MF and its UX block B;
//    6. the floor weights P from B;
//    7. the floor heights H, and the effective modal masses from MF.
//   8. The seismic parameters are read only now, so that an unusable one
//      surfaces once the periods and weights exist.
//   For each direction checked (X before Y):
//    9. the modal response-spectrum analysis's combined response
//       (spectral_analysis.h), before its scaling;
//   10. its accidental eccentricity (modal_torsion.h): the moments of its
//       floor forces in a static step of their own, and the drifts at the
//       plan's edge lines;
//   Static method (static_method.h), on the model at rest without loads
//   (every static step takes the one model built at step 1, the earlier
//   step's loads removed and its response reset):
//   11. the period of the direction (largest effective mass) and C, C/R;
//   12. k and the storey forces F, and the design forces with C/R >= 0.11;
//   13. the loads at the masters with the accidental torsion, once with +F e
//       and once with -F e;
//   14. the two linear static steps on one factorisation, each one's
//       displaced state kept;
//   15. the storey shears of the design forces, the masters' displacements
//       and the drift tables at the plan edge of both signs, the larger one
//       governing;
//   Regularity (regularity_check.h), from both directions' static steps
//   (along the other one too when only one is checked, before it):
//   16. the soft storey per direction and the mass irregularity, then the
//       torsional irregularity per direction, its storeys counted at 0.85 R
//       when those make the structure irregular in height (0.75 R
//       otherwise); Ia, Ip, R0 Ia Ip and whether the structure is regular;
//       an irregular one takes 0.85 R instead of 0.75 R in its drift tables
//       and drifts; the static method's applicability, once for the structure;
//   17. the spectral minimum base shear (80 % or 90 % of the static one by
//       the regularity) and the scale factor;
//   18. the E.030 checks of drifts (the spectral ones at the edges, with the
//       accidental eccentricity) and the separation from the neighbours;
//   19. the use category, Tables 6 and 10, and the overall verdict (verdict.h).

#include <array>
#include <functional>
#include <vector>

#include "analysis/check/e030_checks.h"
#include "analysis/rules/e030_restrictions.h"
#include "analysis/check/mass_irregularity.h"
#include "analysis/check/modal_stage.h"
#include "analysis/check/modal_torsion.h"
#include "analysis/inputs/model_inputs.h"
#include "analysis/files/read_inputs.h"
#include "analysis/rules/regularity.h"
#include "analysis/check/regularity_check.h"
#include "analysis/check/separation.h"
#include "analysis/check/spectral_analysis.h"
#include "analysis/check/static_method.h"
#include "analysis/rules/use_category.h"
#include "analysis/check/verdict.h"

namespace fe {
class Engine;
}

namespace analysis {

/// Steps 9 to 17 along one direction.
struct DirectionCheck {
    SpectralResult spectral;
    ModalTorsion modal_torsion;
    StaticMethodResult static_method;
    E030Checks checks;
    /// The drift check of the design method: the spectral drifts at the edges, or the static table.
    bool design_drift_ok = true;
    Separation separation;  ///< with the largest inelastic displacement of the design method
};

/// Everything the seismic check computed.
struct SeismicCheck {
    ModalResult modal;
    SeismicInputs seismic;                   ///< as read; its direction is the one chosen (may be None)
    std::vector<DirectionCheck> directions;  ///< in the order they were checked
    /// The irregularities along X and along Y, and what they set.
    std::array<DirectionRegularity, 2> irregularities;
    MassIrregularityCheck mass_irregularity;
    Regularity regularity;
    std::vector<std::string> irregularities_found;  ///< Spanish names, e.g. "piso blando extremo en X"
    StaticMethodApplicability static_method;       ///< E.030 28.1, for the structure
    CategoryUsed category;
    RestrictionCheck system;    ///< Table 6
    RestrictionCheck table_10;  ///< Table 10
    Verdict verdict;

    /// The check along `d`, or null when it was not checked.
    const DirectionCheck* along(Direction d) const;
    /// The check along the chosen direction. Throws DirectionError when there is none.
    const DirectionCheck& chosen() const;
    /// The overall verdict: verdict.passes.
    bool passes() const { return verdict.passes; }
};

/// The verdict of a check whose directions, regularity, static method,
/// Tables 6 and 10 are known: what fails it, in the order of VerdictItem.
Verdict verdict_of(const SeismicCheck& check);

/// Which directions the check covers.
enum class CheckedDirections {
    Chosen,  ///< the chosen one alone; DirectionError without one
    Both,    ///< X, then Y, whatever is chosen
};

/// What the caller does between the stages (the window draws there); each may be empty.
struct StageObserver {
    std::function<void(const ModalResult&)> after_modal_stage;
    /// Right after step 15, with both signs' displaced states and the one whose
    /// drift table governs (StaticMethodResult::governing_state, the one drawn).
    std::function<void(const StaticMethodResult&)> after_static_step;
    /// Once a direction's check is complete, its spectral scaling and checks done.
    std::function<void(const DirectionCheck&)> after_direction;
};

/// Steps 9 to 15 along the direction of `seismic` (the rest needs both
/// directions). `model_unloaded`: the engine holds the model as the modal
/// stage left it, with no load yet; otherwise it holds an earlier static
/// step's loads and state, which are taken away first (unload_static_step).
DirectionCheck check_direction(fe::Engine& engine, const ModelInputs& in, const ModalResult& modal,
                               const SeismicInputs& seismic, const StageObserver& observer, bool model_unloaded);

/// All the steps, the seismic fields read from `source` at step 8.
SeismicCheck run_seismic_check(fe::Engine& engine, const ModelInputs& in, const FieldSource& source,
                               CheckedDirections directions = CheckedDirections::Chosen,
                               const StageObserver& observer = {});

/// All the steps, the seismic values given by `read_seismic` at step 8.
SeismicCheck run_seismic_check(fe::Engine& engine, const ModelInputs& in,
                               const std::function<SeismicInputs()>& read_seismic, CheckedDirections directions,
                               const StageObserver& observer);

}  // namespace analysis
