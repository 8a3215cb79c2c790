/*
 * Decides whether a use category in a seismic zone admits reinforced concrete frames, and whether
 * it admits the irregularities found in the building. Both answers come as a RestrictionCheck, a
 * verdict with the Spanish sentence that states the rule, so a refusal is reported and not thrown.
 * zone_for supplies a zone for a typed Z, even one that is not in the table.
 */
#include "analysis/rules/e030_restrictions.h"

#include "analysis/rules/e030_tables.h"
#include "analysis/common/number_text.h"

namespace analysis {
namespace {

/// The largest building of category C in zone 2 that may have an extreme irregularity (Table 10).
constexpr int small_building_storeys = 2;
// In metres. It is an alternative to the storey limit, not a further condition.
constexpr double small_building_height = 8.0;

std::string where(UseCategory category, int zone)
{
    return "la categoría " + category_name(category) + " en la zona " + std::to_string(zone);
}

}  // namespace

// Takes the lowest zone whose factor covers Z, so a value between two zones counts as the more
// severe: 0.30 lies above 0.25 and gives zone 3. The tolerance keeps a rounding error from moving
// a tabled value up one zone. Whatever exceeds the factor of zone 3 is zone 4.
int zone_for(double Z)
{
    for (int zone = 1; zone <= 3; ++zone)
        if (Z <= zone_factor(zone) * (1 + 1e-9))
            return zone;
    return 4;
}

RestrictionCheck concrete_frame_system(UseCategory category, int zone)
{
    const std::string braced = "sistema dual, muros de concreto armado, albañilería armada o confinada o acero "
                               "arriostrado, no pórticos de concreto armado";
    // Frames are refused for A1 in every zone, with a different reason from zone 3 on, and for A2
    // from zone 2 on. B and C admit them everywhere; C leaves the switch for the general sentence
    // below.
    switch (category) {
    case UseCategory::A1:
        if (zone >= 3)
            return {false, where(category, zone) +
                               " pide aislamiento sísmico, que este modelo de base fija no representa"};
        return {false, where(category, zone) + " admite solo " + braced};
    case UseCategory::A2:
        if (zone >= 2)
            return {false, where(category, zone) + " admite solo " + braced};
        return {true, where(category, zone) + " admite cualquier sistema estructural"};
    case UseCategory::B:
        return {true, where(category, zone) + " admite pórticos de concreto armado"};
    case UseCategory::C: break;
    }
    return {true, where(category, zone) + " admite cualquier sistema estructural"};
}

RestrictionCheck irregularity_restriction(UseCategory category, int zone, const IrregularitiesFound& found,
                                          int storeys, double height)
{
    const bool essential = category == UseCategory::A1 || category == UseCategory::A2;
    const std::string who = where(category, zone);
    const std::string has = found.names.empty() ? "la estructura es regular" : "la estructura tiene " + spoken_list(found.names);
    // Puts the category and zone before the rule and the findings after it, so an allowed and a
    // refused case read alike.
    auto verdict = [&](bool allowed, const std::string& rule) {
        return RestrictionCheck{allowed, who + " " + rule + "; " + has};
    };
    // Essential buildings may have no irregularity at all from zone 2 on; in zone 1 only the
    // extreme ones are refused.
    if (essential)
        return zone >= 2 ? verdict(!found.any, "no admite irregularidades")
                         : verdict(!found.extreme, "no admite irregularidades extremas");
    if (zone == 1)
        return verdict(true, "no tiene restricciones de irregularidad");
    if (category == UseCategory::C && zone == 2) {
        // Either limit is enough: three storeys with 7.5 m in total pass by height, and two
        // storeys with 9 m pass by count. The tolerance accepts a height that adds up to a
        // rounding error above 8 m.
        const bool small = storeys <= small_building_storeys || height <= small_building_height * (1 + 1e-9);
        return verdict(!found.extreme || small,
                       "no admite irregularidades extremas, salvo en edificios de hasta " +
                           std::to_string(small_building_storeys) + " pisos u " +
                           trimmed_decimal_text(small_building_height, 2) + " m de altura total (este tiene " +
                           std::to_string(storeys) + (storeys == 1 ? " piso y " : " pisos y ") +
                           trimmed_decimal_text(height, 2) + " m)");
    }
    // What is left is category B in zones 2 to 4 and category C in zones 3 and 4.
    return verdict(!found.extreme, "no admite irregularidades extremas");
}

}  // namespace analysis
