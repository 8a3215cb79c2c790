#pragma once
// The unit system of the analysis: metre, kilogram and second are 1, every
// other unit is a plain factor relative to them. A quantity becomes base units
// when multiplied by its unit (3 * cm == 0.03 m).

namespace analysis::units {

inline constexpr double m = 1.0;
inline constexpr double kg = 1.0;
inline constexpr double s = 1.0;

inline constexpr double mm = 0.001 * m;
inline constexpr double cm = 0.01 * m;

inline constexpr double N = kg * m / (s * s);
inline constexpr double kN = 1000.0 * N;
inline constexpr double kgf = 9.80665 * N;
inline constexpr double tonf = 1000.0 * kgf;
inline constexpr double ton = 1000.0 * kg;

inline constexpr double Pa = N / (m * m);
inline constexpr double MPa = 1.0e6 * Pa;

inline constexpr double inch = 2.54 * cm;
inline constexpr double ft = 12.0 * inch;
inline constexpr double ksi = 6894757.2932 * Pa;
inline constexpr double kip = ksi * inch * inch;
/// Not ksi/1000: the rounded value in common use.
inline constexpr double psi = 6894.76 * Pa;

/// Standard gravity, m/s^2.
inline constexpr double g = 9.80665 * m / (s * s);

}  // namespace analysis::units
