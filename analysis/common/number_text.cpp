/*
 * Formats numbers and lists for messages, using the classic locale so that the decimal separator
 * is a point.
 */
#include "analysis/common/number_text.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace analysis {
namespace {

std::string fixed(double x, int decimals)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(decimals) << x;
    return out.str();
}

}  // namespace

// Adds decimals, up to six, until the text reads back as x within a small relative tolerance. From
// two decimals, 0.125 becomes "0.125" and 2.5 stays "2.50". If six are not enough, the rounded
// text is returned.
std::string decimal_text(double x, int decimals)
{
    std::string text;
    for (int d = decimals; d <= 6; ++d) {
        text = fixed(x, d);
        // Read back as written, whatever the process locale (std::stod would consult it).
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        double back = 0;
        if (in >> back && std::abs(back - x) <= 1e-9 * std::max(1.0, std::abs(x)))
            break;
    }
    return text;
}

std::string trimmed_decimal_text(double x, int decimals)
{
    std::string text = fixed(x, decimals);
    // Only zeros after a point may go: 2.50 becomes "2.5" and 3.00 becomes "3", but 100 must stay
    // whole.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

std::string spoken_list(const std::vector<std::string>& items, const char* conjunction)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The conjunction replaces the last comma: a, b, c with "y" gives "a, b y c".
        if (i > 0)
            text += i + 1 == items.size() ? std::string(" ") + conjunction + " " : ", ";
        text += items[i];
    }
    return text;
}

}  // namespace analysis
