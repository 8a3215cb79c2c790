#pragma once
// The project a model belongs to, as the report's title block and signature
// line give it. A model file keeps it under "project"; a file without one
// has none, and the report then leaves its lines blank to fill in by hand.

#include <string>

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

}  // namespace analysis
