#pragma once
// Numbers and lists as the analysis's Spanish sentences print them: the
// point as decimal separator whatever the process locale, never an exponent.

#include <string>
#include <vector>

namespace analysis {

/// x with `decimals` places, more (up to 6) when fewer do not give x back:
/// (1, 2) -> "1.00", (0.425, 2) -> "0.425".
std::string decimal_text(double x, int decimals);

/// x with at most `decimals` places and no trailing zeros: (27, 2) -> "27", (11.2, 2) -> "11.2".
std::string trimmed_decimal_text(double x, int decimals);

/// "a", "a y b", "a, b y c" (or another conjunction: "a, b o c").
std::string spoken_list(const std::vector<std::string>& items, const char* conjunction = "y");

}  // namespace analysis
