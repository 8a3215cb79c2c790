// analyze-frame FILE.json [--report OUT.pdf]: runs the seismic check of the
// frame described by FILE.json (a model file: the form's texts) along X and
// Y and prints the results as one JSON object; with --report it also writes the calculation report, through the
// write-report program beside it (the report's fonts need the GUI libraries, which the analysis alone should not pay
// for at start-up). A refused input, or a report that cannot be written, prints {"error": "..."} and exits with status
// 1; so does a standard output that cannot be written (a full disk, a closed output), with the reason on standard
// error.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "analysis/drift_table.h"
#include "analysis/model_file.h"
#include "analysis/read_inputs.h"
#include "analysis/seismic_check.h"
#include "analysis/seismic_weight.h"
#include "analysis/system_error.h"
#include "engine/engine.h"
#include "regularity_json.h"

namespace {

using json = nlohmann::ordered_json;
using analysis::ModalAxis;

json per_axis(const std::array<std::vector<double>, 3>& values)
{
    return {{"X", values[static_cast<int>(ModalAxis::X)]},
            {"Y", values[static_cast<int>(ModalAxis::Y)]},
            {"RZ", values[static_cast<int>(ModalAxis::RZ)]}};
}

const char* irregularity_name(analysis::TorsionalIrregularity t)
{
    switch (t) {
    case analysis::TorsionalIrregularity::None: return "none";
    case analysis::TorsionalIrregularity::Irregular: return "irregular";
    case analysis::TorsionalIrregularity::Extreme: return "extreme";
    }
    return "?";
}

json participation(const analysis::ModalParticipation& mp, analysis::Direction d)
{
    json p = per_axis(mp.fraction);
    p["cumulative"] = per_axis(mp.cumulative);
    if (d != analysis::Direction::None)
        p["reaches_90"] = analysis::reaches_90(mp, d);
    return p;
}

json edge_pairs(const std::vector<analysis::EdgePair>& pairs)
{
    json out = json::array();
    for (const analysis::EdgePair& p : pairs)
        out.push_back({p[0], p[1]});
    return out;
}

json spectral(const analysis::SpectralResult& s, const analysis::ModalTorsion& t)
{
    return {{"Sa", s.Sa},
            {"Gamma", s.Gamma},
            {"base_shear", s.base_shear},
            {"storey_shears", s.storey_shears},
            {"displacements", s.displacements},
            {"drifts_permille", s.drifts_permille},
            {"V_static", s.V_static},
            {"scale_factor", s.scale_factor},
            {"torsion_moments", t.moments},
            {"edge_drifts_permille", edge_pairs(t.edge_drifts_permille)},
            {"governing_drifts_permille", t.governing_drifts_permille}};
}

json checks(const analysis::E030Checks& c)
{
    return {{"drift_limit_permille", c.drift_limit_permille},
            {"max_drift_permille", c.max_drift_permille},
            {"drift_ok", c.drift_ok},
            {"spectral_max_drift_permille", c.spectral_max_drift_permille},
            {"spectral_drift_ok", c.spectral_drift_ok},
            {"torsion_ratio", c.torsion_ratio},
            {"torsional_irregularity", irregularity_name(c.torsional_irregularity)},
            {"static_method_applicable", c.static_method_applicable},
            {"static_method_reason", c.static_method_reason}};
}

/// The keys of one direction's check.
json direction_json(const analysis::DirectionCheck& d)
{
    const analysis::StaticMethodResult& st = d.static_method;
    json masters = json::array();
    for (const analysis::MasterDisplacement& m : st.masters)
        masters.push_back({{"tag", m.tag}, {"ux", m.ux}, {"uy", m.uy}, {"rz", m.rz}});
    json rows = json::array();
    for (const analysis::DriftTable::Row& row : st.table.rows())
        rows.push_back({row.nivel, row.vx, row.ux_max, row.uy_max, row.drift_x, row.drift_y});
    return {{"mode_used", st.used.mode + 1},
            {"period_used", st.used.period},
            {"C1", st.used.coefficient},
            {"C_over_R", st.used.C_over_R},
            {"C_over_R_design", st.used.C_over_R_design},
            {"k", st.k},
            {"forces", st.F},
            {"design_forces", st.F_design},
            {"masters", masters},
            {"drift_table", {{"columns", analysis::DriftTable::columns()}, {"rows", rows}}},
            {"spectral", spectral(d.spectral, d.modal_torsion)},
            {"checks", checks(d.checks)}};
}

/// Everything of both directions under "directions"; the chosen one's keys
/// also at the top level, as without a direction they are not.
json to_json(const analysis::ModelInputs& in, const analysis::SeismicCheck& r)
{
    const analysis::ModalResult& m = r.modal;
    std::vector<double> live;
    for (int level = 1; level <= in.nz; ++level)
        live.push_back(analysis::live_fraction(in, level));
    json out = {{"equations", m.N},
                {"modes", m.modes.periods.size()},
                {"eigenvalues", m.modes.eigenvalues},
                {"periods", m.modes.periods},
                {"effective_mass_fraction", per_axis(m.participation.fraction)},
                {"floor_weights", m.P},
                {"live_fraction", live}};
    json directions = json::object();
    for (const analysis::DirectionCheck& d : r.directions) {
        const bool along_x = d.static_method.seismic.direction == analysis::Direction::X;
        json& one = directions[along_x ? "X" : "Y"] = direction_json(d);
        tools::add_direction_regularity(one, r.irregularities[along_x ? 0 : 1], d.static_method.governing_sign);
    }
    std::vector<analysis::PlanPoint> centres;
    for (std::size_t j = 0; j < m.tables.Diap.rows(); ++j)
        centres.push_back({m.tables.Diap(j, 1), m.tables.Diap(j, 2)});
    out["centre_of_mass"] = tools::centre_of_mass_json(centres);
    out["regularity"] = tools::regularity_json(r.regularity);
    if (r.seismic.direction != analysis::Direction::None) {
        const json& chosen = directions.at(r.seismic.direction == analysis::Direction::X ? "X" : "Y");
        for (const char* key : {"mode_used", "period_used", "C1", "C_over_R", "C_over_R_design", "k", "forces",
                                "design_forces", "masters", "drift_table"})
            out[key] = chosen.at(key);
        out["spectral"] = chosen.at("spectral");
        out["checks"] = chosen.at("checks");
    }
    out["participation"] = participation(m.participation, r.seismic.direction);
    out["directions"] = directions;
    return out;
}

struct Arguments {
    std::string model;
    std::optional<std::string> report;
};

Arguments parse_arguments(int argc, char** argv)
{
    if (argc == 2)
        return {argv[1], std::nullopt};
    if (argc == 4 && std::string(argv[2]) == "--report")
        return {argv[1], std::string(argv[3])};
    throw analysis::ModelFileError("Uso: analyze-frame ARCHIVO.json [--report INFORME.pdf]");
}

/// The folder of this program, from the kernel (not from argv[0] or the
/// environment, so that nothing outside can point it at another program).
std::string own_folder()
{
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0)
        throw std::runtime_error("No se pudo ubicar el programa write-report.");
    path.resize(static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

/// Runs write-report MODEL OUT without a shell; when it fails, throws with
/// the reason it printed on its standard output.
void write_report(const std::string& model, const std::string& pdf)
{
    const std::string program = own_folder() + "write-report";
    int said_pipe[2];
    if (pipe(said_pipe) != 0)
        throw std::runtime_error("No se pudo escribir el informe: no se pudo iniciar write-report.");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, said_pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, said_pipe[0]);
    std::string name = "write-report", m = model, p = pdf;
    char* args[] = {name.data(), m.data(), p.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(said_pipe[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; spawned == 0 && (n = read(said_pipe[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    close(said_pipe[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child)
        throw std::runtime_error("No se pudo escribir el informe: no se pudo ejecutar " + program + ".");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        while (!said.empty() && (said.back() == '\n' || said.back() == '\r'))
            said.pop_back();
        throw std::runtime_error(said.empty() ? "No se pudo escribir el informe." : said);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    json out;
    int status = 0;
    try {
        const Arguments args = parse_arguments(argc, argv);
        const analysis::TextFieldSource form = analysis::read_model_file(args.model);
        const analysis::ModelInputs inputs = analysis::read_model_inputs(form);
        fe::Engine engine;
        out = to_json(inputs, analysis::run_seismic_check(engine, inputs, form, analysis::CheckedDirections::Both));
        if (args.report)
            write_report(args.model, *args.report);
    } catch (const std::bad_alloc&) {
        out = {{"error", "No hay memoria suficiente para el análisis."}};
        status = 1;
    } catch (const std::exception& e) {
        out = {{"error", e.what()}};
        status = 1;
    }
    // The E.030 messages, if any, are already on standard output; the result follows them.
    // A message may quote a file name that is not UTF-8: its bytes are replaced, not refused.
    errno = 0;
    std::cout << out.dump(2, ' ', false, json::error_handler_t::replace) << std::endl;
    if (!std::cout) {
        const int error = errno;
        std::cerr << "analyze-frame: no se pudo escribir el resultado en la salida estándar"
                  << (error ? ": " + analysis::spanish_reason(error) : std::string()) << "." << std::endl;
        return 1;
    }
    return status;
}
