#include "json_writer.h"

#include <algorithm>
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

// `digits` (no point) times 10^(exponent - count + 1), laid out in `to` as nlohmann::json lays out its
// numbers; returns the end.
char* lay_out(char* to, const char* digits, int count, int exponent)
{
    const int k = count;
    const int n = exponent + 1;  // where the decimal point falls, counted from the first digit
    constexpr int min_exp = -4, max_exp = 15;
    if (k <= n && n <= max_exp) {
        to = std::copy(digits, digits + k, to);
        to = std::fill_n(to, n - k, '0');
        *to++ = '.';
        *to++ = '0';
    } else if (0 < n && n <= max_exp) {
        to = std::copy(digits, digits + n, to);
        *to++ = '.';
        to = std::copy(digits + n, digits + k, to);
    } else if (min_exp < n && n <= 0) {
        *to++ = '0';
        *to++ = '.';
        to = std::fill_n(to, -n, '0');
        to = std::copy(digits, digits + k, to);
    } else {
        *to++ = digits[0];
        if (k > 1) {
            *to++ = '.';
            to = std::copy(digits + 1, digits + k, to);
        }
        const int e = n - 1;
        *to++ = 'e';
        *to++ = e < 0 ? '-' : '+';
        const int magnitude = e < 0 ? -e : e;
        if (magnitude < 10)
            *to++ = '0';
        to = std::to_chars(to, to + 3, magnitude).ptr;
    }
    return to;
}

void append_number(std::string& out, double v)
{
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char text[40];
    char* to = text;
    if (std::signbit(v)) {
        *to++ = '-';
        v = -v;
    }
    if (v == 0) {
        *to++ = '0';
        *to++ = '.';
        *to++ = '0';
    } else {
        // Shortest round-trip digits, as d.ddde±x.
        char buffer[32];
        const char* end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific).ptr;
        const char* e = static_cast<const char*>(std::memchr(buffer, 'e', static_cast<std::size_t>(end - buffer)));
        char digits[20];
        int count = 0;
        for (const char* p = buffer; p < e; ++p)
            if (*p != '.')
                digits[count++] = *p;
        int exponent = 0;
        std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
        to = lay_out(to, digits, count, exponent);
    }
    out.append(text, to);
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
