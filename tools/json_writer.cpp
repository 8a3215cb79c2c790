/*
 * Builds JSON text by appending straight to one string, with no document tree. The number of open
 * containers sets the indentation, and a count for each one decides whether a comma is due. Values
 * and container openings pass through begin_value, which places the separator unless a key has
 * just been written. Calls must therefore nest properly: a key goes inside an open object, its
 * value follows, and every begin is matched by its end.
 */
#include "json_writer.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace tools {
namespace {

constexpr int indent_step = 2;

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool is_utf8(std::string_view text)
{
    // Bytes are read as unsigned because a plain char may be signed, which would make the
    // comparisons with 0x80 and above fail.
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
            // The narrowed second byte rejects overlong forms after E0 and F0, surrogates after ED
            // (ED A0 80 would be U+D800) and values past U+10FFFF after F4.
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
        // The length test comes first, so a sequence cut short at the end of the text is refused
        // before its missing bytes are read.
        if (end - p <= more || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= more; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        p += more + 1;
    }
    return true;
}

bool needs_escape(char c)
{
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

void append_escaped(std::string& out, std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!needs_escape(c))
            continue;
        out.append(text.data() + from, i - from);
        from = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        default:
            out += "\\u00";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        }
    }
    out.append(text.data() + from, text.size() - from);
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
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    // The library's own conversion (Grisu2: digits that read back as the same double), without its tree.
    char text[64];
    out.append(text, nlohmann::detail::to_chars(text, text + sizeof text, v));
}

template <class Integer>
void append_integer(std::string& out, Integer v)
{
    // The longest 64-bit value takes 20 characters, so the conversion cannot run out of room and
    // its error code is not examined.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out.append(buffer, end);
}

}  // namespace

JsonWriter::JsonWriter()
{
    out_.reserve(32 * 1024);
}

// After a key it only clears the flag, since key() has already counted the member and written its
// separator. The outermost value gets no separator at all.
void JsonWriter::begin_value()
{
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (counts_.empty())
        return;
    // The count is tested before it is incremented, so only the first element goes without a
    // comma.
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
    // Popping before indenting aligns the closing bracket with the line that opened the container:
    // at depth 2 the members have 4 spaces and the bracket 2.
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
