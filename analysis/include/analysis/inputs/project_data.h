#pragma once
// The project a model belongs to, as the report's title block and signature
// line give it. A model file keeps it under "project"; a file without one
// has none, and the report then leaves its lines blank to fill in by hand.

#include <cstddef>
#include <string>
#include <string_view>

namespace analysis {

struct ProjectData {
    std::string name;          ///< the project's name
    std::string location;      ///< where it stands
    std::string engineer;      ///< the engineer responsible
    std::string registration;  ///< the engineer's professional registration number (CIP)
    std::string date;          ///< as typed; empty: the day the report is written

    bool empty() const
    {
        return name.empty() && location.empty() && engineer.empty() && registration.empty() && date.empty();
    }
    bool operator==(const ProjectData& o) const
    {
        return name == o.name && location == o.location && engineer == o.engineer && registration == o.registration &&
               date == o.date;
    }
    bool operator!=(const ProjectData& o) const { return !(*this == o); }
};

/// Why `text` cannot be kept as a project text, said after its name; empty
/// when it can. A NUL (pasted from a binary file, say) is no character the
/// report can print, and a program reading the file in C would end the text there.
inline std::string project_text_fault(std::string_view text)
{
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos)
        return {};
    std::size_t characters = 0;  // up to and with the NUL, counted as UTF-8 characters
    for (std::size_t i = 0; i <= nul; ++i)
        characters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return "tiene un carácter nulo (U+0000) en la posición " + std::to_string(characters) +
           ", que no se puede imprimir: bórrelo";
}

}  // namespace analysis
