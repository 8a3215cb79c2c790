#pragma once
// The parameters of E.030 (2018 edition) as its tables give them: the zone
// factor Z (Table 1), the soil factor S (Table 3), the periods Tp and Tl of
// the soil profile (Table 4), the use factor U (Table 5) and the structural
// systems a category may use (Table 6); and the check of a set of typed
// parameters against them, R against R0 Ia Ip (Tables 7 to 9, regularity.h). A value off the
// tables is no error: older editions and site studies give other values, so
// it is flagged with the values the tables would give, never refused.

#include "analysis/inputs/model_inputs.h"
#include "analysis/rules/regularity.h"

#include <optional>
#include <string>
#include <vector>

namespace analysis {

/// Soil profiles of E.030 12.1, from hard rock (S0) to soft soil (S3).
enum class SoilProfile { S0, S1, S2, S3 };

/// The seismic zones, 4 (the coast, most severe) to 1.
inline constexpr int seismic_zones[] = {4, 3, 2, 1};
inline constexpr SoilProfile soil_profiles[] = {SoilProfile::S0, SoilProfile::S1, SoilProfile::S2, SoilProfile::S3};
inline constexpr UseCategory use_categories[] = {UseCategory::A1, UseCategory::A2, UseCategory::B, UseCategory::C};

/// Table 1: 0.45, 0.35, 0.25, 0.10 for zones 4 to 1. Throws std::out_of_range outside 1..4.
double zone_factor(int zone);
/// Table 3: S of a zone (1..4) and soil profile. Throws std::out_of_range for a zone outside 1..4.
double soil_factor(int zone, SoilProfile soil);

/// Table 4: the periods of the spectrum of a soil profile, s.
struct SpectrumPeriods {
    double Tp = 0;  ///< end of the flat branch
    double Tl = 0;  ///< start of the branch falling with 1/T^2
};
SpectrumPeriods spectrum_periods(SoilProfile soil);

/// Table 5 without isolation: 1.5 for A1 and A2, 1.3 for B, 1.0 for C.
double use_factor(UseCategory category);
/// Table 5, note 1: a new A1 building in zones 4 and 3 must be base-isolated.
bool needs_base_isolation(UseCategory category, int zone);
/// Table 6: whether a reinforced-concrete moment frame is an allowed system.
/// Categories A1 and A2 (U = 1.5) may not be one in zones 4, 3 and 2.
bool concrete_frame_allowed(UseCategory category, int zone);

/// "S0" … "S3".
std::string soil_name(SoilProfile soil);
/// E.030's name of the profile, e.g. "Suelos intermedios".
std::string soil_description(SoilProfile soil);
/// "A1", "A2", "B", "C".
std::string category_name(UseCategory category);
/// E.030's name of the category, e.g. "Edificación importante".
std::string category_description(UseCategory category);

/// The zone whose factor Z is; none when Z is off Table 1.
std::optional<int> zone_of(double Z);
/// The soil profile whose Tp and Tl these are (both of one row of Table 4); none otherwise.
std::optional<SoilProfile> soil_of(double Tp, double Tl);

/// One value of the seismic parameters against its table.
struct ParameterRow {
    std::string parameter;  ///< "Z", "U", "S", "Tp", "Tl", "R" or "Sistema"
    std::string value;      ///< the value used, with the table's decimals (more when it has more)
    bool on_table = true;   ///< false: the tables give another value (or forbid the system)
    std::string reading;    ///< Spanish: what the value stands for, or "No corresponde a la Tabla n: …"
    /// false where E.030 forbids the value, not only lists another: the system Table 6 excludes,
    /// or an R above R0 Ia Ip (forces below the standard's). Off-table values are allowed.
    bool allowed = true;
};

/// The rows Z, U, S, Tp, Tl, R and Sistema, in that order, for the parameters `s` of a
/// reinforced-concrete moment frame. The zone is the one Z stands for, the soil profile the
/// one Tp and Tl both identify; S is checked against what of the two is known. R is checked
/// against R0 Ia Ip of `regularity` (each factor the worse of the two directions); a smaller
/// R is off the table too, though on the safe side. Table 6 is read with U = 1.5 as a
/// category A building, and a Z off Table 1 as zone 1 when at most 0.10.
std::vector<ParameterRow> check_parameters(const SeismicInputs& s, const Regularity& regularity);

}  // namespace analysis
