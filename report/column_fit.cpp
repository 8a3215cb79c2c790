#include "report/column_fit.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace report {

std::vector<double> fit_columns(const std::vector<double>& natural, const std::vector<double>& least, double page)
{
    std::vector<double> w = natural;
    const auto total = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    if (total(w) <= page)
        return w;
    const std::size_t n = w.size();
    std::vector<bool> kept(n, false);
    // The narrow columns keep their widths: those within an equal share of what is left.
    for (bool changed = true; changed;) {
        changed = false;
        double rest = page;
        int open = 0;
        for (std::size_t i = 0; i < n; ++i)
            kept[i] ? rest -= w[i] : ++open;
        for (std::size_t i = 0; i < n; ++i)
            if (!kept[i] && natural[i] <= rest / open)
                kept[i] = changed = true;
    }
    // The wide ones share the rest in proportion, none below its longest word.
    for (bool changed = true; changed;) {
        changed = false;
        double rest = page, open = 0;
        for (std::size_t i = 0; i < n; ++i)
            kept[i] ? rest -= w[i] : open += natural[i];
        if (open == 0)
            break;
        for (std::size_t i = 0; i < n; ++i)
            if (!kept[i] && natural[i] * rest / open < least[i]) {
                w[i] = least[i];
                kept[i] = changed = true;
            }
        if (!changed)
            for (std::size_t i = 0; i < n; ++i)
                if (!kept[i])
                    w[i] = std::max(0.0, natural[i] * rest / open);
    }
    // Longest words that do not fit side by side: all of it smaller, as a last resort.
    const double fitted = total(w);
    if (fitted > page)
        for (double& x : w)
            x *= page / fitted;
    return w;
}

}  // namespace report
