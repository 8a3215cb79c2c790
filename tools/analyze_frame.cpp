// analyze-frame FILE.json: runs the static seismic analysis of the frame
// described by FILE.json (one object of the form's texts) and prints the
// results as one JSON object; a refused input prints {"error": "..."} and
// exits with status 1.
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "analysis/drift_table.h"
#include "analysis/read_inputs.h"
#include "analysis/static_analysis.h"
#include "analysis/text_field_source.h"
#include "engine/engine.h"

namespace {

using json = nlohmann::ordered_json;
using analysis::Direction;
using analysis::Field;

// A problem with the file itself, before any field is looked at.
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const std::pair<const char*, Field> form_keys[] = {
    {"nx", Field::Nx},      {"dx", Field::Dx},          {"ny", Field::Ny},         {"dy", Field::Dy},
    {"nz", Field::Nz},      {"dz", Field::Dz},          {"fc", Field::Fc},         {"b", Field::B},
    {"h", Field::H},        {"a", Field::A},            {"density", Field::Rho},   {"live", Field::WLive},
    {"slab", Field::WLosa}, {"finishes", Field::WAcab}, {"partitions", Field::WTabi}, {"Z", Field::Z},
    {"U", Field::U},        {"S", Field::S},            {"Tp", Field::Tp},         {"Tl", Field::Tl},
    {"R", Field::R}};

std::string text_at(const json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end())
        throw FileError(std::string("Falta la clave \"") + key + "\" en el archivo.");
    if (!it->is_string())
        throw FileError(std::string("El valor de \"") + key + "\" debe ser un texto.");
    return it->get<std::string>();
}

analysis::TextFieldSource read_form(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw FileError("No se pudo abrir el archivo \"" + path + "\".");
    const json object = json::parse(file, nullptr, false);
    if (object.is_discarded() || !object.is_object())
        throw FileError("El archivo \"" + path + "\" no contiene un objeto JSON válido.");

    analysis::TextFieldSource form;
    for (const auto& [key, field] : form_keys)
        form.set(field, text_at(object, key));
    const std::string direction = text_at(object, "direction");
    if (direction == "X")
        form.set_direction(Direction::X);
    else if (direction == "Y")
        form.set_direction(Direction::Y);
    else if (direction.empty())
        form.set_direction(Direction::None);
    else
        throw FileError("La dirección de análisis debe ser \"X\", \"Y\" o \"\" (se leyó \"" + direction + "\").");
    return form;
}

json to_json(const analysis::StaticAnalysisResult& r)
{
    json masters = json::array();
    for (const analysis::MasterDisplacement& d : r.masters)
        masters.push_back({{"tag", d.tag}, {"ux", d.ux}, {"uy", d.uy}, {"rz", d.rz}});
    json rows = json::array();
    for (const analysis::DriftTable::Row& row : r.table.rows())
        rows.push_back({row.nivel, row.vx, row.ux_max, row.uy_max, row.drift_x, row.drift_y});
    return {{"equations", r.N},
            {"eigenvalues", r.modes.eigenvalues},
            {"periods", r.modes.periods},
            {"floor_weights", r.P},
            {"C1", r.C.front()},
            {"k", r.k},
            {"forces", r.F},
            {"masters", masters},
            {"drift_table", {{"columns", analysis::DriftTable::columns()}, {"rows", rows}}}};
}

}  // namespace

int main(int argc, char** argv)
{
    json out;
    int status = 0;
    try {
        if (argc != 2)
            throw FileError("Uso: analyze-frame ARCHIVO.json");
        const analysis::TextFieldSource form = read_form(argv[1]);
        const analysis::ModelInputs inputs = analysis::read_model_inputs(form);
        fe::Engine engine;
        out = to_json(analysis::run_static_analysis(engine, inputs,
                                                    [&form] { return analysis::read_seismic_inputs(form); }));
    } catch (const std::exception& e) {
        out = {{"error", e.what()}};
        status = 1;
    }
    // The E.030 messages, if any, are already on standard output; the result follows them.
    std::cout << out.dump(2) << std::endl;
    return status;
}
