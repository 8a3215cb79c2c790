#include "analysis/member_response.h"

#include <algorithm>
#include <cstddef>

namespace analysis {
namespace {

// int_0^x w and int_0^x (x - s) w of the pieces' local-y intensities.
struct LoadIntegrals {
    double force = 0, moment = 0;
};

LoadIntegrals integrals(double length, const std::vector<fe::BeamUniformLoad>& pieces, double x)
{
    LoadIntegrals sum;
    for (const fe::BeamUniformLoad& p : pieces) {
        const double a = p.aOverL * length, b = p.bOverL * length;
        const double t = std::min(x, b) - a;
        if (!(t > 0))
            continue;
        const double k = (p.wyb - p.wya) / (b - a);
        const double w = p.wya * t + k * t * t / 2;
        sum.force += w;
        sum.moment += (x - a) * w - (p.wya * t * t / 2 + k * t * t * t / 3);
    }
    return sum;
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
    StationValues s{};
    for (std::size_t i = 1; i + 1 < station_fractions.size(); ++i) {
        const double x = station_fractions[i] * length;
        const LoadIntegrals w = integrals(length, pieces, x);
        s[i] = -end[5] + end[1] * x + w.moment;
        s[i + 5] = end[1] + w.force;
    }
    s[0] = -end[5];
    s[4] = end[11];
    s[5] = end[1];
    s[9] = -end[7];
    return s;
}

}  // namespace analysis
