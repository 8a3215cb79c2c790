#pragma once
// The rules of the seismic standard E.030 that the analysis applies, each in
// one place: the design spectrum, the distribution of the base shear over the
// height, and the factors and limits the checks and the results use. Every
// layer that computes, checks, prints or draws one of them takes it from here.

#include <vector>

#include "analysis/inputs/model_inputs.h"

namespace analysis {

/// The share of the live load in the seismic weight (E.030 26): half of it
/// for categories A and B (U of category B's and above, e030_tables.h) on
/// every level but the roof, a quarter otherwise and on the roof.
inline constexpr double essential_live_fraction = 0.50;
inline constexpr double usual_live_fraction = 0.25;
double live_load_fraction(double U, bool roof);

/// The least C / R the static forces may take (E.030 28.2.1).
inline constexpr double minimum_C_over_R = 0.11;

/// The accidental eccentricity, as a fraction of the plan dimension across the load (E.030 28.5, 29.5).
inline constexpr double accidental_eccentricity_ratio = 0.05;

/// The inelastic displacements are these fractions of R times the elastic ones (E.030 31.1).
inline constexpr double regular_inelastic_ratio = 0.75;
inline constexpr double irregular_inelastic_ratio = 0.85;

/// 0.75 R for a regular structure, 0.85 R for an irregular one.
double inelastic_factor(double R, bool regular = true);

/// The storey drift limit of reinforced concrete, per mille of the storey height (E.030 Table 11).
inline constexpr double drift_limit_permille = 7.0;

/// A storey counts for the torsional irregularity only where its largest edge
/// drift exceeds half the limit (E.030 Table 9).
inline constexpr double torsion_counting_drift_permille = drift_limit_permille / 2;

/// The torsional ratio above which a structure is irregular, and extremely so (E.030 Table 9).
inline constexpr double torsion_irregular_ratio = 1.3;
inline constexpr double torsion_extreme_ratio = 1.5;

/// The soft storey (E.030 Table 8): a storey whose lateral stiffness is below
/// these fractions of the storey above's, or of the mean of the three above,
/// is irregular; below the extreme ones, extremely so.
inline constexpr double soft_storey_ratio_above = 0.70;
inline constexpr double soft_storey_ratio_mean_of_3 = 0.80;
inline constexpr double soft_storey_extreme_ratio_above = 0.60;
inline constexpr double soft_storey_extreme_ratio_mean_of_3 = 0.70;

/// A floor heavier than this many times an adjacent one is a mass irregularity (E.030 Table 8).
inline constexpr double mass_irregularity_ratio = 1.5;

/// The static method takes this fraction of the fundamental period when the
/// model leaves out the non-structural elements, as a bare frame does (E.030 28.4.3).
inline constexpr double static_period_ratio = 0.85;

/// The least separation from a neighbouring building, s = 0.006 h and at least 0.03 m (E.030 33).
inline constexpr double separation_height_ratio = 0.006;
inline constexpr double minimum_separation = 0.03;
/// The setback from the property line takes this share of the largest inelastic displacement (E.030 33).
inline constexpr double setback_displacement_share = 2.0 / 3.0;

/// The least spectral base shear as a fraction of the static one (E.030 29.4).
inline constexpr double regular_minimum_shear_ratio = 0.80;
inline constexpr double irregular_minimum_shear_ratio = 0.90;
double minimum_shear_ratio(bool irregular);

/// The static method applies to any structure in zone 1 (Z at most this) and
/// elsewhere to regular ones up to this height, m (E.030 28.1).
inline constexpr double zone_1_factor = 0.10;
inline constexpr double static_method_height_limit = 30.0;

/// The cumulative effective mass the modes must reach in each direction (E.030 29.1.2).
inline constexpr double required_mass_participation = 0.90;

/// The plateau of the spectral amplification factor, C below Tp (E.030 14).
inline constexpr double amplification_plateau = 2.5;

/// The spectral amplification factor C of a period T (s): the plateau P for
/// 0 <= T < Tp, P Tp/T for Tp <= T < Tl and P Tp Tl / T^2 for T >= Tl; 0 for a
/// negative (or NaN) period.
double amplification_factor(double T, double Tp, double Tl);

/// Z U C S / R for a factor C.
double seismic_coefficient(double C, double Z, double U, double S, double R);

/// The design spectrum: Sa(T) = Z U C(T) S / R g, m/s^2 (no C/R minimum).
double design_acceleration(double T, const SeismicInputs& s);

/// Z U S C / R for each period T (s), in the same order, C as
/// amplification_factor gives it. A negative (or NaN) period writes
/// "El periodo no puede ser negativo!" to standard output and gets 0.
std::vector<double> espectro_E030(const std::vector<double>& T, double Z = 0.45, double U = 1.5, double S = 1.0,
                                  double Tp = 0.4, double Tl = 2.5, double R = 1);

/// The exponent k of the heights in the distribution of the base shear (E.030 28.3):
/// 1 for a period up to height_exponent_period (s), above it
/// height_exponent_intercept + height_exponent_slope T, at most height_exponent_cap.
inline constexpr double height_exponent_period = 0.5;
inline constexpr double height_exponent_intercept = 0.75;
inline constexpr double height_exponent_slope = 0.5;
inline constexpr double height_exponent_cap = 2.0;

/// Storey forces and the height exponent they used.
struct StaticLoads {
    std::vector<double> F;      ///< force per level, lowest first, N; they add up to the base shear
    std::vector<double> alpha;  ///< the share of the base shear of each level, p_i h_i^k / sum p_j h_j^k
    double k = 0;               ///< exponent of the heights
};

/// Distributes the base shear coef * sum(p) over the levels in proportion to
/// p_i h_i^k, with k of the period T as E.030 28.3 sets it (height_exponent_*).
/// p: weights (N) and h: heights (m) per level, lowest first; T the
/// fundamental period (s). A period that is not > 0 writes
/// "El periodo es negativo!" to standard output and throws AnalysisError.
StaticLoads get_static_loads(double coef, const std::vector<double>& p, const std::vector<double>& h, double T);

}  // namespace analysis
