#include "report/sa_chart.h"

#include "report/number_format.h"
#include "report/report_content.h"

#include "analysis/rules/e030.h"

#include <algorithm>
#include <utility>

namespace report {

plot::LineChart spectrum_chart(const analysis::SeismicInputs& s, const std::vector<double>& periods,
                               const std::vector<UsedMode>& used_modes)
{
    const double longest = periods.empty() ? 0.0 : *std::max_element(periods.begin(), periods.end());
    const double x_max = std::max({1.5 * s.Tl, 1.25 * longest, 1.0});

    // Samples of the curve, with its corners at Tp and Tl exactly.
    constexpr int samples = 400;
    std::vector<double> T;
    for (int i = 0; i <= samples; ++i)
        T.push_back(x_max * i / samples);
    for (double corner : {s.Tp, s.Tl})
        if (corner > 0 && corner < x_max)
            T.push_back(corner);
    std::sort(T.begin(), T.end());

    plot::LineChart chart;
    chart.title = "Espectro de diseño E.030";
    chart.x_title = "T (s)";
    chart.y_title = "Sa (m/s²)";
    chart.x_max = x_max;
    plot::ChartCurve curve;
    double y_max = 0;
    for (std::size_t i = 0; i < T.size(); ++i) {
        const double sa = analysis::design_acceleration(T[i], s);
        curve.points.emplace_back(T[i], sa);
        y_max = std::max(y_max, sa);
    }
    chart.curves.push_back(curve);
    chart.y_max = y_max > 0 ? 1.2 * y_max : 1.0;

    for (std::size_t n = 0; n < periods.size(); ++n) {
        QStringList directions;
        for (const UsedMode& u : used_modes)
            if (u.mode == static_cast<int>(n))
                directions << u.direction;
        plot::ChartMarker m;
        m.x = periods[n];
        m.y = analysis::design_acceleration(periods[n], s);
        m.emphasised = !directions.isEmpty();
        if (m.emphasised)
            m.label = QString("Modo %1 (%2): T = %3 s, Sa = %4 m/s²")
                          .arg(n + 1)
                          .arg(directions.join(", "), fixed(m.x, 3), fixed(m.y, 3));
        chart.markers.push_back(m);
    }
    // The emphasised markers last, so that they are drawn on top; the modes of
    // two directions often lie side by side, so one label names them all.
    const auto first = std::stable_partition(chart.markers.begin(), chart.markers.end(),
                                             [](const plot::ChartMarker& m) { return !m.emphasised; });
    QStringList labels;
    for (auto m = first; m != chart.markers.end(); ++m)
        labels << std::exchange(m->label, QString());
    if (first != chart.markers.end())
        chart.markers.back().label = labels.join("; ");
    chart.guides = {{s.Tp, "T", "P"}, {s.Tl, "T", "L"}};
    return chart;
}

namespace {

std::vector<UsedMode> used_modes(const analysis::SeismicCheck& r)
{
    std::vector<UsedMode> used;
    for (const analysis::DirectionCheck& d : r.directions)
        used.push_back({d.static_method.used.mode, direction_name(d.static_method.seismic.direction)});
    return used;
}

/// "X", "X e Y" (as the rest of the report joins the two directions).
QString listed(QStringList names)
{
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(", ") + (last == "Y" ? " e " : " y ") + last;
}

}  // namespace

plot::LineChart spectrum_chart(const analysis::SeismicCheck& r)
{
    return spectrum_chart(r.seismic, r.modal.modes.periods, used_modes(r));
}

QString spectrum_caption(const std::vector<UsedMode>& used)
{
    const QString caption = QStringLiteral("Espectro de diseño Sa(T) con los periodos de los modos");
    QStringList directions;
    std::vector<int> modes;
    for (const UsedMode& u : used) {
        directions << u.direction;
        if (std::find(modes.begin(), modes.end(), u.mode) == modes.end())
            modes.push_back(u.mode);
    }
    if (modes.empty())
        return caption;
    const QString of = directions.size() == 1 ? " de la dirección " : " de las direcciones ";
    const QString key = modes.size() == 1 ? "punto rojo: el modo" : "puntos rojos: los modos";
    return caption + " (" + key + of + listed(directions) + ")";
}

QString spectrum_caption(const analysis::SeismicCheck& r) { return spectrum_caption(used_modes(r)); }

}  // namespace report
