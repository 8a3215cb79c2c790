#pragma once
// The "project" object of a model file, for model_file.cpp.

#include "analysis/inputs/project_data.h"

#include <nlohmann/json.hpp>

namespace analysis {

/// The "project" of a model file's object; empty when it has none. A value
/// that is not a text throws ModelFileError.
ProjectData project_of(const nlohmann::ordered_json& file);

/// The "project" object for `project`, its empty texts left out.
nlohmann::ordered_json project_json(const ProjectData& project);

}  // namespace analysis
