/*
 * Estimates each storey's stiffness as shear over relative displacement, then compares it with the
 * storey above and with the mean of the three above. Both inputs run from the lowest storey
 * upwards, one entry per storey. Each storey gets its own verdict, merged into the overall one
 * through worse.
 */
#include "analysis/check/soft_storey.h"

#include "analysis/rules/e030.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace analysis {

SoftStoreyCheck check_soft_storey(const std::vector<double>& V, const std::vector<double>& u)
{
    if (V.size() != u.size())
        throw std::invalid_argument("check_soft_storey: one storey shear per displacement is needed");
    const std::size_t n = V.size();
    SoftStoreyCheck out;
    std::vector<bool> usable(n, false);
    double below = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double drift = u[i] - below;
        below = u[i];
        const double K = drift > 0 ? V[i] / drift : 0.0;
        // A drift that is zero, negative or NaN, or a shear that is not positive, gives no usable
        // stiffness. The value is stored all the same, so that indices keep matching storeys.
        usable[i] = drift > 0 && std::isfinite(K) && K > 0;
        out.stiffness.push_back(K);
    }
    out.ratio_to_storey_above.resize(n);
    out.ratio_to_mean_of_3_above.resize(n);
    out.storey.resize(n);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double K = out.stiffness[i];
        const double above = out.stiffness[i + 1];
        // Without two usable stiffnesses the storey keeps its default ratios and verdict.
        if (!usable[i] || !usable[i + 1])
            continue;
        out.ratio_to_storey_above[i] = K / above;
        bool irregular = K < soft_storey_ratio_above * above;
        bool extreme = K < soft_storey_extreme_ratio_above * above;
        // With n = 5 only storeys 0 and 1 have three above them; storeys 2 and 3 are judged on the
        // next storey alone.
        if (i + 3 < n && usable[i + 2] && usable[i + 3]) {
            const double mean = (out.stiffness[i + 1] + out.stiffness[i + 2] + out.stiffness[i + 3]) / 3;
            out.ratio_to_mean_of_3_above[i] = K / mean;
            irregular = irregular || K < soft_storey_ratio_mean_of_3 * mean;
            extreme = extreme || K < soft_storey_extreme_ratio_mean_of_3 * mean;
        }
        const Irregularity verdict = extreme     ? Irregularity::Extreme
                                     : irregular ? Irregularity::Irregular
                                                 : Irregularity::None;
        out.storey[i] = verdict;
        out.verdict = worse(out.verdict, verdict);
    }
    return out;
}

}  // namespace analysis
