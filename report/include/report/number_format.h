#pragma once
// Numbers as the report and the verification window print them: the point
// as decimal separator whatever the locale, a fixed count of decimals per
// quantity, never "-0".

#include <QString>

namespace report {

/// `value` with exactly `decimals` decimals ("809.56", "0.4965").
QString fixed(double value, int decimals);

/// `value` with at most `decimals` decimals, trailing zeros dropped ("0.4", "210").
QString trimmed(double value, int decimals = 4);

/// A fraction as a percentage with `decimals` decimals, without the sign ("86.09").
QString percent(double fraction, int decimals = 2);

/// Where the number a table cell starts with ("809.56", "11.80 ‰", "3") has
/// its decimal point: the length of the part before it (the whole number when
/// it has none), or -1 when the cell starts with no number or is a list of
/// numbers ("4.00 6.00 5.00"). Tables align their numbers there.
int number_point(const QString& cell);

}  // namespace report
