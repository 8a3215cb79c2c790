/*
 * Converts text typed in a field into an integer, a double or a list of doubles, or throws an
 * InputError that says what is wrong. Text is trimmed, then parsed by strict helpers that return a
 * status; only on failure does refuse look for the likeliest mistake and choose the message.
 * Parsing goes through from_chars, so the process locale has no influence.
 */
#include "analysis/common/text_conversion.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "analysis/common/errors.h"
#include "analysis/common/text_excerpt.h"

namespace analysis {
namespace {

enum class Parse { Ok, Invalid, OutOfRange };

constexpr std::string_view space = " \t\n\r\f\v";

std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// std::from_chars takes no leading '+'; strip one, but never a second sign.
bool strip_plus(std::string_view& t)
{
    if (t.empty() || t.front() != '+')
        return true;
    t.remove_prefix(1);
    // Refuses a lone "+" and pairs such as "+-5", which would otherwise pass as -5.
    return !t.empty() && t.front() != '-' && t.front() != '+';
}

Parse parse_int(std::string_view t, int& out)
{
    if (!strip_plus(t))
        return Parse::Invalid;
    const std::string_view digits = (!t.empty() && t.front() == '-') ? t.substr(1) : t;
    if (digits.empty())
        return Parse::Invalid;
    // Checking every digit first means that out of range is reported only for true integers: a
    // long number followed by a letter is Invalid.
    for (char c : digits)
        if (!is_digit(c))
            return Parse::Invalid;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    if (ec == std::errc::result_out_of_range)
        return Parse::OutOfRange;
    return (ec == std::errc() && ptr == t.data() + t.size()) ? Parse::Ok : Parse::Invalid;
}

Parse parse_double(std::string_view t, double& out)
{
    if (!strip_plus(t))
        return Parse::Invalid;
    // Only the usual notation: from_chars would also take "inf" and "nan".
    bool has_digit = false;
    // This filter only limits the characters. Text such as "1-2" passes it and is refused below,
    // because from_chars stops before the end.
    for (char c : t) {
        if (is_digit(c))
            has_digit = true;
        else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
            return Parse::Invalid;
    }
    if (!has_digit)
        return Parse::Invalid;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out, std::chars_format::general);
    if (ec == std::errc::result_out_of_range && ptr == t.data() + t.size())
        return Parse::OutOfRange;
    return (ec == std::errc() && ptr == t.data() + t.size()) ? Parse::Ok : Parse::Invalid;
}

std::string read_as(std::string_view t) { return " (se leyó \"" + excerpt(t) + "\")"; }

std::string with_points(std::string_view t)
{
    std::string s(t);
    for (char& c : s)
        if (c == ',')
            c = '.';
    return s;
}

// The order of the tests decides the message. For a whole number "2.5" is told apart as a
// non-integer; "4,5" gets the decimal comma message, because it parses once the comma becomes a
// point; the rest is simply not a number.
[[noreturn]] void refuse(Field field, std::string_view t, bool whole)
{
    if (t.empty())
        throw InputError(field, "el campo está vacío");
    double ignored = 0.0;
    // An out-of-range double counts here too, since it is still written as a number.
    if (whole && parse_double(t, ignored) != Parse::Invalid)
        throw InputError(field, "el número de tramos debe ser un número entero" + read_as(t));
    if (t.find(',') != std::string_view::npos && parse_double(with_points(t), ignored) == Parse::Ok)
        throw InputError(field, "el separador decimal es el punto, no la coma" + read_as(t));
    throw InputError(field, "no es un número" + read_as(t));
}

[[noreturn]] void out_of_range(Field field, std::string_view t)
{
    throw InputError(field, "el número está fuera del rango admitido" + read_as(t));
}

}  // namespace

int to_whole(std::string_view text, Field field)
{
    const std::string_view t = trim(text);
    int value = 0;
    switch (parse_int(t, value)) {
    case Parse::Ok: return value;
    // No break is needed, because out_of_range does not return; refuse does not either, so the
    // function can end without a return.
    case Parse::OutOfRange: out_of_range(field, t);
    case Parse::Invalid: break;
    }
    refuse(field, t, true);
}

double to_double(std::string_view text, Field field)
{
    const std::string_view t = trim(text);
    double value = 0.0;
    switch (parse_double(t, value)) {
    case Parse::Ok: return value;
    case Parse::OutOfRange: out_of_range(field, t);
    case Parse::Invalid: break;
    }
    refuse(field, t, false);
}

// Splits on white space and converts each piece with to_double, so the first bad value throws and
// no partial list is returned. Empty text is refused as well.
std::vector<double> to_numbers(std::string_view text, Field field)
{
    const std::string_view t = trim(text);
    double ignored = 0.0;
    // "4,5" is a decimal comma, told as such by to_double; "4,6,5" or "4, 6" a list separated by commas.
    if (t.find(',') != std::string_view::npos && parse_double(with_points(t), ignored) != Parse::Ok)
        throw InputError(
            field, "los valores se separan con espacios, y el separador decimal es el punto, no la coma" + read_as(t));
    std::vector<double> values;
    for (std::size_t begin = t.find_first_not_of(space); begin != std::string_view::npos;
         begin = t.find_first_not_of(space, begin)) {
        // The last value has no space after it, and min turns npos into the end of the text.
        const std::size_t end = std::min(t.find_first_of(space, begin), t.size());
        values.push_back(to_double(t.substr(begin, end - begin), field));
        begin = end;
    }
    if (values.empty())
        to_double(t, field);  // refuses the empty text
    return values;
}

}  // namespace analysis
