#pragma once
// A text as a message quotes it: whole when short, otherwise its start, so
// that a value of megabytes never fills a message box.

#include <cstddef>
#include <string>
#include <string_view>

namespace analysis {

/// The characters a message quotes of a value at most.
inline constexpr std::size_t excerpt_characters = 40;

/// `text` itself when it has at most excerpt_characters characters (UTF-8),
/// otherwise its first ones followed by "…"; a control character (a NUL,
/// a line break) is written as its escape, \u0000, so that it can neither
/// end the message early nor break its line.
inline std::string excerpt(std::string_view text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    std::size_t characters = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((byte & 0xC0) != 0x80 && ++characters > excerpt_characters)
            return out + "…";
        if (byte < 0x20 || byte == 0x7F)
            out += std::string("\\u00") + digits[byte >> 4] + digits[byte & 0xF];
        else
            out += c;
    }
    return out;
}

}  // namespace analysis
