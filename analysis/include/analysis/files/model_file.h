#pragma once
// The model file: the form's texts as one JSON object, read by the headless
// driver and opened and saved by the program. One key per field (the names
// the analysis gives the inputs), "direction" ("X", "Y" or ""), the optional
// "category" ("A1", "A2", "B", "C" or "": the one U stands for) and
// "design_method" ("modal", the default, or "static"), "units" (the unit
// forces and moments are shown in: "kN", the default, or "tf"), and the
// optional "format": "tervane-model" with "version": 1 that a saved file
// carries. Values are the texts as typed, so an empty or unusable cell is
// kept as it is and refused only when the model is analysed.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "analysis/common/field.h"
#include "analysis/inputs/project_data.h"
#include "analysis/files/text_field_source.h"

namespace analysis {

/// The model file's keys are the field table's (FieldInfo::key), in form order.
using FieldKey = FieldInfo;
inline constexpr const std::array<FieldInfo, 21>& field_keys = field_table;

/// The key of `field` ("dx", "rho", "wLive", "R"...).
constexpr const char* key_of(Field field) { return info_of(field).key; }

inline constexpr const char* model_format_name = "tervane-model";
inline constexpr int model_format_version = 1;

/// The largest model file read: far above any frame's (a few kilobytes).
inline constexpr std::size_t max_model_file_bytes = 16 * 1024 * 1024;
/// The deepest nesting of objects and lists a model file may have (a
/// reference run's has 7).
inline constexpr int max_model_nesting = 32;

/// A file that is not a model file, or one that cannot be read. what() is a
/// Spanish sentence saying which and why.
class ModelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The form of a model file's contents. Every field key and "direction" are
/// required and hold texts (numbers are taken as their JSON text); a file of
/// a reference run, with the form under "inputs", reads too. The optional
/// "project" object goes to `project` when given, and is checked when not.
/// Refused: text that is not one JSON object, a NUL byte, nesting deeper than
/// max_model_nesting, a key twice in one object, a project text holding a NUL
/// (written \u0000). Throws ModelFileError.
TextFieldSource parse_model(const std::string& contents, ProjectData* project = nullptr);

/// The model file's contents for these texts (a field without a text is
/// written as ""), with the format and version keys, and `project` under
/// "project" unless it is empty.
std::string serialize_model(const TextFieldSource& form, const ProjectData& project = {});

/// Reads and parses the file at `path`: a regular file of at most
/// max_model_file_bytes (a folder, a FIFO or a device is refused without
/// waiting on it). Throws ModelFileError.
TextFieldSource read_model_file(const std::string& path, ProjectData* project = nullptr);

}  // namespace analysis
