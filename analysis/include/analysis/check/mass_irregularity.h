#pragma once
// The mass (or weight) irregularity of E.030 Table 8: a floor whose seismic
// weight (Article 26) is more than 1.5 times that of an adjacent floor. The
// roof is neither checked nor compared with; level 1 has no floor below it
// (the base is not a floor).

#include <optional>
#include <vector>

#include "analysis/rules/irregularity.h"

namespace analysis {

/// Levels counted from 1 (index 0) to nz (the roof).
struct MassIrregularityCheck {
    std::vector<std::optional<double>> ratio_to_level_below;  ///< P_i / P_(i-1); empty where not compared
    std::vector<std::optional<double>> ratio_to_level_above;  ///< P_i / P_(i+1); empty where not compared
    std::vector<std::optional<Irregularity>> level;           ///< per level; empty for the roof (not checked)
    Irregularity verdict = Irregularity::None;                ///< Irregular when any level is (no extreme kind)
};

/// P: the floor weights, N, level 1 first.
MassIrregularityCheck check_mass_irregularity(const std::vector<double>& P);

}  // namespace analysis
