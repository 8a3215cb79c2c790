// analyze-frame FILE.json [--report OUT.pdf [--member-forces-annex]] [--member-forces]: runs the seismic
// check of the frame described by FILE.json (a model file: the form's texts) along X
// and Y and prints the results as one JSON object, with --member-forces also every
// member's design forces; with --report it also writes the calculation report, through the
// write-report program beside it (the report's fonts need the GUI libraries, which the analysis alone should not pay
// for at start-up). A refused input, or a report that cannot be written, prints {"error": "..."} and exits with status
// 1; so does a standard output that cannot be written (a full disk, a closed output), with the reason on standard
// error. --member-forces-annex adds to the report the annex of every member's envelope.
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "analysis/forces/design_forces.h"
#include "analysis/check/drift_table.h"
#include "analysis/rules/e030_tables.h"
#include "analysis/files/model_file.h"
#include "analysis/files/read_inputs.h"
#include "analysis/check/seismic_check.h"
#include "analysis/rules/seismic_weight.h"
#include "analysis/common/system_error.h"
#include "engine/engine.h"
#include "engine/heap_settings.h"
#include "json_writer.h"
#include "member_forces_json.h"
#include "regularity_json.h"

namespace {

using analysis::ModalAxis;
using tools::JsonWriter;

// "X", "Y" and "RZ" as members of the open object.
void write_axes(JsonWriter& out, const std::array<std::vector<double>, 3>& values)
{
    out.member("X", values[static_cast<int>(ModalAxis::X)]);
    out.member("Y", values[static_cast<int>(ModalAxis::Y)]);
    out.member("RZ", values[static_cast<int>(ModalAxis::RZ)]);
}

void write_per_axis(JsonWriter& out, const std::array<std::vector<double>, 3>& values)
{
    out.begin_object();
    write_axes(out, values);
    out.end_object();
}

void write_participation(JsonWriter& out, const analysis::ModalParticipation& mp, analysis::Direction d)
{
    out.begin_object();
    write_axes(out, mp.fraction);
    out.key("cumulative");
    write_per_axis(out, mp.cumulative);
    if (d != analysis::Direction::None)
        out.member("reaches_90", analysis::reaches_90(mp, d));
    out.end_object();
}

void write_edge_pairs(JsonWriter& out, const std::vector<analysis::EdgePair>& pairs)
{
    out.begin_array();
    for (const analysis::EdgePair& p : pairs) {
        out.begin_array();
        out.value(p[0]);
        out.value(p[1]);
        out.end_array();
    }
    out.end_array();
}

void write_spectral(JsonWriter& out, const analysis::SpectralResult& s, const analysis::ModalTorsion& t)
{
    out.begin_object();
    out.member("Sa", s.Sa);
    out.member("Gamma", s.Gamma);
    out.member("base_shear", s.base_shear);
    out.member("storey_shears", s.storey_shears);
    out.member("displacements", s.displacements);
    out.member("drifts_permille", s.drifts_permille);
    out.member("V_static", s.V_static);
    out.member("scale_factor", s.scale_factor);
    out.member("torsion_moments", t.moments);
    out.key("edge_drifts_permille");
    write_edge_pairs(out, t.edge_drifts_permille);
    out.member("governing_drifts_permille", t.governing_drifts_permille);
    out.end_object();
}

void write_checks(JsonWriter& out, const analysis::E030Checks& c)
{
    out.begin_object();
    out.member("drift_limit_permille", c.drift_limit_permille);
    out.member("max_drift_permille", c.max_drift_permille);
    out.member("drift_ok", c.drift_ok);
    out.member("spectral_max_drift_permille", c.spectral_max_drift_permille);
    out.member("spectral_drift_ok", c.spectral_drift_ok);
    out.member("torsion_ratio", c.torsion_ratio);
    out.member("torsional_irregularity", tools::torsion_name(c.torsional_irregularity));
    out.member("static_method_applicable", c.static_method_applicable);
    out.member("static_method_reason", c.static_method_reason);
    out.end_object();
}

void write_drift_table(JsonWriter& out, const analysis::DriftTable& table)
{
    out.begin_object();
    out.key("columns").begin_array();
    for (const std::string& column : analysis::DriftTable::columns())
        out.value(column);
    out.end_array();
    out.key("rows").begin_array();
    for (const analysis::DriftTable::Row& row : table.rows()) {
        out.begin_array();
        out.value(row.nivel);
        for (const double v : {row.vx, row.ux_max, row.uy_max, row.drift_x, row.drift_y})
            out.value(v);
        out.end_array();
    }
    out.end_array();
    out.end_object();
}

/// The members of one direction's check, in the open object.
void write_direction_check(JsonWriter& out, const analysis::DirectionCheck& d)
{
    const analysis::StaticMethodResult& st = d.static_method;
    out.member("mode_used", st.used.mode + 1);
    out.member("period_used", st.used.period);
    out.member("period_static", st.used.period_static);
    out.member("C1", st.used.coefficient);
    out.member("C_over_R", st.used.C_over_R);
    out.member("C_over_R_design", st.used.C_over_R_design);
    out.member("k", st.k);
    out.member("forces", st.F);
    out.member("design_forces", st.F_design);
    out.key("masters").begin_array();
    for (const analysis::MasterDisplacement& m : st.masters) {
        out.begin_object();
        out.member("tag", m.tag);
        out.member("ux", m.ux);
        out.member("uy", m.uy);
        out.member("rz", m.rz);
        out.end_object();
    }
    out.end_array();
    out.key("drift_table");
    write_drift_table(out, st.table);
    out.key("spectral");
    write_spectral(out, d.spectral, d.modal_torsion);
    out.key("checks");
    write_checks(out, d.checks);
    out.member("design_drift_ok", d.design_drift_ok);
    out.key("separation").begin_object();
    out.member("height", d.separation.height);
    out.member("s", d.separation.s);
    out.member("largest_inelastic_displacement", d.separation.largest_displacement);
    out.member("setback", d.separation.setback);
    out.end_object();
}

void write_verdict(JsonWriter& out, const analysis::Verdict& v)
{
    out.begin_object();
    out.member("passes", v.passes);
    out.key("failed").begin_array();
    for (analysis::VerdictItem item : v.failed)
        out.value(analysis::verdict_key(item));
    out.end_array();
    out.end_object();
}

bool along_x(const analysis::DirectionCheck& d)
{
    return d.static_method.seismic.direction == analysis::Direction::X;
}

/// Everything of both directions under "directions"; the chosen one's members
/// also at the top level, as without a direction they are not.
std::string results_json(const analysis::ModelInputs& in, const analysis::SeismicCheck& r,
                         const analysis::DesignForces* forces)
{
    const analysis::ModalResult& m = r.modal;
    const analysis::DirectionCheck* chosen = nullptr;
    if (r.seismic.direction != analysis::Direction::None) {
        for (const analysis::DirectionCheck& d : r.directions)
            if (along_x(d) == (r.seismic.direction == analysis::Direction::X))
                chosen = &d;
        if (!chosen)
            throw std::logic_error("El análisis no tiene la dirección elegida.");
    }
    JsonWriter out;
    out.begin_object();
    out.key("verdict");
    write_verdict(out, r.verdict);
    out.member("category", analysis::category_name(r.category.category));
    out.member("category_source", r.category.from_U ? "U" : "model");
    out.member("system_allowed", r.system.allowed);
    out.member("system_rule", r.system.rule);
    out.member("design_method", r.seismic.design_method == analysis::DesignMethod::Static ? "static" : "modal");
    out.key("static_method").begin_object();
    out.member("applicable", r.static_method.applicable);
    out.member("reason", r.static_method.reason);
    out.end_object();
    out.member("spectral_modes_used", m.spectral_periods().periods.size());
    out.member("equations", m.N);
    out.member("modes", m.modes.periods.size());
    out.member("eigenvalues", m.modes.eigenvalues);
    out.member("periods", m.modes.periods);
    out.key("effective_mass_fraction");
    write_per_axis(out, m.participation.fraction);
    out.member("floor_weights", m.P);
    out.key("live_fraction").begin_array();
    for (int level = 1; level <= in.nz; ++level)
        out.value(analysis::live_fraction(in, level));
    out.end_array();
    std::vector<analysis::PlanPoint> centres;
    for (std::size_t j = 0; j < m.tables.Diap.rows(); ++j)
        centres.push_back({m.tables.Diap(j, 1), m.tables.Diap(j, 2)});
    out.key("centre_of_mass");
    tools::write_centres_of_mass(out, centres);
    out.key("regularity");
    tools::write_regularity(out, r.regularity, r.mass_irregularity, m.P, r.table_10);
    if (chosen)
        write_direction_check(out, *chosen);
    out.key("participation");
    write_participation(out, m.participation, r.seismic.direction);
    out.key("directions").begin_object();
    for (const analysis::DirectionCheck& d : r.directions) {
        out.key(along_x(d) ? "X" : "Y").begin_object();
        write_direction_check(out, d);
        tools::write_direction_regularity(out, r.irregularities[along_x(d) ? 0 : 1], d.static_method.governing_sign);
        out.end_object();
    }
    out.end_object();
    if (forces) {
        out.key("member_forces");
        tools::write_member_forces(out, *forces);
    }
    out.end_object();
    return out.text();
}

std::string error_json(const std::string& message)
{
    JsonWriter out;
    out.begin_object();
    out.member("error", message);
    out.end_object();
    return out.text();
}

struct Arguments {
    std::string model;
    std::optional<std::string> report;
    bool member_forces = false;
    bool annex = false;  ///< --member-forces-annex, for the report
};

/// FILE, then the options in any order, each once.
Arguments parse_arguments(int argc, char** argv)
{
    const analysis::ModelFileError usage(
        "Uso: analyze-frame ARCHIVO.json [--report INFORME.pdf [--member-forces-annex]] [--member-forces]");
    if (argc < 2)
        throw usage;
    Arguments args{argv[1], std::nullopt, false, false};
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--report" && i + 1 < argc && !args.report)
            args.report = argv[++i];
        else if (option == "--member-forces" && !args.member_forces)
            args.member_forces = true;
        else if (option == "--member-forces-annex" && !args.annex)
            args.annex = true;
        else
            throw usage;
    }
    if (args.annex && !args.report)
        throw usage;
    return args;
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

/// Runs write-report MODEL OUT [--member-forces-annex] without a shell; when it fails, throws with
/// the reason it printed on its standard output. The child dies with this
/// process (a kill included), so that no report is written after it ended.
void write_report(const std::string& model, const std::string& pdf, bool annex)
{
    const std::string program = own_folder() + "write-report";
    int said_pipe[2];
    if (pipe2(said_pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("No se pudo escribir el informe: no se pudo iniciar write-report.");
    std::string name = "write-report", m = model, p = pdf, a = "--member-forces-annex";
    char* args[] = {name.data(), m.data(), p.data(), annex ? a.data() : nullptr, nullptr};
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls until the exec. The death signal survives the exec; a
        // parent gone before it was set is seen in getppid().
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent ||
            dup2(said_pipe[1], STDOUT_FILENO) < 0)
            _exit(127);
        execv(program.c_str(), args);
        _exit(127);
    }
    close(said_pipe[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; child > 0 && (n = read(said_pipe[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            said.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
    close(said_pipe[0]);
    int status = 0;
    pid_t waited = -1;
    while (child > 0 && (waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    if (child < 0 || waited != child || (WIFEXITED(status) && WEXITSTATUS(status) == 127 && said.empty()))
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
    fe::keepFreedMemoryForReuse();
    std::string out;
    int status = 0;
    try {
        const Arguments args = parse_arguments(argc, argv);
        const analysis::TextFieldSource form = analysis::read_model_file(args.model);
        const analysis::ModelInputs inputs = analysis::read_model_inputs(form);
        // The engine lives as long as the process, which hands its memory back at once on exit:
        // taking the model apart block by block cost the largest frame's run 1 % of its time.
        static fe::Engine* const engine = new fe::Engine;
        const analysis::SeismicCheck check =
            analysis::run_seismic_check(*engine, inputs, form, analysis::CheckedDirections::Both);
        std::optional<analysis::DesignForces> forces;
        if (args.member_forces)
            forces = analysis::run_design_forces(*engine, inputs, check);
        out = results_json(inputs, check, forces ? &*forces : nullptr);
        if (args.report)
            write_report(args.model, *args.report, args.annex);
    } catch (const std::bad_alloc&) {
        out = error_json("No hay memoria suficiente para el análisis.");
        status = 1;
    } catch (const std::exception& e) {
        out = error_json(e.what());
        status = 1;
    }
    // The E.030 messages, if any, are already on standard output; the result follows them.
    // A message may quote a file name that is not UTF-8: its bytes are replaced, not refused.
    errno = 0;
    std::cout << out << std::endl;
    if (!std::cout) {
        const int error = errno;
        std::cerr << "analyze-frame: no se pudo escribir el resultado en la salida estándar"
                  << (error ? ": " + analysis::spanish_reason(error) : std::string()) << "." << std::endl;
        return 1;
    }
    return status;
}
