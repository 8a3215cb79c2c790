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
/// otherwise its first ones followed by "…".
inline std::string excerpt(std::string_view text)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > excerpt_characters)
            return std::string(text.substr(0, i)) + "…";
    }
    return std::string(text);
}

}  // namespace analysis
