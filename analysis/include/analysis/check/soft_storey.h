#pragma once
// The soft-storey check of E.030 Table 8 (irregularidad de rigidez - piso
// blando) from a static step: the lateral stiffness of each storey and its
// ratio to the storeys above.

#include <optional>
#include <vector>

#include "analysis/rules/irregularity.h"

namespace analysis {

/// Storeys counted from 1 (index 0) to nz (the top one).
struct SoftStoreyCheck {
    std::vector<double> stiffness;                                ///< K_i = V_i / (u_i - u_(i-1)), N/m
    std::vector<std::optional<double>> ratio_to_storey_above;     ///< K_i / K_(i+1); empty for the top storey
    std::vector<std::optional<double>> ratio_to_mean_of_3_above;  ///< K_i / mean(K_(i+1..i+3)); where three exist
    std::vector<std::optional<Irregularity>> storey;              ///< per storey; empty where not checked (the top one)
    Irregularity verdict = Irregularity::None;                    ///< the worst storey
};

/// V: storey shears along the load (without the C/R minimum), N; u: the floor
/// masters' displacements along the load, m, level 1 first (the base at
/// rest). Storeys 1 to nz-1 are checked: irregular where K_i < 0.70 K_(i+1)
/// or K_i < 0.80 of the mean of the three storeys above, extreme below 0.60
/// and 0.70. A storey that does not drift forward (u_i <= u_(i-1)) has no
/// stiffness to compare and is not checked, nor the storey below it.
/// Throws std::invalid_argument unless V and u have the same size.
SoftStoreyCheck check_soft_storey(const std::vector<double>& V, const std::vector<double>& u);

}  // namespace analysis
