#pragma once
// The seismic weight of each level (E.030 26): the dead load and a share of
// the live load that the use category sets, the roof always a quarter.
// Loads in kg/m^2 (mass per area), masses in kg; levels 1 .. nz.

#include <string>

#include "analysis/inputs/model_inputs.h"

namespace analysis {

/// The live load's share at `level` for the use factor of `in`.
double live_fraction(const ModelInputs& in, int level);

/// 100 % of the dead loads plus live_fraction of the live load, kg/m^2.
double floor_load(const ModelInputs& in, int level);

/// The floor mass of one bay, dx by dy, at `level`, kg.
double bay_floor_mass(const ModelInputs& in, int level);

/// The form's caption of the combination in use: "Combinación 100%CM + 25%CV",
/// or for categories A and B "Combinación 100%CM + 50%CV (azotea 25%CV)".
std::string combination_caption(double U);

/// wTotal, the roof's floor_load, and Carga, its load on one bay, from the four loads and the bay lengths.
void derive_floor_load(ModelInputs& in);

}  // namespace analysis
