#pragma once
// The design spectrum of E.030, Sa(T) = Z U C(T) S / R g, as a chart with
// the periods of the computed modes marked on it.

#include "analysis/static_analysis.h"
#include "plot/line_chart.h"

namespace report {

/// The curve from T = 0 to past Tl and the largest period, a dot at every
/// mode's (T, Sa), the mode of the direction labelled, Tp and Tl as guides.
plot::LineChart spectrum_chart(const analysis::SeismicInputs& s, const std::vector<double>& periods, int used_mode);

inline plot::LineChart spectrum_chart(const analysis::StaticAnalysisResult& r)
{
    return spectrum_chart(r.seismic, r.modes.periods, r.used.mode);
}

}  // namespace report
