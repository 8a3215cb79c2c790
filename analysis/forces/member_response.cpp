#include "analysis/forces/member_response.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace analysis {
namespace {

// int_0^x w and int_0^x (x - s) w of the pieces' local-y intensities.
struct LoadIntegrals {
    double force = 0, moment = 0;
};

/// Adds one piece's share up to x: the piece runs from a to b, its intensity wa at a, of slope k.
void add_piece(LoadIntegrals& sum, double a, double b, double wa, double k, double x)
{
    const double t = std::min(x, b) - a;
    if (!(t > 0))
        return;
    const double w = wa * t + k * t * t / 2;
    sum.force += w;
    sum.moment += (x - a) * w - (wa * t * t / 2 + k * t * t * t / 3);
}

}  // namespace

StationValues interpolated_stations(const fe::Vec12& end)
{
    StationValues s;
    interpolated_stations(end.data(), s.data());
    return s;
}

StationValues loaded_stations(const fe::Vec12& end, double length, const std::vector<fe::BeamUniformLoad>& pieces)
{
    // The inner stations' integrals in one pass over the pieces.
    constexpr std::size_t inner = station_fractions.size() - 2;
    std::array<double, inner> x;
    std::array<LoadIntegrals, inner> w{};
    for (std::size_t i = 0; i < inner; ++i)
        x[i] = station_fractions[i + 1] * length;
    for (const fe::BeamUniformLoad& p : pieces) {
        const double a = p.aOverL * length, b = p.bOverL * length;
        const double k = (p.wyb - p.wya) / (b - a);
        for (std::size_t i = 0; i < inner; ++i)
            add_piece(w[i], a, b, p.wya, k, x[i]);
    }
    StationValues s{};
    for (std::size_t i = 0; i < inner; ++i) {
        s[i + 1] = -end[5] + end[1] * x[i] + w[i].moment;
        s[i + 6] = end[1] + w[i].force;
    }
    s[0] = -end[5];
    s[4] = end[11];
    s[5] = end[1];
    s[9] = -end[7];
    return s;
}

}  // namespace analysis
