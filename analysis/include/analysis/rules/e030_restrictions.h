#pragma once
// What E.030 allows a building of a use category in a seismic zone: the
// structural systems of Table 6 (for this program's system, a fixed-base
// reinforced-concrete moment frame) and the irregularities of Table 10.

#include <string>
#include <vector>

#include "analysis/inputs/model_inputs.h"

namespace analysis {

/// The zone whose rules a zone factor Z takes: its own on Table 1, else the
/// least severe zone whose factor is at least Z (Z <= 0.10 is zone 1).
int zone_for(double Z);

/// A restriction's verdict and the rule it read: a Spanish clause without the
/// table's name, e.g. "la categoría B en la zona 4 no admite irregularidades extremas; la estructura es regular".
struct RestrictionCheck {
    bool allowed = true;
    std::string rule;
};

/// Table 6: whether a fixed-base reinforced-concrete moment frame may be the
/// system of a category-`category` building in `zone`: never for A1 (zones 4
/// and 3 ask for isolation, zones 2 and 1 for a dual system, walls, masonry or
/// braced steel), for A2 only in zone 1, for B and C anywhere.
RestrictionCheck concrete_frame_system(UseCategory category, int zone);

/// The irregularities a structure has, for Table 10.
struct IrregularitiesFound {
    bool any = false;
    bool extreme = false;
    std::vector<std::string> names;  ///< Spanish, e.g. "piso blando extremo en X"
};

/// Table 10: A1 and A2 admit no irregularity in zones 4 to 2 and no extreme
/// one in zone 1; B no extreme one in zones 4 to 2, anything in zone 1; C no
/// extreme one in zones 4 and 3, nor in zone 2 but in buildings of up to 2
/// storeys or 8 m of total height, anything in zone 1.
RestrictionCheck irregularity_restriction(UseCategory category, int zone, const IrregularitiesFound& found,
                                          int storeys, double height);

}  // namespace analysis
