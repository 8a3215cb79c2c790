#pragma once
// What the irregularities found do to the design (E.030 Tables 8 and 9,
// 22, 28.1, 29.4, 31.1): the factors Ia and Ip, the reduction factor the
// standard allows, and the factors of the displacements and of the minimum
// spectral base shear. Also which irregularities of the two tables this
// model lets the program check.

#include <string>
#include <vector>

#include "analysis/irregularity.h"

namespace analysis {

/// The basic reduction factor of a reinforced-concrete moment frame (E.030 Table 7).
inline constexpr double R0_concrete_frame = 8.0;

/// The irregularities found along one direction.
struct DirectionIrregularities {
    Irregularity soft_storey = Irregularity::None;
    Irregularity torsion = Irregularity::None;
};

struct Regularity {
    double Ia = 1;  ///< height irregularity factor: 0.75 soft storey, 0.50 extreme
    double Ip = 1;  ///< plan irregularity factor: 0.75 torsional, 0.60 extreme
    double R0 = R0_concrete_frame;
    double R_required = R0_concrete_frame;  ///< R0 Ia Ip
    double R_typed = 0;
    bool R_ok = true;  ///< the typed R is not larger than R0 Ia Ip
    bool regular = true;
    double drift_factor = 0.75;                 ///< of R, for displacements and drifts: 0.75 regular, 0.85 irregular
    double min_spectral_shear_fraction = 0.80;  ///< of the static base shear: 0.80 regular, 0.90 irregular
};

double height_irregularity_factor(Irregularity soft_storey);
double plan_irregularity_factor(Irregularity torsion);

/// Each factor the worst of the two directions.
Regularity assess_regularity(const DirectionIrregularities& x, const DirectionIrregularities& y, double R_typed);

/// One irregularity of E.030 Table 8 (height) or 9 (plan), and what the
/// program does with it. Spanish texts.
struct IrregularityScope {
    int table = 8;
    std::string name;
    bool checked = false;
    std::string note;  ///< how it is checked, or why it cannot be with this model
};
const std::vector<IrregularityScope>& irregularity_scope();

}  // namespace analysis
