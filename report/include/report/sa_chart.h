#pragma once
// The design spectrum of E.030, Sa(T) = Z U C(T) S / R g, as a chart with
// the periods of the computed modes marked on it.

#include "analysis/seismic_check.h"
#include "plot/line_chart.h"

namespace report {

/// The curve from T = 0 to past Tl and the largest period, a dot at every
/// mode's (T, Sa), the mode of the direction labelled, Tp and Tl as guides.
plot::LineChart spectrum_chart(const analysis::SeismicInputs& s, const std::vector<double>& periods, int used_mode);

/// The chart of a seismic check, the chosen direction's mode labelled.
inline plot::LineChart spectrum_chart(const analysis::SeismicCheck& r)
{
    return spectrum_chart(r.seismic, r.modal.modes.periods, r.chosen().static_method.used.mode);
}

}  // namespace report
