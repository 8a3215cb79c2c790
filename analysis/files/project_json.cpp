#include "project_json.h"

#include "analysis/files/model_file.h"

#include <array>
#include <utility>

namespace analysis {
namespace {

using Member = std::string ProjectData::*;
const std::array<std::pair<const char*, Member>, 5> project_keys{{
    {"name", &ProjectData::name},
    {"location", &ProjectData::location},
    {"engineer", &ProjectData::engineer},
    {"registration", &ProjectData::registration},
    {"date", &ProjectData::date},
}};

}  // namespace

ProjectData project_of(const nlohmann::ordered_json& file)
{
    ProjectData project;
    const auto it = file.find("project");
    if (it == file.end() || it->is_null())
        return project;
    if (!it->is_object())
        throw ModelFileError("El valor de \"project\" debe ser un objeto con los datos del proyecto.");
    for (const auto& [key, member] : project_keys) {
        const auto value = it->find(key);
        if (value == it->end())
            continue;
        if (!value->is_string())
            throw ModelFileError(std::string("El valor de \"project.") + key + "\" debe ser un texto.");
        project.*member = value->get<std::string>();
        if (const std::string fault = project_text_fault(project.*member); !fault.empty())
            throw ModelFileError(std::string("El valor de \"project.") + key + "\" " + fault + ".");
    }
    return project;
}

nlohmann::ordered_json project_json(const ProjectData& project)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, member] : project_keys)
        if (!(project.*member).empty())
            object[key] = project.*member;
    return object;
}

}  // namespace analysis
