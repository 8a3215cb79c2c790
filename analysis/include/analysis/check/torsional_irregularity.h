#pragma once
// The torsional irregularity of E.030 Table 9 from the drifts of the two
// edge lines of the plan across the load, each floor's rotation taken about
// its master (which stands at the floor's centre of mass). Lengths in m,
// rotations in rad counterclockwise seen from above.

#include <array>
#include <optional>
#include <vector>

#include "analysis/rules/irregularity.h"
#include "analysis/inputs/model_inputs.h"

namespace analysis {

/// Displacement along the load of the plan line at `edge` (the coordinate
/// across the load: y for X, x for Y) on a floor whose master, at `master`,
/// moved u along the load and turned rz: u - rz (edge - master) for X,
/// u + rz (edge - master) for Y.
double edge_displacement(Direction direction, double u, double rz, double edge, double master);

/// Per storey (storey 1 first) the drift along the load of the edge line at 0
/// and of the far one at `far_edge` (Ly for X, Lx for Y), m: the edge's
/// displacement on the storey's top floor less that on the floor below (the
/// base at rest). u, rz and master (each master's coordinate across the load)
/// are per level, level 1 first. Throws std::invalid_argument on sizes that differ.
std::vector<std::array<double, 2>> edge_drifts(Direction direction, const std::vector<double>& u,
                                               const std::vector<double>& rz, const std::vector<double>& master,
                                               double far_edge);

/// One static step's torsional check, per storey: ratio = largest |edge drift|
/// over the mean of the two (1 for a storey that does not move); a storey
/// counts where its largest edge drift as an inelastic drift,
/// largest * inelastic_factor / h * 1000, exceeds half the drift limit
/// (torsion_counting_drift_permille); irregular where a counted ratio is above
/// torsion_irregular_ratio, extreme above torsion_extreme_ratio (e030.h).
struct TorsionalIrregularityCheck {
    std::vector<double> ratio;
    std::vector<bool> counted;
    std::optional<double> worst_ratio;  ///< the largest counted ratio
    int worst_storey = 0;               ///< 1-based; 0 when none counts
    Irregularity verdict = Irregularity::None;
};

/// drifts: edge_drifts(); storey_heights: per storey, m; inelastic_factor: f R, the
/// counting factor of R (torsion_counting_factor) times R. Throws std::invalid_argument
/// on a height that is not positive or sizes that differ.
TorsionalIrregularityCheck check_torsional_irregularity(const std::vector<std::array<double, 2>>& drifts,
                                                        const std::vector<double>& storey_heights,
                                                        double inelastic_factor);

/// The worse of the two signs' checks: the larger worst ratio and the worse
/// verdict; `worst_sign` says which sign the worst ratio comes from (+1 on a tie).
struct TorsionOverSigns {
    std::optional<double> worst_ratio;
    int worst_sign = 1;
    int worst_storey = 0;
    Irregularity verdict = Irregularity::None;
};
TorsionOverSigns worst_of_signs(const TorsionalIrregularityCheck& plus, const TorsionalIrregularityCheck& minus);

}  // namespace analysis
