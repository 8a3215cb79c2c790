// Fuzz target of the form's text conversion: to_whole and to_double never
// crash, throw only InputError, and accept exactly the texts that an
// independent reading of the same rules accepts, with the same value.
//
// The rules, read here without std::from_chars:
// - white space (space, tab, newline, carriage return, form feed, vertical
//   tab) at either end is ignored;
// - whole: an optional sign and at least one digit, fitting an int;
// - double: an optional sign, digits with an optional point (at least one
//   digit in all), an optional exponent (e or E, optional sign, digits);
//   the value is the correctly rounded one; overflow, and an underflow of a
//   nonzero number to zero, are out of range;
// - anything else (a comma, letters, inf, nan, hex, inner spaces) is refused;
// - a list: one or more doubles separated by white space, each read as above.

#include "analysis/common/errors.h"
#include "analysis/common/text_conversion.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using analysis::Field;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && is_space(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && is_space(t.back()))
        t.remove_suffix(1);
    return t;
}

std::optional<int> reference_whole(std::string_view t)
{
    t = trimmed(t);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty())
        return std::nullopt;
    // Accumulate the magnitude; anything past 2^31 no longer fits an int.
    long long magnitude = 0;
    for (char c : t) {
        if (!is_digit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648LL)
            return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL || value < -2147483648LL)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> reference_double(std::string_view t)
{
    t = trimmed(t);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    bool digits = false;
    bool nonzero = false;
    while (i < t.size() && is_digit(t[i])) {
        digits = true;
        nonzero = nonzero || t[i] != '0';
        ++i;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && is_digit(t[i])) {
            digits = true;
            nonzero = nonzero || t[i] != '0';
            ++i;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (i == t.size() || !is_digit(t[i]))
            return std::nullopt;
        while (i < t.size() && is_digit(t[i]))
            ++i;
    }
    if (i != t.size())
        return std::nullopt;
    // The grammar is checked, so strtod (C locale: no locale is set here)
    // reads the whole text; it rounds correctly.
    const std::string text(t);
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value) || (value == 0.0 && nonzero))
        return std::nullopt;
    return value;
}

std::optional<std::vector<double>> reference_list(std::string_view t)
{
    std::vector<double> values;
    std::size_t i = 0;
    while (true) {
        while (i < t.size() && is_space(t[i]))
            ++i;
        if (i == t.size())
            break;
        std::size_t end = i;
        while (end < t.size() && !is_space(t[end]))
            ++end;
        const std::optional<double> v = reference_double(t.substr(i, end - i));
        if (!v)
            return std::nullopt;
        values.push_back(*v);
        i = end;
    }
    if (values.empty())
        return std::nullopt;
    return values;
}

[[noreturn]] void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "%s for the text \"", what);
    for (char c : text)
        std::fprintf(stderr, (c >= 32 && c < 127) ? "%c" : "\\x%02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\"\n");
    std::abort();
}

template <typename T, typename Convert>
std::optional<T> converted(std::string_view text, Field field, Convert convert)
{
    try {
        return convert(text, field);
    } catch (const analysis::InputError& e) {
        if (e.field() != field || std::string_view(e.what()).empty())
            fail("refusal without its field or message", text);
        return std::nullopt;
    }
}

bool same(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::optional<int> whole = converted<int>(text, Field::Nx, analysis::to_whole);
    const std::optional<int> whole_expected = reference_whole(text);
    if (whole.has_value() != whole_expected.has_value())
        fail(whole ? "to_whole accepts a text the rules refuse" : "to_whole refuses a text the rules accept", text);
    if (whole && *whole != *whole_expected)
        fail("to_whole reads another value", text);

    const std::optional<double> real = converted<double>(text, Field::Fc, analysis::to_double);
    const std::optional<double> real_expected = reference_double(text);
    if (real.has_value() != real_expected.has_value())
        fail(real ? "to_double accepts a text the rules refuse" : "to_double refuses a text the rules accept", text);
    if (real && !same(*real, *real_expected))
        fail("to_double reads another value", text);

    const auto list = converted<std::vector<double>>(text, Field::Dx, analysis::to_numbers);
    const std::optional<std::vector<double>> list_expected = reference_list(text);
    if (list.has_value() != list_expected.has_value())
        fail(list ? "to_numbers accepts a text the rules refuse" : "to_numbers refuses a text the rules accept", text);
    if (list && (list->size() != list_expected->size() ||
                 !std::equal(list->begin(), list->end(), list_expected->begin(), same)))
        fail("to_numbers reads other values", text);
    // One number is a list of one.
    if (real && (!list || list->size() != 1 || !same(list->front(), *real)))
        fail("a number that is not a list of itself", text);

    // A whole number is a double too, of the same value.
    if (whole && (!real || *real != static_cast<double>(*whole)))
        fail("a whole number that is not the same double", text);
    return 0;
}
