/*
 * Measures how unevenly the two opposite edges of each floor drift, as a sign of torsion. Edge
 * displacements come from the master's translation and rotation; differences between consecutive
 * floors give the drifts, and the larger edge over the mean gives the ratio. Storeys that drift
 * too little are reported but do not affect the verdict. The checks for the two eccentricity signs
 * are then reduced to one summary.
 */
#include "analysis/check/torsional_irregularity.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "analysis/rules/e030.h"

namespace analysis {

double edge_displacement(Direction direction, double u, double rz, double edge, double master)
{
    // A rigid floor turning rz about its master moves a point at distance d
    // across X by -rz d along X, and a point at distance d across Y by +rz d along Y.
    return direction == Direction::Y ? u + rz * (edge - master) : u - rz * (edge - master);
}

std::vector<std::array<double, 2>> edge_drifts(Direction direction, const std::vector<double>& u,
                                               const std::vector<double>& rz, const std::vector<double>& master,
                                               double far_edge)
{
    if (rz.size() != u.size() || master.size() != u.size())
        throw std::invalid_argument("edge_drifts: one rotation and one master position per displacement are needed");
    std::vector<std::array<double, 2>> out;
    // The lowest storey is measured from a base that does not move.
    std::array<double, 2> below{0.0, 0.0};
    for (std::size_t j = 0; j < u.size(); ++j) {
        const std::array<double, 2> here{edge_displacement(direction, u[j], rz[j], 0.0, master[j]),
                                         edge_displacement(direction, u[j], rz[j], far_edge, master[j])};
        out.push_back({here[0] - below[0], here[1] - below[1]});
        below = here;
    }
    return out;
}

TorsionalIrregularityCheck check_torsional_irregularity(const std::vector<std::array<double, 2>>& drifts,
                                                        const std::vector<double>& storey_heights,
                                                        double inelastic_factor)
{
    if (storey_heights.size() != drifts.size())
        throw std::invalid_argument("check_torsional_irregularity: one height per storey is needed");
    TorsionalIrregularityCheck out;
    for (std::size_t i = 0; i < drifts.size(); ++i) {
        if (!(storey_heights[i] > 0))
            throw std::invalid_argument("check_torsional_irregularity: storey heights must be positive");
        // Magnitudes are compared, so the ratio lies between 1 and 2: drifts of 3 and 1 have a
        // mean of 2 and a ratio of 1.5.
        const double near = std::abs(drifts[i][0]);
        const double far = std::abs(drifts[i][1]);
        const double largest = std::max(near, far);
        const double mean = (near + far) / 2;
        // A storey without drift at either edge gets a neutral ratio instead of 0/0.
        const double ratio = mean > 0 ? largest / mean : 1.0;
        // The threshold applies to the larger edge's inelastic drift, in thousandths of the storey
        // height.
        const bool counted = largest * inelastic_factor / storey_heights[i] * 1000 > torsion_counting_drift_permille;
        out.ratio.push_back(ratio);
        out.counted.push_back(counted);
        if (!counted)
            continue;
        // The strict comparison keeps the lowest storey on a tie. Storeys are numbered from 1.
        if (!out.worst_ratio || ratio > *out.worst_ratio) {
            out.worst_ratio = ratio;
            out.worst_storey = static_cast<int>(i) + 1;
        }
        if (ratio > torsion_extreme_ratio)
            out.verdict = Irregularity::Extreme;
        else if (ratio > torsion_irregular_ratio)
            out.verdict = worse(out.verdict, Irregularity::Irregular);
    }
    return out;
}

// The ratio, sign and storey come from the same check. Plus is kept on a tie, and also when
// neither sign has a counted storey, in which case worst_ratio stays empty.
TorsionOverSigns worst_of_signs(const TorsionalIrregularityCheck& plus, const TorsionalIrregularityCheck& minus)
{
    TorsionOverSigns out;
    out.verdict = worse(plus.verdict, minus.verdict);
    const bool minus_worse = minus.worst_ratio && (!plus.worst_ratio || *minus.worst_ratio > *plus.worst_ratio);
    const TorsionalIrregularityCheck& worst = minus_worse ? minus : plus;
    out.worst_ratio = worst.worst_ratio;
    out.worst_sign = minus_worse ? -1 : 1;
    out.worst_storey = worst.worst_storey;
    return out;
}

}  // namespace analysis
