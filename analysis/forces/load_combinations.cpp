#include "analysis/forces/load_combinations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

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

namespace {

/// How the combinations take one gravity part (U1's, that of U2 and U3, that
/// of U4 and U5): alone (U1), or plus or minus each seismic case.
struct GravityPart {
    bool alone = false;
    std::vector<std::size_t> both;               ///< seismic cases taken with either sign
    std::vector<std::size_t> plus_only, minus_only;
};

std::array<GravityPart, 3> gravity_parts(const std::vector<Combination>& combinations, std::size_t cases)
{
    std::array<GravityPart, 3> parts;
    std::vector<std::array<bool, 2>> signs(3 * cases, {false, false});  // [part * cases + case]: +, -
    for (const Combination& u : combinations) {
        if (u.number == 1) {
            parts[0].alone = true;
            continue;
        }
        if (u.seismic >= cases)
            throw std::out_of_range("envelope: a combination takes a seismic case not given");
        signs[(u.number <= 3 ? 1 : 2) * cases + u.seismic][u.number % 2 == 0 ? 0 : 1] = true;
    }
    for (std::size_t p = 1; p < 3; ++p)
        for (std::size_t d = 0; d < cases; ++d) {
            const std::array<bool, 2> s = signs[p * cases + d];
            if (s[0] && s[1])
                parts[p].both.push_back(d);
            else if (s[0])
                parts[p].plus_only.push_back(d);
            else if (s[1])
                parts[p].minus_only.push_back(d);
        }
    return parts;
}

}  // namespace

Envelope envelope(const std::vector<Combination>& combinations, const CaseResponse& CM, const CaseResponse& CV,
                  const std::vector<const CaseResponse*>& CS)
{
    const std::array<GravityPart, 3> parts = gravity_parts(combinations, CS.size());
    Envelope env;
    if (combinations.empty()) {
        env.max.resize(CM.size());
        env.min.resize(CM.size());
        return env;
    }
    env.max.reserve(CM.size());
    env.min.reserve(CM.size());
    // Each combination is combine(number, cm, cv, cs): its gravity part g plus
    // or minus cs. Rounding is monotone, so of g + cs and g - cs the larger is
    // exactly g + |cs| and the smaller g - |cs|, and over several cases taken
    // with both signs the largest is g + max |cs|: the same numbers as every
    // combination worked out and compared, from a few operations per part.
    std::array<Row, 3> gravity;  // 1.4 CM + 1.7 CV; 1.25 (CM + CV); 0.9 CM
    std::vector<Row> cs(CS.size());
    for (std::size_t e = 0; e < CM.size(); ++e) {
        const Row cm = row_of(CM[e]), cv = row_of(CV[e]);
        for (std::size_t k = 0; k < cm.size(); ++k) {
            gravity[0][k] = 1.4 * cm[k] + 1.7 * cv[k];
            gravity[1][k] = 1.25 * (cm[k] + cv[k]);
            gravity[2][k] = 0.9 * cm[k];
        }
        for (std::size_t d = 0; d < CS.size(); ++d)
            cs[d] = row_of((*CS[d])[e]);
        // max(-inf, v) is v and min(+inf, v) is v: the first combination taken is itself.
        Row hi, lo;
        hi.fill(-std::numeric_limits<double>::infinity());
        lo.fill(std::numeric_limits<double>::infinity());
        for (std::size_t p = 0; p < parts.size(); ++p) {
            const GravityPart& part = parts[p];
            const Row& g = gravity[p];
            if (part.alone)
                for (std::size_t k = 0; k < g.size(); ++k) {
                    hi[k] = std::max(hi[k], g[k]);
                    lo[k] = std::min(lo[k], g[k]);
                }
            if (!part.both.empty()) {
                Row m;
                for (std::size_t k = 0; k < m.size(); ++k)
                    m[k] = std::abs(cs[part.both.front()][k]);
                for (std::size_t i = 1; i < part.both.size(); ++i)
                    for (std::size_t k = 0; k < m.size(); ++k)
                        m[k] = std::max(m[k], std::abs(cs[part.both[i]][k]));
                for (std::size_t k = 0; k < m.size(); ++k) {
                    hi[k] = std::max(hi[k], g[k] + m[k]);
                    lo[k] = std::min(lo[k], g[k] - m[k]);
                }
            }
            for (std::size_t d : part.plus_only)
                for (std::size_t k = 0; k < g.size(); ++k) {
                    hi[k] = std::max(hi[k], g[k] + cs[d][k]);
                    lo[k] = std::min(lo[k], g[k] + cs[d][k]);
                }
            for (std::size_t d : part.minus_only)
                for (std::size_t k = 0; k < g.size(); ++k) {
                    hi[k] = std::max(hi[k], g[k] - cs[d][k]);
                    lo[k] = std::min(lo[k], g[k] - cs[d][k]);
                }
        }
        env.max.push_back(response_of(hi));
        env.min.push_back(response_of(lo));
    }
    return env;
}

}  // namespace analysis
