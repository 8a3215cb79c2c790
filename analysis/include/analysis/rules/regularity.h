#pragma once
// What the irregularities found do to the design (E.030 Tables 8 and 9,
// 22, 28.1, 29.4, 31.1): the factors Ia and Ip, the reduction factor the
// standard allows, and the factors of the displacements and of the minimum
// spectral base shear. Also which irregularities of the two tables this
// model lets the program check.

#include <string>
#include <vector>

#include "analysis/rules/e030.h"
#include "analysis/rules/irregularity.h"

namespace analysis {

/// The basic reduction factor of a reinforced-concrete moment frame (E.030 Table 7).
inline constexpr double R0_concrete_frame = 8.0;

/// R = R0 Ia Ip of a reinforced-concrete moment frame (E.030 22): the largest
/// reduction factor the standard allows it.
double reduction_factor(double Ia, double Ip);

/// The irregularities of E.030 Table 8 (in height) and Table 9 (in plan), in the tables' order.
enum class IrregularityKind {
    SoftStorey,
    ExtremeStiffness,
    WeakStorey,
    ExtremeStrength,
    Mass,
    VerticalGeometry,
    Discontinuity,
    ExtremeDiscontinuity,
    Torsional,
    ExtremeTorsional,
    ReentrantCorners,
    DiaphragmDiscontinuity,
    NonParallelSystems,
};

/// The factor an irregularity sets: Ia for those of Table 8, Ip for those of Table 9.
double irregularity_factor(IrregularityKind kind);

/// The irregularities found along one direction.
struct DirectionIrregularities {
    Irregularity soft_storey = Irregularity::None;
    Irregularity torsion = Irregularity::None;
};

struct Regularity {
    double Ia = 1;  ///< height irregularity factor, the least found (soft storey, its extreme, mass)
    double Ip = 1;  ///< plan irregularity factor (torsional, its extreme)
    double R0 = R0_concrete_frame;
    double R_required = R0_concrete_frame;  ///< R0 Ia Ip
    double R_typed = 0;
    bool R_ok = true;  ///< the typed R is not larger than R0 Ia Ip
    bool regular = true;
    Irregularity mass = Irregularity::None;  ///< the mass irregularity of Table 8
    bool height_irregular = false;           ///< a soft storey along X or Y, or the mass irregularity
    /// Of R, for the drift that makes a storey count in the torsional check: the irregular
    /// ratio when an irregularity in height already makes the structure irregular (E.030 31).
    double torsion_counting_factor = regular_inelastic_ratio;
    /// Of R, for displacements and drifts (E.030 31.1): the regular or the irregular ratio.
    double drift_factor = regular_inelastic_ratio;
    /// Of the static base shear (E.030 29.4): the regular or the irregular minimum.
    double min_spectral_shear_fraction = regular_minimum_shear_ratio;
};

double height_irregularity_factor(Irregularity soft_storey);
double mass_irregularity_factor(Irregularity mass);
double plan_irregularity_factor(Irregularity torsion);

/// The factor of R at which a storey counts in the torsional check, from the
/// irregularities in height found before it (the soft storeys along X and Y, the mass).
double torsion_counting_factor(Irregularity soft_storey_x, Irregularity soft_storey_y, Irregularity mass);

/// Each factor the worst of the two directions; Ia also the mass irregularity's when lower.
Regularity assess_regularity(const DirectionIrregularities& x, const DirectionIrregularities& y, double R_typed,
                             Irregularity mass = Irregularity::None);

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
