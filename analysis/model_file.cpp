#include "analysis/model_file.h"

#include "project_json.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace analysis {
namespace {

using json = nlohmann::ordered_json;

// The numbers of a list of lengths, as they would be typed: separated by spaces.
std::string list_text(const json& list)
{
    std::string text;
    for (const json& v : list) {
        if (!v.is_number())
            return {};
        text += (text.empty() ? "" : " ") + v.dump();
    }
    return text;
}

// A text as typed; a number (the reference runs write them so) stands for
// its shortest round-trip text, a list of numbers for their texts separated by spaces.
std::string text_at(const json& object, const char* key, bool takes_list = false)
{
    const auto it = object.find(key);
    if (it == object.end())
        throw ModelFileError(std::string("Falta la clave \"") + key + "\" en el archivo.");
    if (it->is_number())
        return it->dump();
    if (takes_list && it->is_array() && !it->empty() && !list_text(*it).empty())
        return list_text(*it);
    if (!it->is_string())
        throw ModelFileError(std::string("El valor de \"") + key + "\" debe ser un texto.");
    return it->get<std::string>();
}

Direction direction_of(const std::string& text)
{
    if (text == "X")
        return Direction::X;
    if (text == "Y")
        return Direction::Y;
    if (text.empty() || text == "none")
        return Direction::None;
    throw ModelFileError("La dirección de análisis debe ser \"X\", \"Y\" o \"\" (se leyó \"" + text + "\").");
}

const char* direction_text(Direction direction)
{
    switch (direction) {
    case Direction::X: return "X";
    case Direction::Y: return "Y";
    case Direction::None: break;
    }
    return "";
}

void check_format(const json& object)
{
    if (const auto it = object.find("format"); it != object.end() && *it != model_format_name)
        throw ModelFileError(std::string("El archivo no es un modelo de Tervane (\"format\" debe ser \"") +
                             model_format_name + "\").");
    if (const auto it = object.find("version"); it != object.end() && *it != model_format_version)
        throw ModelFileError("El archivo es de una versión del formato que este programa no conoce (" + it->dump() +
                             "; se admite la " + std::to_string(model_format_version) + ").");
}

}  // namespace

TextFieldSource parse_model(const std::string& contents, ProjectData* project)
{
    const json object = json::parse(contents, nullptr, false);
    if (object.is_discarded() || !object.is_object())
        throw ModelFileError("El archivo no contiene un objeto JSON válido.");
    check_format(object);
    // A reference run keeps the form under "inputs", beside its results.
    const auto nested = object.find("inputs");
    const json& inputs = (nested != object.end() && nested->is_object()) ? *nested : object;
    TextFieldSource form;
    for (const FieldKey& k : field_keys)
        form.set(k.field, text_at(inputs, k.key, k.takes_list));
    form.set_direction(direction_of(text_at(inputs, "direction")));
    if (project)
        *project = project_of(object);
    return form;
}

std::string serialize_model(const TextFieldSource& form, const ProjectData& project)
{
    json object = {{"format", model_format_name}, {"version", model_format_version}};
    for (const FieldKey& k : field_keys)
        object[k.key] = form.has(k.field) ? form.text(k.field) : std::string();
    object["direction"] = direction_text(form.direction());
    if (!project.empty())
        object["project"] = project_json(project);
    return object.dump(2) + "\n";
}

TextFieldSource read_model_file(const std::string& path, ProjectData* project)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw ModelFileError("No se pudo abrir el archivo \"" + path + "\".");
    std::ostringstream contents;
    contents << file.rdbuf();
    if (!file && !file.eof())
        throw ModelFileError("No se pudo leer el archivo \"" + path + "\".");
    return parse_model(contents.str(), project);
}

}  // namespace analysis
