#pragma once
// The two rules of the seismic standard E.030 that the static method needs:
// the spectral coefficient of a period and the distribution of the base shear
// over the height.

#include <vector>

namespace analysis {

/// The least C / R the static forces may take (E.030 28.2.1).
inline constexpr double minimum_C_over_R = 0.11;

/// Z U S C / R for each period T (s), in the same order, with the spectral
/// amplification C = 2.5 for 0 <= T < Tp, 2.5 Tp/T for Tp <= T < Tl and
/// 2.5 Tp Tl / T^2 for T >= Tl. A negative (or NaN) period writes
/// "El periodo no puede ser negativo!" to standard output and gets 0.
std::vector<double> espectro_E030(const std::vector<double>& T, double Z = 0.45, double U = 1.5, double S = 1.0,
                                  double Tp = 0.4, double Tl = 2.5, double R = 1);

/// Storey forces and the height exponent they used.
struct StaticLoads {
    std::vector<double> F;  ///< force per level, lowest first, N; they add up to the base shear
    double k = 0;           ///< exponent of the heights
};

/// Distributes the base shear coef * sum(p) over the levels in proportion to
/// p_i h_i^k, with k = 1 for T <= 0.5 s and 0.75 + 0.5 T (at most 2) above.
/// p: weights (N) and h: heights (m) per level, lowest first; T the
/// fundamental period (s). A period that is not > 0 writes
/// "El periodo es negativo!" to standard output and throws AnalysisError.
StaticLoads get_static_loads(double coef, const std::vector<double>& p, const std::vector<double>& h, double T);

}  // namespace analysis
