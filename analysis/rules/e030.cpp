/*
 * Computes seismic demand with the E.030 formulas: the amplification for a period, the coefficient
 * ZUCS/R, and the spectrum as a single acceleration or as a list of coefficients. Both spectrum
 * forms go through amplification_factor and seismic_coefficient, so they agree for the same
 * inputs. get_static_loads stands apart: it takes a ready coefficient and spreads the base shear
 * over the heights.
 */
#include "analysis/rules/e030.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <string>

#include "analysis/rules/e030_tables.h"
#include "analysis/common/errors.h"
#include "analysis/common/units.h"

namespace analysis {

// The comparison is "at least category B", so categories A and B both take the essential fraction,
// on floors only. With U = 1.3 a floor takes essential_live_fraction and the roof
// usual_live_fraction.
double live_load_fraction(double U, bool roof)
{
    return U >= use_factor(UseCategory::B) && !roof ? essential_live_fraction : usual_live_fraction;
}

double inelastic_factor(double R, bool regular)
{
    return (regular ? regular_inelastic_ratio : irregular_inelastic_ratio) * R;
}

double minimum_shear_ratio(bool irregular)
{
    return irregular ? irregular_minimum_shear_ratio : regular_minimum_shear_ratio;
}

double amplification_factor(double T, double Tp, double Tl)
{
    // The intervals are half open but the curve has no jump: at T = Tp the ratio Tp/T is 1, and at
    // T = Tl both falling branches give Tp/Tl. With Tp = 0.6 and Tl = 2.0, T = 1.2 gives half the
    // plateau and T = 4 gives 1.2/16 = 0.075 of it.
    if (0 <= T && T < Tp)
        return amplification_plateau;
    if (Tp <= T && T < Tl)
        return amplification_plateau * (Tp / T);
    if (T >= Tl)
        return amplification_plateau * (Tp * Tl / (T * T));
    // With ordinary Tp and Tl, a negative or NaN period meets none of the conditions and ends
    // here.
    return 0.0;
}

double seismic_coefficient(double C, double Z, double U, double S, double R) { return C * Z * U * S / R; }

double design_acceleration(double T, const SeismicInputs& s)
{
    return seismic_coefficient(amplification_factor(T, s.Tp, s.Tl), s.Z, s.U, s.S, s.R) * units::g;
}

std::vector<double> espectro_E030(const std::vector<double>& T, double Z, double U, double S, double Tp, double Tl,
                                  double R)
{
    std::vector<double> C(T.size(), 0.0);
    for (std::size_t i = 0; i < T.size(); ++i) {
        // Negated so that a NaN period is reported too. The loop goes on after the message, and
        // the result keeps one entry per period.
        if (!(T[i] >= 0))
            std::cout << "El periodo no puede ser negativo!" << std::endl;
        C[i] = seismic_coefficient(amplification_factor(T[i], Tp, Tl), Z, U, S, R);
    }
    return C;
}

StaticLoads get_static_loads(double coef, const std::vector<double>& p, const std::vector<double>& h, double T)
{
    const std::size_t n = h.size();
    if (p.size() != n)
        throw std::invalid_argument("get_static_loads: one weight per height is needed");
    double weight = 0.0;
    for (double pi : p)
        weight += pi;
    const double V = coef * weight;

    StaticLoads out;
    // The exponent k is 1 for short periods, then grows linearly with T up to its cap. Zero,
    // negative and NaN periods all reach the last branch and throw.
    if (0 < T && T <= height_exponent_period) {
        out.k = 1.0;
    } else if (T > height_exponent_period) {
        out.k = std::min(height_exponent_intercept + height_exponent_slope * T, height_exponent_cap);
    } else {
        std::cout << "El periodo es negativo!" << std::endl;
        throw AnalysisError(
            "No se pudieron calcular las fuerzas sísmicas: el periodo fundamental no es positivo (T = " +
            std::to_string(T) + " s).");
    }

    // Dividing by this sum makes the shares alpha add up to 1 and the forces add up to V. Two
    // equal weights at heights 3 and 6 with k = 1 get 1/3 and 2/3 of V.
    double div = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        div += p[i] * std::pow(h[i], out.k);
    out.F.resize(n);
    out.alpha.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.alpha[i] = p[i] * std::pow(h[i], out.k) / div;
        out.F[i] = p[i] * std::pow(h[i], out.k) / div * V;
    }
    return out;
}

}  // namespace analysis
