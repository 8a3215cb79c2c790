#include "analysis/e030_checks.h"

#include "analysis/torsional_irregularity.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace analysis {

namespace {

/// Metres with at most two decimals and a point whatever the process locale: "27", "11.2".
std::string metres(double x)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(2) << x;
    std::string text = out.str();
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

}  // namespace

DriftCheck check_drifts(const std::vector<double>& drifts_permille, double limit_permille)
{
    DriftCheck out;
    for (double d : drifts_permille) {
        const bool ok = std::abs(d) <= limit_permille;
        out.max_permille = std::max(out.max_permille, std::abs(d));
        out.storey_ok.push_back(ok);
        out.ok = out.ok && ok;
    }
    return out;
}

TorsionCheck check_torsion(const std::vector<double>& u, const std::vector<double>& rz, double half_plan,
                           const std::vector<double>& storey_heights, double drift_factor)
{
    // The edge lines at 0 and at the full plan across the load, every master half way between them.
    const TorsionalIrregularityCheck c = check_torsional_irregularity(
        edge_drifts(Direction::X, u, rz, std::vector<double>(u.size(), half_plan), 2 * half_plan), storey_heights,
        drift_factor);
    return {c.ratio, c.counted, c.verdict};
}

StaticMethodApplicability static_method_applicability(double Z, double building_height, TorsionalIrregularity torsion,
                                                      Irregularity soft_storey)
{
    const std::string height = metres(building_height);
    if (Z <= zone_1_factor)
        return {true, "Zona 1 (Z ≤ 0.10): el método estático se aplica a cualquier estructura, regular o irregular."};
    std::vector<std::string> found;
    if (torsion != TorsionalIrregularity::None)
        found.push_back(std::string("irregularidad torsional") + (torsion == Irregularity::Extreme ? " extrema" : ""));
    if (soft_storey != Irregularity::None)
        found.push_back(std::string("piso blando") + (soft_storey == Irregularity::Extreme ? " extremo" : ""));
    if (!found.empty()) {
        std::string reason = "La estructura tiene " + found.front();
        if (found.size() > 1)
            reason += " y " + found.back();
        reason += ", y fuera de la zona 1 el método estático se aplica solo a estructuras regulares";
        if (building_height > static_method_height_limit)
            reason += " de hasta 30 m de altura (esta tiene " + height + " m)";
        return {false, reason + ": use el análisis modal espectral."};
    }
    if (building_height > static_method_height_limit)
        return {false, "La altura de " + height +
                           " m supera los 30 m hasta los que el método estático se aplica a una estructura regular "
                           "fuera de la zona 1: use el análisis modal espectral."};
    return {true, "Estructura regular de " + height +
                      " m de altura (≤ 30 m): el método estático se aplica. De las irregularidades se "
                      "verificaron la torsional y la de rigidez (piso blando); las demás de las Tablas 8 y 9 "
                      "no se presentan en este modelo o deben revisarse aparte."};
}

E030Checks e030_checks(const E030CheckInputs& in)
{
    E030Checks out;
    const DriftCheck drift = check_drifts(in.static_drifts_permille);
    out.max_drift_permille = drift.max_permille;
    out.storey_drift_ok = drift.storey_ok;
    out.drift_ok = drift.ok;
    const DriftCheck spectral = check_drifts(in.spectral_drifts_permille);
    out.spectral_max_drift_permille = spectral.max_permille;
    out.spectral_storey_drift_ok = spectral.storey_ok;
    out.spectral_drift_ok = spectral.ok;
    const TorsionCheck torsion = check_torsion(in.u, in.rz, in.half_plan, in.storey_heights, in.drift_factor);
    out.torsion_ratio = torsion.ratio;
    out.torsion_counted = torsion.counted;
    out.torsional_irregularity = torsion.irregularity;
    const StaticMethodApplicability method =
        static_method_applicability(in.Z, in.building_height, torsion.irregularity);
    out.static_method_applicable = method.applicable;
    out.static_method_reason = method.reason;
    return out;
}

bool passes(const E030Checks& c)
{
    return c.drift_ok && c.spectral_drift_ok && c.torsional_irregularity == TorsionalIrregularity::None &&
           c.static_method_applicable;
}

}  // namespace analysis
