#include "json_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace tools {
namespace {

constexpr int indent_step = 2;

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool is_utf8(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (end - p <= more || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= more; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        p += more + 1;
    }
    return true;
}

void append_escaped(std::string& out, std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
}

// `digits` (no point) times 10^(exponent - digits + 1), laid out as nlohmann::json lays out its numbers.
void append_layout(std::string& out, std::string_view digits, int exponent)
{
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // where the decimal point falls, counted from the first digit
    constexpr int min_exp = -4, max_exp = 15;
    if (k <= n && n <= max_exp) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= max_exp) {
        out += digits.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (min_exp < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        const int e = n - 1;
        out += e < 0 ? "e-" : "e+";
        const int magnitude = e < 0 ? -e : e;
        if (magnitude < 10)
            out += '0';
        char buffer[8];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
        out.append(buffer, end);
    }
}

void append_string(std::string& out, std::string_view text)
{
    if (is_utf8(text)) {
        out += '"';
        append_escaped(out, text);
        out += '"';
    } else {
        // Rare (a file name quoted in a message): the library's own replacement of what is not UTF-8.
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

void append_number(std::string& out, double v)
{
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    if (std::signbit(v)) {
        out += '-';
        v = -v;
    }
    if (v == 0) {
        out += "0.0";
        return;
    }
    // Shortest round-trip digits, as d.ddde±x.
    char buffer[32];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific).ptr;
    const char* e = static_cast<const char*>(std::memchr(buffer, 'e', static_cast<std::size_t>(end - buffer)));
    char digits[20];
    std::size_t count = 0;
    for (const char* p = buffer; p < e; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int exponent = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
    append_layout(out, std::string_view(digits, count), exponent);
}

template <class Integer>
void append_integer(std::string& out, Integer v)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out.append(buffer, end);
}

}  // namespace

JsonWriter::JsonWriter()
{
    out_.reserve(32 * 1024);
}

void JsonWriter::begin_value()
{
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (counts_.empty())
        return;
    out_ += counts_.back()++ ? ",\n" : "\n";
    out_.append(counts_.size() * indent_step, ' ');
}

JsonWriter& JsonWriter::key(std::string_view name)
{
    out_ += counts_.back()++ ? ",\n" : "\n";
    out_.append(counts_.size() * indent_step, ' ');
    append_string(out_, name);
    out_ += ": ";
    after_key_ = true;
    return *this;
}

void JsonWriter::begin_object()
{
    begin_value();
    out_ += '{';
    counts_.push_back(0);
}

void JsonWriter::begin_array()
{
    begin_value();
    out_ += '[';
    counts_.push_back(0);
}

void JsonWriter::end_container(char close)
{
    const bool empty = counts_.back() == 0;
    counts_.pop_back();
    if (!empty) {
        out_ += '\n';
        out_.append(counts_.size() * indent_step, ' ');
    }
    out_ += close;
}

void JsonWriter::end_object()
{
    end_container('}');
}

void JsonWriter::end_array()
{
    end_container(']');
}

void JsonWriter::value(double v)
{
    begin_value();
    append_number(out_, v);
}

void JsonWriter::value(int v)
{
    begin_value();
    append_integer(out_, v);
}

void JsonWriter::value(std::size_t v)
{
    begin_value();
    append_integer(out_, v);
}

void JsonWriter::value(bool v)
{
    begin_value();
    out_ += v ? "true" : "false";
}

void JsonWriter::null()
{
    begin_value();
    out_ += "null";
}

void JsonWriter::value(std::string_view text)
{
    begin_value();
    append_string(out_, text);
}

}  // namespace tools
