#include "analysis/files/model_file.h"

#include "analysis/rules/e030_tables.h"
#include "analysis/files/file_reading.h"
#include "analysis/common/text_excerpt.h"
#include "analysis/rules/use_category.h"
#include "project_json.h"

#include <new>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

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
    throw ModelFileError("La dirección de análisis debe ser \"X\", \"Y\" o \"\" (se leyó \"" + excerpt(text) + "\").");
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

/// The text of an optional key; empty when the key is absent.
std::string optional_text_at(const json& object, const char* key)
{
    return object.contains(key) ? text_at(object, key) : std::string();
}

std::optional<UseCategory> category_of(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    if (const auto c = category_of_name(text))
        return c;
    throw ModelFileError("La categoría de uso debe ser \"A1\", \"A2\", \"B\", \"C\" o \"\" (se leyó \"" +
                         excerpt(text) + "\").");
}

DesignMethod design_method_of(const std::string& text)
{
    if (text.empty() || text == "modal")
        return DesignMethod::Modal;
    if (text == "static")
        return DesignMethod::Static;
    throw ModelFileError("El método de diseño debe ser \"modal\", \"static\" o \"\" (se leyó \"" + excerpt(text) +
                         "\").");
}

ForceUnits force_units_at(const json& object)
{
    if (!object.contains("units"))
        return {};
    const std::string text = text_at(object, "units");
    if (const auto units = force_units_of(text))
        return *units;
    throw ModelFileError("Las unidades de fuerza deben ser \"kN\" o \"tf\" (se leyó \"" + excerpt(text) + "\").");
}

void check_format(const json& object)
{
    if (const auto it = object.find("format"); it != object.end() && *it != model_format_name)
        throw ModelFileError(std::string("El archivo no es un modelo de Tervane (\"format\" debe ser \"") +
                             model_format_name + "\").");
    if (const auto it = object.find("version"); it != object.end() && *it != model_format_version)
        throw ModelFileError("El archivo es de una versión del formato que este programa no conoce (" +
                             excerpt(it->dump()) + "; se admite la " + std::to_string(model_format_version) + ").");
}

// The length of the UTF-8 sequence that starts at text[i], or 0 where none
// does (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF).
std::size_t utf8_sequence(const std::string& text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned lead = byte(i);
    if (lead < 0x80)
        return 1;
    const auto follows = [&](std::size_t k, unsigned low, unsigned high) { return byte(k) >= low && byte(k) <= high; };
    if (lead >= 0xC2 && lead <= 0xDF)
        return follows(i + 1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return follows(i + 1, low, high) && follows(i + 2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return follows(i + 1, low, high) && follows(i + 2, 0x80, 0xBF) && follows(i + 3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// A model file is UTF-8 text. One saved as UTF-16 or UTF-32 (a byte-order
// mark, or every other byte NUL as ASCII in UTF-16 is) is told as such,
// before its NULs could be blamed; so is any other byte that UTF-8 has not.
void check_utf8(const std::string& contents)
{
    const auto starts = [&](const char* mark, std::size_t n) { return contents.compare(0, n, mark, n) == 0; };
    const bool wide = starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2) || starts("\0\0\xFE\xFF", 4) ||
                      (contents.size() >= 2 && (contents[0] == '\0') != (contents[1] == '\0'));
    if (wide)
        throw ModelFileError("El archivo no está en UTF-8: está en UTF-16 o UTF-32. Guárdelo de nuevo con la "
                             "codificación UTF-8.");
    for (std::size_t i = 0; i < contents.size();) {
        const std::size_t n = utf8_sequence(contents, i);
        if (n == 0)
            throw ModelFileError("El archivo no está en UTF-8 (el byte " + std::to_string(i + 1) +
                                 " no forma un carácter UTF-8). Guárdelo de nuevo con la codificación UTF-8.");
        i += n;
    }
}

// What the JSON parser itself would let through or could not survive, refused before it runs:
// a NUL byte (the parser takes it for the end of the text and ignores what follows) and
// nesting deeper than any model has (the parsed tree is copied, printed and destroyed by
// recursion, which a file nested a hundred thousand levels deep would take past the stack).
void check_text(const std::string& contents)
{
    check_utf8(contents);
    if (const std::size_t nul = contents.find('\0'); nul != std::string::npos)
        throw ModelFileError("El archivo tiene un byte nulo en la posición " + std::to_string(nul + 1) +
                             ": no es un texto JSON.");
    int depth = 0;
    bool in_string = false, escaped = false;
    for (const char c : contents) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            if (++depth > max_model_nesting)
                throw ModelFileError("El archivo anida objetos o listas más de " + std::to_string(max_model_nesting) +
                                     " niveles: no es un modelo.");
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

/// Parses `contents`, refusing an object that names a key twice (the parser would keep one silently).
json parse_json(const std::string& contents)
{
    std::vector<std::set<std::string>> open_objects;
    std::string repeated;
    const json::parser_callback_t each = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start)
            open_objects.emplace_back();
        else if (event == json::parse_event_t::object_end && !open_objects.empty())
            open_objects.pop_back();
        else if (event == json::parse_event_t::key && !open_objects.empty() && repeated.empty() &&
                 !open_objects.back().insert(parsed.get<std::string>()).second)
            repeated = parsed.get<std::string>();
        return true;
    };
    json object = json::parse(contents, each, false);
    if (!repeated.empty())
        throw ModelFileError("La clave \"" + excerpt(repeated) + "\" aparece dos veces en el mismo objeto.");
    return object;
}

}  // namespace

TextFieldSource parse_model(const std::string& contents, ProjectData* project)
{
    check_text(contents);
    const json object = parse_json(contents);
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
    form.set_category(category_of(optional_text_at(inputs, "category")));
    form.set_design_method(design_method_of(optional_text_at(inputs, "design_method")));
    form.set_force_units(force_units_at(inputs));
    // Read whether asked for or not, so that every reader of the file refuses the same ones.
    const ProjectData read_project = project_of(object);
    if (project)
        *project = read_project;
    return form;
}

std::string serialize_model(const TextFieldSource& form, const ProjectData& project)
{
    json object = {{"format", model_format_name}, {"version", model_format_version}};
    for (const FieldKey& k : field_keys)
        object[k.key] = form.has(k.field) ? form.text(k.field) : std::string();
    object["direction"] = direction_text(form.direction());
    object["category"] = form.category() ? category_name(*form.category()) : std::string();
    object["design_method"] = form.design_method() == DesignMethod::Static ? "static" : "modal";
    object["units"] = form.force_units().force_label();
    if (!project.empty())
        object["project"] = project_json(project);
    return object.dump(2) + "\n";
}

TextFieldSource read_model_file(const std::string& path, ProjectData* project)
{
    try {
        return parse_model(read_regular_file(path, max_model_file_bytes), project);
    } catch (const FileReadError& e) {
        throw ModelFileError(e.what());
    } catch (const std::bad_alloc&) {
        throw ModelFileError("No hay memoria suficiente para leer el archivo «" + path + "».");
    }
}

}  // namespace analysis
