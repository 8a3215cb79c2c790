#include "analysis/load_combinations.h"

#include <algorithm>
#include <array>

namespace analysis {
namespace {

/// f(cm, cv, cs) of every component of one member.
template <class F>
void each_component(const MemberResponse& cm, const MemberResponse& cv, const MemberResponse* cs, F f)
{
    for (std::size_t c = 0; c < 12; ++c)
        f(false, c, cm.end[c], cv.end[c], cs ? cs->end[c] : 0.0);
    for (std::size_t c = 0; c < 10; ++c)
        f(true, c, cm.stations[c], cv.stations[c], cs ? cs->stations[c] : 0.0);
}

const MemberResponse* seismic_of(const Combination& u, const std::vector<const CaseResponse*>& CS, std::size_t e)
{
    return u.number == 1 ? nullptr : &(*CS.at(u.seismic))[e];
}

/// A member's 22 components in one row: the end forces, then the stations.
using Row = std::array<double, 22>;

Row row_of(const MemberResponse& r)
{
    Row out;
    std::copy(r.end.begin(), r.end.end(), out.begin());
    std::copy(r.stations.begin(), r.stations.end(), out.begin() + 12);
    return out;
}

MemberResponse response_of(const Row& row)
{
    MemberResponse r;
    std::copy(row.begin(), row.begin() + 12, r.end.begin());
    std::copy(row.begin() + 12, row.end(), r.stations.begin());
    return r;
}

}  // namespace

std::vector<Combination> e060_combinations(const std::vector<Direction>& directions)
{
    std::vector<Combination> out{{"U1", 1, 0}};
    for (std::size_t d = 0; d < directions.size(); ++d) {
        const std::string suffix = directions[d] == Direction::X ? "_X" : "_Y";
        for (int number = 2; number <= 5; ++number)
            out.push_back({"U" + std::to_string(number) + suffix, number, d});
    }
    return out;
}

double combine(int number, double cm, double cv, double cs)
{
    switch (number) {
    case 1: return 1.4 * cm + 1.7 * cv;
    case 2: return 1.25 * (cm + cv) + cs;
    case 3: return 1.25 * (cm + cv) - cs;
    case 4: return 0.9 * cm + cs;
    default: return 0.9 * cm - cs;
    }
}

CaseResponse combination_response(const Combination& u, const CaseResponse& CM, const CaseResponse& CV,
                                  const std::vector<const CaseResponse*>& CS)
{
    CaseResponse out(CM.size());
    for (std::size_t e = 0; e < CM.size(); ++e)
        each_component(CM[e], CV[e], seismic_of(u, CS, e),
                       [&](bool station, std::size_t c, double cm, double cv, double cs) {
                           (station ? out[e].stations[c] : out[e].end[c]) = combine(u.number, cm, cv, cs);
                       });
    return out;
}

Envelope envelope(const std::vector<Combination>& combinations, const CaseResponse& CM, const CaseResponse& CV,
                  const std::vector<const CaseResponse*>& CS)
{
    Envelope env;
    env.max.reserve(CM.size());
    env.min.reserve(CM.size());
    // Member by member, every combination over its whole row: each is
    // combine(number, cm, cv, cs) as its gravity part plus or minus cs, the
    // same operations in the same order, so the same numbers.
    std::array<Row, 3> gravity;  // 1.4 CM + 1.7 CV; 1.25 (CM + CV); 0.9 CM
    for (std::size_t e = 0; e < CM.size(); ++e) {
        const Row cm = row_of(CM[e]), cv = row_of(CV[e]);
        for (std::size_t k = 0; k < cm.size(); ++k) {
            gravity[0][k] = 1.4 * cm[k] + 1.7 * cv[k];
            gravity[1][k] = 1.25 * (cm[k] + cv[k]);
            gravity[2][k] = 0.9 * cm[k];
        }
        Row hi{}, lo{};
        for (std::size_t u = 0; u < combinations.size(); ++u) {
            const int number = combinations[u].number;
            Row v = gravity[number == 1 ? 0 : number <= 3 ? 1 : 2];
            if (number != 1) {
                const Row cs = row_of((*CS.at(combinations[u].seismic))[e]);
                const double sign = number % 2 == 0 ? 1.0 : -1.0;
                for (std::size_t k = 0; k < v.size(); ++k)
                    v[k] += sign * cs[k];
            }
            if (u == 0)
                hi = lo = v;
            for (std::size_t k = 0; k < v.size(); ++k) {
                hi[k] = std::max(hi[k], v[k]);
                lo[k] = std::min(lo[k], v[k]);
            }
        }
        env.max.push_back(response_of(hi));
        env.min.push_back(response_of(lo));
    }
    return env;
}

}  // namespace analysis
