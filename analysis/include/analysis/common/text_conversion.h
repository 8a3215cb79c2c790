#pragma once
// Reading numbers from the texts of the form. White space around the number
// is allowed and nothing else; the decimal separator is the point whatever
// the process locale (no locale is consulted at all), and a comma is refused.

#include <string_view>
#include <vector>

#include "analysis/common/field.h"

namespace analysis {

/// The text as a decimal integer, a number of bays or storeys: an optional sign and digits only.
/// Throws InputError naming `field` when the text is empty, not a number,
/// has a decimal comma, is not whole (a point or an exponent) or does not fit an int.
int to_whole(std::string_view text, Field field);

/// The text as a decimal number: optional sign, digits, optional point,
/// optional exponent. Throws InputError naming `field` when the text is empty,
/// not a number, has a decimal comma, or overflows a double.
double to_double(std::string_view text, Field field);

/// The text as one or more numbers separated by white space, each read as
/// to_double reads it. Throws InputError naming `field` when the text is
/// empty or a number is unusable; a comma is refused as a decimal separator
/// and as a separator of the values alike.
std::vector<double> to_numbers(std::string_view text, Field field);

}  // namespace analysis
