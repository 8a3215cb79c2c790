/*
 * Holds the E.030 tables of zone, soil, spectrum period and use factors, and compares the typed
 * seismic parameters with them. check_parameters first identifies the zone from Z and the soil
 * profile from Tp and Tl, then hands them to the row checks, since what S and U may be depends on
 * them. A row carries the typed value, whether it is on its table, and a Spanish reading that
 * names the match or says what was expected. A typed number off its table is reported in its row,
 * while the lookup functions throw for a zone outside 1 to 4 or an unknown category.
 */
#include "analysis/rules/e030_tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "analysis/rules/e030_restrictions.h"
#include "analysis/common/number_text.h"
#include "analysis/rules/use_category.h"

namespace analysis {

namespace {

// Table 3, rows zone 4 to 1, columns S0 to S3.
constexpr double soil_table[4][4] = {
    {0.80, 1.00, 1.05, 1.10},
    {0.80, 1.00, 1.15, 1.20},
    {0.80, 1.00, 1.20, 1.40},
    {0.80, 1.00, 1.60, 2.00},
};
// Runs from zone 4 down to zone 1 like the rows of soil_table, because zone_row indexes both.
// Reordering one of them alone would pair zones with the wrong factors.
constexpr double zone_table[4] = {0.45, 0.35, 0.25, 0.10};
// One pair per profile, S0 to S3, in the order soil_column gives. No period repeats among the
// profiles, so either Tp or Tl alone is enough to recognise one.
constexpr SpectrumPeriods period_table[4] = {{0.3, 3.0}, {0.4, 2.5}, {0.6, 2.0}, {1.0, 1.6}};
constexpr double use_A = 1.5, use_B = 1.3, use_C = 1.0;

// Zone 4 is row 0 and zone 1 is row 3. The range is tested before the subtraction: zone 5 would
// give -1, which the cast would turn into a huge index.
std::size_t zone_row(int zone)
{
    if (zone < 1 || zone > 4)
        throw std::out_of_range("E.030 has seismic zones 1 to 4, not " + std::to_string(zone));
    return static_cast<std::size_t>(4 - zone);
}

// The enumerator's value is the column, and soil_name prints it too, so S0 to S3 must keep the
// values 0 to 3.
std::size_t soil_column(SoilProfile soil) { return static_cast<std::size_t>(soil); }

/// Typed and tabled values are the same number; a product such as 8 x 0.75 x 0.60
/// may be a rounding away from the typed 3.6.
bool same(double typed, double tabled) { return std::abs(typed - tabled) <= 1e-9 * std::max(1.0, std::abs(tabled)); }

std::string zone_text(int zone) { return "zona " + std::to_string(zone); }

// The zone comes from zone_of(Z), so an empty one means that Z matches no entry; the reading then
// lists the four tabled values with their zones.
ParameterRow zone_row_check(double Z, std::optional<int> zone)
{
    ParameterRow row{"Z", decimal_text(Z, 2), bool(zone), ""};
    if (zone) {
        row.reading = "Zona " + std::to_string(*zone) + " (Tabla 1)";
        return row;
    }
    std::vector<std::string> values;
    for (int z : seismic_zones)
        values.push_back(decimal_text(zone_factor(z), 2) + " (" + zone_text(z) + ")");
    row.reading = "No corresponde a la Tabla 1: Z = " + spoken_list(values, "o");
    return row;
}

// The tabled factors are tried first; only then may a U above 1.5 pass as the raised factor of an
// A1 building without isolation. U = 1.8 is therefore accepted in zones 1 and 2, and refused in
// zones 3 and 4 or when Z identifies no zone.
ParameterRow use_row_check(double U, std::optional<int> zone)
{
    ParameterRow row{"U", decimal_text(U, 1), true, ""};
    if (same(U, use_A))
        row.reading = "Categoría A, edificación esencial (Tabla 5)";
    else if (same(U, use_B))
        row.reading = "Categoría B, edificación importante (Tabla 5)";
    else if (same(U, use_C))
        row.reading = "Categoría C, edificación común (Tabla 5)";
    else if (U > use_A && zone && *zone <= 2)
        row.reading = "Categoría A1 sin aislamiento en la " + zone_text(*zone) + ": U de " + decimal_text(use_A, 1) +
                      " como mínimo (Tabla 5, nota 1)";
    else {
        row.on_table = false;
        row.reading = "No corresponde a la Tabla 5: U = " +
                      spoken_list({decimal_text(use_A, 1) + " (A)", decimal_text(use_B, 1) + " (B)",
                                   decimal_text(use_C, 1) + " (C)"},
                                  "o");
    }
    return row;
}

std::optional<SoilProfile> soil_of_Tp(double Tp)
{
    for (SoilProfile p : soil_profiles)
        if (same(Tp, spectrum_periods(p).Tp))
            return p;
    return std::nullopt;
}

// Serves tl_row_check when Tp names no profile. Once Tp names one, that profile decides which Tl
// is right.
std::optional<SoilProfile> soil_of_Tl(double Tl)
{
    for (SoilProfile p : soil_profiles)
        if (same(Tl, spectrum_periods(p).Tl))
            return p;
    return std::nullopt;
}

std::string profile_text(SoilProfile p) { return "perfil " + soil_name(p); }

ParameterRow tp_row_check(double Tp)
{
    ParameterRow row{"Tp", decimal_text(Tp, 1), true, ""};
    if (const auto p = soil_of_Tp(Tp)) {
        row.reading = "Perfil " + soil_name(*p) + ", " + soil_description(*p) + " (Tabla 4)";
        return row;
    }
    row.on_table = false;
    std::vector<std::string> values;
    for (SoilProfile p : soil_profiles)
        values.push_back(decimal_text(spectrum_periods(p).Tp, 1) + " (" + soil_name(p) + ")");
    row.reading = "No corresponde a la Tabla 4: Tp = " + spoken_list(values, "o");
    return row;
}

// Tp has the first word on the profile. Tp = 0.6 means S2, so Tl must be 2.0, and a Tl of 2.5 is
// off the table there although S1 has it. If Tp matches nothing, a Tl of any profile is accepted,
// and the fault shows in the Tp row alone.
ParameterRow tl_row_check(double Tp, double Tl)
{
    ParameterRow row{"Tl", decimal_text(Tl, 1), true, ""};
    if (const auto p = soil_of_Tp(Tp)) {
        const SpectrumPeriods periods = spectrum_periods(*p);
        row.on_table = same(Tl, periods.Tl);
        row.reading = row.on_table ? "Perfil " + soil_name(*p) + " (Tabla 4)"
                                   : "No corresponde a la Tabla 4: el " + profile_text(*p) +
                                         " (Tp = " + decimal_text(periods.Tp, 1) + ") tiene Tl = " + decimal_text(periods.Tl, 1);
        return row;
    }
    if (const auto p = soil_of_Tl(Tl)) {
        row.reading = "Perfil " + soil_name(*p) + " (Tabla 4)";
        return row;
    }
    row.on_table = false;
    std::vector<std::string> values;
    for (SoilProfile p : soil_profiles)
        values.push_back(decimal_text(spectrum_periods(p).Tl, 1) + " (" + soil_name(p) + ")");
    row.reading = "No corresponde a la Tabla 4: Tl = " + spoken_list(values, "o");
    return row;
}

/// S against the row of the zone, the column of the profile, their cell, or the whole
/// table, as much of the two as the other parameters identify.
ParameterRow soil_row_check(double S, std::optional<int> zone, std::optional<SoilProfile> soil)
{
    ParameterRow row{"S", decimal_text(S, 2), true, ""};
    // With both known a single cell decides: zone 4 with S2 admits 1.05 and nothing else.
    if (zone && soil) {
        const double tabled = soil_factor(*zone, *soil);
        row.on_table = same(S, tabled);
        const std::string where = zone_text(*zone) + " con " + profile_text(*soil);
        row.reading = row.on_table ? "Zona " + std::to_string(*zone) + ", " + profile_text(*soil) + " (Tabla 3)"
                                   : "No corresponde a la Tabla 3: la " + where + " tiene S = " + decimal_text(tabled, 2);
        return row;
    }
    // With the zone alone, the row of that zone is searched. Its four values differ, so at most
    // one profile matches and the first hit can return. The values gathered on the way are used
    // only if none does.
    if (zone) {
        std::vector<std::string> values;
        for (SoilProfile p : soil_profiles) {
            if (same(S, soil_factor(*zone, p))) {
                row.reading = "Zona " + std::to_string(*zone) + ", " + profile_text(p) + " (Tabla 3)";
                return row;
            }
            values.push_back(decimal_text(soil_factor(*zone, p), 2) + " (" + soil_name(p) + ")");
        }
        row.on_table = false;
        row.reading = "No corresponde a la Tabla 3: en la " + zone_text(*zone) + ", S = " + spoken_list(values, "o");
        return row;
    }
    // With the profile alone, the search goes down its column, where several zones can share a
    // value, so all matches are collected before the verdict.
    if (soil) {
        std::vector<std::string> values, zones;
        for (int z : seismic_zones) {
            values.push_back(decimal_text(soil_factor(z, *soil), 2) + " (" + zone_text(z) + ")");
            if (same(S, soil_factor(z, *soil)))
                zones.push_back(std::to_string(z));
        }
        row.on_table = !zones.empty();
        // When all four zones match, naming them would tell nothing and they are left out: S0 has
        // 0.80 in each. S = 1.20 with S2 matches zone 2 alone, which is named.
        if (row.on_table)
            row.reading =
                "Perfil " + soil_name(*soil) + (zones.size() == 4 ? "" : ", zona " + spoken_list(zones, "o")) + " (Tabla 3)";
        else
            row.reading = "No corresponde a la Tabla 3: el " + profile_text(*soil) + " tiene S = " + spoken_list(values, "o");
        return row;
    }
    // With neither known, any value in the table will do. The list for the message is built in the
    // same pass, and repeats are dropped by their printed text, so 1.00, present in every row, is
    // listed once.
    std::vector<std::string> values;
    bool found = false;
    for (const auto& zone_values : soil_table)
        for (double v : zone_values) {
            found = found || same(S, v);
            const std::string text = decimal_text(v, 2);
            if (std::find(values.begin(), values.end(), text) == values.end())
                values.push_back(text);
        }
    row.on_table = found;
    row.reading =
        found ? "Tabla 3 (zona y perfil sin identificar)" : "No corresponde a la Tabla 3: S = " + spoken_list(values, "o");
    return row;
}

/// The irregularity a factor below 1 stands for, by its value; only the soft storey sets Ia here.
std::string height_irregularity_text(double Ia)
{
    // The factors are asked from the functions that set them, so a change there needs none here. A
    // value such as 0.90 matches neither and gets the general wording.
    if (same(Ia, height_irregularity_factor(Irregularity::Irregular)))
        return "piso blando";
    if (same(Ia, height_irregularity_factor(Irregularity::Extreme)))
        return "irregularidad extrema de rigidez";
    return "irregularidad en altura";
}

std::string plan_irregularity_text(double Ip)
{
    if (same(Ip, plan_irregularity_factor(Irregularity::Extreme)))
        return "irregularidad torsional extrema";
    if (same(Ip, plan_irregularity_factor(Irregularity::Irregular)))
        return "irregularidad torsional";
    return "irregularidad en planta";
}

// Compares the typed R with R0·Ia·Ip and explains the product. Each factor other than 1 adds a
// condition to the sentence and its table to the references, while Table 7, the source of R0, is
// cited in any case.
ParameterRow reduction_row_check(double R, const Regularity& g)
{
    std::vector<std::string> conditions, tables{"7"};
    if (!same(g.Ia, 1)) {
        conditions.push_back("con " + height_irregularity_text(g.Ia) + " (Ia = " + decimal_text(g.Ia, 2) + ")");
        tables.push_back("8");
    }
    if (!same(g.Ip, 1)) {
        conditions.push_back("con " + plan_irregularity_text(g.Ip) + " (Ip = " + decimal_text(g.Ip, 2) + ")");
        tables.push_back("9");
    }
    const std::string system =
        "pórticos de concreto armado " + (conditions.empty() ? std::string("regulares") : spoken_list(conditions, "y"));
    // A regular structure shows only R0; otherwise the whole product is written out, including a
    // factor that is 1.
    const std::string formula = conditions.empty() ? "R = R0 = " + decimal_text(g.R0, 0)
                                                   : "R = R0·Ia·Ip = " + decimal_text(g.R0, 0) + " × " + decimal_text(g.Ia, 2) +
                                                         " × " + decimal_text(g.Ip, 2) + " = " + decimal_text(g.R_required, 0);
    // Being on the table and being allowed are separate here: a smaller R divides the forces by
    // less, so it errs on the high side and is allowed without matching. With 6 required, 6
    // matches, 5 is off the table but allowed, and 7 is refused.
    ParameterRow row{"R", decimal_text(R, 0), same(R, g.R_required), ""};
    row.allowed = row.on_table || R < g.R_required;
    // The system's text starts with a plain "p", which is cut off and replaced by a capital where
    // it opens the sentence. A new text with another first letter would be spoiled by this.
    if (row.on_table)
        row.reading = "P" + system.substr(1) + ": " + formula + " (Tabla" + (tables.size() > 1 ? "s " : " ") +
                      spoken_list(tables, "y") + ")";
    else
        row.reading = "No corresponde a la Tabla 7: " + system + ", " + formula +
                      (row.allowed ? " (un R menor queda del lado seguro)" : " (un R mayor reduce las fuerzas)");
    return row;
}

// Uses zone_for and not zone_of, so a Z that is off Table 1 still gets a zone and the system still
// gets a verdict. That verdict sets both on_table and allowed, as a system has no middle case like
// a smaller R.
ParameterRow system_row_check(const SeismicInputs& s)
{
    const CategoryUsed used = category_used(s);
    const RestrictionCheck system = concrete_frame_system(used.category, zone_for(s.Z));
    ParameterRow row{"Sistema", "Pórticos de concreto armado", system.allowed, ""};
    row.allowed = system.allowed;
    row.reading = (system.allowed ? "Permitido (Tabla 6): " : "No corresponde a la Tabla 6: ") + system.rule +
                  " (categoría " + used.text + ")";
    return row;
}

}  // namespace

double zone_factor(int zone) { return zone_table[zone_row(zone)]; }

double soil_factor(int zone, SoilProfile soil) { return soil_table[zone_row(zone)][soil_column(soil)]; }

SpectrumPeriods spectrum_periods(SoilProfile soil) { return period_table[soil_column(soil)]; }

// There is no default case, which lets compilers warn when a category is added without a factor.
// The throw is reached by a value outside the enumeration.
double use_factor(UseCategory category)
{
    switch (category) {
    case UseCategory::A1:
    case UseCategory::A2: return use_A;
    case UseCategory::B: return use_B;
    case UseCategory::C: return use_C;
    }
    throw std::invalid_argument("use_factor: unknown category");
}

// Repeats the condition of the A1 branch in concrete_frame_system, whose text asks for isolation;
// the two must change together.
bool needs_base_isolation(UseCategory category, int zone) { return category == UseCategory::A1 && zone >= 3; }

// Takes the verdict from the function that also writes the explanation, so the two cannot
// disagree.
bool concrete_frame_allowed(UseCategory category, int zone) { return concrete_frame_system(category, zone).allowed; }

std::string soil_name(SoilProfile soil) { return "S" + std::to_string(soil_column(soil)); }

std::string soil_description(SoilProfile soil)
{
    switch (soil) {
    case SoilProfile::S0: return "roca dura";
    case SoilProfile::S1: return "roca o suelos muy rígidos";
    case SoilProfile::S2: return "suelos intermedios";
    case SoilProfile::S3: return "suelos blandos";
    }
    throw std::invalid_argument("soil_description: unknown profile");
}

std::string category_name(UseCategory category)
{
    switch (category) {
    case UseCategory::A1: return "A1";
    case UseCategory::A2: return "A2";
    case UseCategory::B: return "B";
    case UseCategory::C: return "C";
    }
    throw std::invalid_argument("category_name: unknown category");
}

std::string category_description(UseCategory category)
{
    switch (category) {
    case UseCategory::A1: return "Edificación esencial: establecimiento de salud";
    case UseCategory::A2: return "Edificación esencial";
    case UseCategory::B: return "Edificación importante";
    case UseCategory::C: return "Edificación común";
    }
    throw std::invalid_argument("category_description: unknown category");
}

// Accepts only a tabled value, apart from rounding: 0.30 gives no zone here, while zone_for places
// it in zone 3.
std::optional<int> zone_of(double Z)
{
    for (int z : seismic_zones)
        if (same(Z, zone_factor(z)))
            return z;
    return std::nullopt;
}

// Both periods must point to the same profile. Tp = 0.6 with Tl = 2.5 mixes S2 and S1 and gives
// none, so S is then judged by the zone alone and not by a doubtful cell.
std::optional<SoilProfile> soil_of(double Tp, double Tl)
{
    const auto p = soil_of_Tp(Tp);
    if (p && same(Tl, spectrum_periods(*p).Tl))
        return p;
    return std::nullopt;
}

std::vector<ParameterRow> check_parameters(const SeismicInputs& s, const Regularity& regularity)
{
    // Identified once and shared, so the rows of Z, U and S speak of the same zone.
    const std::optional<int> zone = zone_of(s.Z);
    return {zone_row_check(s.Z, zone),
            use_row_check(s.U, zone),
            soil_row_check(s.S, zone, soil_of(s.Tp, s.Tl)),
            tp_row_check(s.Tp),
            tl_row_check(s.Tp, s.Tl),
            reduction_row_check(s.R, regularity),
            system_row_check(s)};
}

}  // namespace analysis
