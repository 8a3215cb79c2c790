#pragma once
// The widths of a table's columns on a page too narrow for all of them at
// their natural widths: the narrow ones keep theirs and the wide ones share
// what is left, in proportion, each wrapping between words but never below
// its longest word. Lengths in any one unit.

#include <vector>

namespace report {

/// `natural`: each column's width on one line; `least`: the width of its longest
/// word (at most its natural width); `page`: the width available. Columns that
/// fit keep their natural widths; only a table whose longest words do not fit
/// side by side is scaled down as a whole.
std::vector<double> fit_columns(const std::vector<double>& natural, const std::vector<double>& least, double page);

}  // namespace report
