#pragma once
// The design spectrum of E.030, Sa(T) = Z U C(T) S / R g, as a chart with
// the periods of the computed modes marked on it.

#include "analysis/check/seismic_check.h"
#include "plot/line_chart.h"

namespace report {

/// The curve from T = 0 to past Tl and the largest period, a dot at every
/// mode's (T, Sa), the mode of each direction labelled, Tp and Tl as guides.
/// used_modes: the mode (0-based) of each direction checked, with its name.
struct UsedMode {
    int mode = 0;
    QString direction;
};
plot::LineChart spectrum_chart(const analysis::SeismicInputs& s, const std::vector<double>& periods,
                               const std::vector<UsedMode>& used_modes);

/// The chart of a seismic check, the mode of each direction checked labelled.
plot::LineChart spectrum_chart(const analysis::SeismicCheck& r);

/// The chart's caption with the key to its red points, one per mode used:
/// "... (puntos rojos: los modos de las direcciones X e Y)", or one point
/// when both directions take the same mode or one direction is checked.
QString spectrum_caption(const std::vector<UsedMode>& used_modes);
QString spectrum_caption(const analysis::SeismicCheck& r);

}  // namespace report
