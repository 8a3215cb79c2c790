#pragma once
// The overall verdict of the seismic check, as E.030 gives it: the check
// fails only on the drifts of a direction by the design method (Table 11),
// a structural system Table 6 forbids, an irregularity Table 10 forbids, a
// typed R above R0 Ia Ip, or the static method chosen as the design method
// where 28.1 does not allow it. An irregularity by itself only sets factors.

#include <string>
#include <vector>

namespace analysis {

/// What can fail the check.
enum class VerdictItem { DriftX, DriftY, Table6, Table10, R, StaticMethod };

/// The item's key in the headless output: "drift_X", "drift_Y", "table_6", "table_10", "R", "static_method".
const char* verdict_key(VerdictItem item);
/// The item as the window and the report name it (Spanish).
std::string verdict_label(VerdictItem item);

struct Verdict {
    bool passes = false;
    std::vector<VerdictItem> failed;  ///< in the order of VerdictItem
};

}  // namespace analysis
