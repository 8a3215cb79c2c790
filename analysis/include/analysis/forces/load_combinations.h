#pragma once
// The load combinations of E.060 (9.2) on the member responses, component
// by component in the localForce signs (the stations in the beam
// convention), and their envelope:
//   U1 = 1.4 CM + 1.7 CV;
//   per direction D: U2_D = 1.25 (CM + CV) + CS_D, U3_D = 1.25 (CM + CV) - CS_D,
//   U4_D = 0.9 CM + CS_D, U5_D = 0.9 CM - CS_D.
// CS is unsigned, so each pair brackets the seismic case both ways. A
// combination is worked out when asked for: only the envelope is kept.

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/forces/member_response.h"
#include "analysis/inputs/model_inputs.h"

namespace analysis {

struct Combination {
    std::string name;         ///< "U1", "U2_X" ...
    int number = 1;           ///< 1 .. 5: U1 .. U5
    std::size_t seismic = 0;  ///< U2 .. U5: which seismic case (the order of the directions given)
};

/// U1, then U2_D .. U5_D for each direction in the order given.
std::vector<Combination> e060_combinations(const std::vector<Direction>& directions);

/// One component of U from its values in CM, CV and CS (CS ignored by U1).
double combine(int number, double cm, double cv, double cs);

/// U at every member: CS[u.seismic] the seismic case it takes.
CaseResponse combination_response(const Combination& u, const CaseResponse& CM, const CaseResponse& CV,
                                  const std::vector<const CaseResponse*>& CS);

/// The largest and smallest value of every component over the combinations.
struct Envelope {
    CaseResponse max, min;
};
Envelope envelope(const std::vector<Combination>& combinations, const CaseResponse& CM, const CaseResponse& CV,
                  const std::vector<const CaseResponse*>& CS);

}  // namespace analysis
