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

}  // namespace report
