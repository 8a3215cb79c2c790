#pragma once
// The checks of E.030 on the results of the analysis, each a value and a
// verdict: the storey drifts against the limit of Table 11, the torsional
// irregularity of Table 9, and whether the static method applies (28.1).
// Drifts in per mille of the storey height, inelastic (already times 0.75 R);
// displacements in m, rotations in rad, lengths in m. The static drifts are
// those of the drift table (at the plan edge, with accidental torsion); the
// spectral ones are at the floor masters, without accidental torsion.

#include <string>
#include <vector>

#include "analysis/rules/e030.h"

#include "analysis/rules/irregularity.h"

namespace analysis {

/// The torsional irregularity's verdict, as every irregularity's.
using TorsionalIrregularity = Irregularity;

struct E030Checks {
    double drift_limit_permille = analysis::drift_limit_permille;
    double max_drift_permille = 0;      ///< largest |drift| of the static table in the direction of analysis
    std::vector<bool> storey_drift_ok;  ///< per storey, static
    bool drift_ok = true;
    double spectral_max_drift_permille = 0;
    std::vector<bool> spectral_storey_drift_ok;
    bool spectral_drift_ok = true;
    std::vector<double> torsion_ratio;  ///< per storey
    std::vector<bool> torsion_counted;  ///< largest edge drift above half the limit
    TorsionalIrregularity torsional_irregularity = TorsionalIrregularity::None;
    bool static_method_applicable = true;
    std::string static_method_reason;  ///< Spanish sentence
};

/// Drifts of every storey against a limit; a drift equal to the limit passes.
struct DriftCheck {
    double max_permille = 0;  ///< largest |drift|
    std::vector<bool> storey_ok;
    bool ok = true;
};
DriftCheck check_drifts(const std::vector<double>& drifts_permille, double limit_permille = drift_limit_permille);

/// E.030 28.1: the static method applies to any structure in zone 1
/// (Z <= 0.10) and elsewhere to regular structures up to 30 m high. The
/// structure is classified as a whole (Article 19), both directions together.
struct StaticMethodApplicability {
    bool applicable = true;
    std::string reason;  ///< Spanish sentence
};
/// `irregularities`: the irregularities found in the structure, Spanish
/// ("irregularidad torsional en Y", "piso blando extremo en X"); none: regular.
StaticMethodApplicability static_method_applicability(double Z, double building_height,
                                                      const std::vector<std::string>& irregularities);

/// What the drift checks need, all plain values of the analysis.
struct E030CheckInputs {
    std::vector<double> static_drifts_permille;    ///< drift table, direction of analysis
    std::vector<double> spectral_drifts_permille;  ///< spectral drifts at the edges, with the accidental eccentricity
};
/// The drift checks; the torsional check and the static method's
/// applicability are the structure's and are filled in by the seismic check.
E030Checks e030_checks(const E030CheckInputs& in);


}  // namespace analysis
