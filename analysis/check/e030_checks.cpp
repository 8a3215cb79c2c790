/*
 * Judges storey drifts against a limit and words, in Spanish, whether the static method may be
 * used. e030_checks passes the static and the spectral drifts through the same comparison and
 * copies each outcome into its own set of fields. The applicability decision stands apart: it
 * needs only the zone factor, the height and the names of the irregularities found.
 */
#include "analysis/check/e030_checks.h"

#include "analysis/common/number_text.h"

#include <algorithm>
#include <cmath>

namespace analysis {

DriftCheck check_drifts(const std::vector<double>& drifts_permille, double limit_permille)
{
    DriftCheck out;
    for (double d : drifts_permille) {
        // The sign is ignored and the limit itself passes: with a limit of 7, -7 is accepted and
        // 7.1 is not. A NaN drift fails its storey but leaves the maximum unchanged.
        const bool ok = std::abs(d) <= limit_permille;
        out.max_permille = std::max(out.max_permille, std::abs(d));
        out.storey_ok.push_back(ok);
        out.ok = out.ok && ok;
    }
    return out;
}

StaticMethodApplicability static_method_applicability(double Z, double building_height,
                                                      const std::vector<std::string>& irregularities)
{
    const std::string height = trimmed_decimal_text(building_height, 2);
    const std::string limit = trimmed_decimal_text(static_method_height_limit, 2) + " m";
    // This test comes first because in zone 1 neither the height nor the irregularities matter.
    if (Z <= zone_1_factor)
        return {true, "Zona 1 (Z ≤ " + decimal_text(zone_1_factor, 2) +
                          "): el método estático se aplica a cualquier estructura, regular o irregular."};
    // A height equal to the limit still counts as within it, which agrees with the ≤ in the
    // accepting text.
    const bool too_high = building_height > static_method_height_limit;
    // Irregularities are handled before height alone, so a structure that is both irregular and
    // too high gets one reason naming both.
    if (!irregularities.empty()) {
        std::string reason = "La estructura tiene " + spoken_list(irregularities) +
                             ", y fuera de la zona 1 el método estático se aplica solo a estructuras regulares";
        if (too_high)
            reason += " de hasta " + limit + " de altura (esta tiene " + height + " m)";
        return {false, reason + ": corresponde el análisis modal espectral."};
    }
    if (too_high)
        return {false, "La altura de " + height + " m supera los " + limit +
                           " hasta los que el método estático se aplica a una estructura regular fuera de la zona 1: "
                           "corresponde el análisis modal espectral."};
    return {true, "Estructura regular de " + height + " m de altura (≤ " + limit +
                      "): el método estático se aplica. De las irregularidades se verificaron la torsional, la de "
                      "rigidez (piso blando) y la de masa; las demás de las Tablas 8 y 9 no se presentan en este "
                      "modelo o deben revisarse aparte."};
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
    return out;
}

}  // namespace analysis
