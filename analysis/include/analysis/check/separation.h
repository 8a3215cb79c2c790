#pragma once
// The separation of a building from its neighbours (E.030 33) along one
// direction: the least gap s = 0.006 h (at least 0.03 m), h the height from
// the ground, and the setback from the property line, the larger of 2/3 of
// the largest inelastic displacement and s/2. Units: m.

namespace analysis {

struct Separation {
    double height = 0;                ///< h, the building's height
    double s = 0;                     ///< the least gap to a neighbouring building
    double largest_displacement = 0;  ///< inelastic, of the design method
    double setback = 0;               ///< from the property line
};

Separation separation(double building_height, double largest_inelastic_displacement);

}  // namespace analysis
