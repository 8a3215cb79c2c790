#pragma once
// How far a structure departs from one of the regularity conditions of
// E.030 (Tables 8 and 9): not at all, irregular, or extreme.

namespace analysis {

enum class Irregularity { None, Irregular, Extreme };

/// The more severe of two verdicts.
inline Irregularity worse(Irregularity a, Irregularity b) { return static_cast<int>(a) >= static_cast<int>(b) ? a : b; }

}  // namespace analysis
