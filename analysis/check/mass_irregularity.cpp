/*
 * Flags each level below the roof whose weight exceeds a neighbour's by more than the permitted
 * ratio, and lets one flagged level decide the overall verdict.
 */
#include "analysis/check/mass_irregularity.h"

#include "analysis/rules/e030.h"

namespace analysis {

MassIrregularityCheck check_mass_irregularity(const std::vector<double>& P)
{
    const std::size_t levels = P.size();
    MassIrregularityCheck out;
    out.ratio_to_level_below.resize(levels);
    out.ratio_to_level_above.resize(levels);
    out.level.resize(levels);
    // The roof (the last level) takes no part: only levels 1 .. nz-1 are compared, among themselves.
    for (std::size_t i = 0; i + 1 < levels; ++i) {
        bool irregular = false;
        if (i > 0) {
            out.ratio_to_level_below[i] = P[i] / P[i - 1];
            irregular = irregular || P[i] > mass_irregularity_ratio * P[i - 1];
        }
        // Stops the roof from serving as the upper neighbour: with four levels, index 2 is
        // compared only with index 1.
        if (i + 2 < levels) {
            out.ratio_to_level_above[i] = P[i] / P[i + 1];
            irregular = irregular || P[i] > mass_irregularity_ratio * P[i + 1];
        }
        // The comparisons above are strict, so a weight exactly at the ratio is not irregular.
        out.level[i] = irregular ? Irregularity::Irregular : Irregularity::None;
        if (irregular)
            out.verdict = Irregularity::Irregular;
    }
    return out;
}

}  // namespace analysis
