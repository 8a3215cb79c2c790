// The headless driver, run as a separate process on the files of tests/data.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "reference_run.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"

namespace {

struct DriverRun {
    std::string out;
    int status = -1;
};

/// Runs `program` (a path) on `arguments` (quoted for the shell), after the shell commands
/// `before`; its standard output and exit status.
DriverRun run_program(const std::string& program, const std::string& arguments, const std::string& before = {})
{
    // The timeout ends a program that would wait on a FIFO, so that this test cannot hang.
    const std::string command = before + "timeout 300 '" + program + "' " + arguments + " 2>/dev/null";
    DriverRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

/// Runs the driver on `model` (a path), with `more` after it on the command line and the
/// shell commands `before` ahead of it.
DriverRun run_driver(const std::string& model, const std::string& more = {}, const std::string& before = {})
{
    return run_program(ANALYZE_FRAME_PATH, "'" + model + "'" + more, before);
}

DriverRun analyze_frame(const std::string& file, const std::string& more = {})
{
    return run_driver(std::string(TERVANE_TEST_DATA_DIR) + "/" + file, more);
}

using test::contents_of;

std::string error_of(const DriverRun& run)
{
    const nlohmann::json r = nlohmann::json::parse(run.out, nullptr, false);
    return r.is_object() && r.contains("error") ? r.at("error").get<std::string>() : "(no error: " + run.out + ")";
}

class AnalyzeFrameFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.valid());
        std::ofstream(model, std::ios::binary) << contents_of(std::string(TERVANE_TEST_DATA_DIR) + "/frame_small.json");
    }
    test::TempFolder temp;
    const std::string& folder = temp.folder();
    const std::string model = temp.path("m.json");
};

TEST(AnalyzeFrame, PrintsTheWholeResultAsJson)
{
    const DriverRun run = analyze_frame("frame_small.json");
    ASSERT_EQ(run.status, 0) << run.out;
    const nlohmann::json r = nlohmann::json::parse(run.out);
    EXPECT_EQ(r.at("equations"), 3 * 2 * (9 + 1));
    EXPECT_EQ(r.at("eigenvalues").size(), 12u);
    EXPECT_EQ(r.at("periods").size(), 12u);
    EXPECT_EQ(r.at("floor_weights").size(), 2u);
    EXPECT_EQ(r.at("forces").size(), 2u);
    EXPECT_EQ(r.at("modes"), 12);
    for (const char* axis : {"X", "Y", "RZ"})
        EXPECT_EQ(r.at("effective_mass_fraction").at(axis).size(), 12u) << axis;
    EXPECT_GE(r.at("mode_used").get<int>(), 1);
    EXPECT_EQ(r.at("period_used"), r.at("periods")[r.at("mode_used").get<int>() - 1]);
    EXPECT_TRUE(r.at("C1").is_number());
    EXPECT_GE(r.at("C_over_R_design").get<double>(), 0.11);
    EXPECT_EQ(r.at("design_forces").size(), 2u);
    EXPECT_TRUE(r.at("k").is_number());
    ASSERT_EQ(r.at("masters").size(), 2u);
    EXPECT_EQ(r.at("masters")[1].at("tag"), 1001);
    EXPECT_TRUE(r.at("masters")[1].at("uy").is_number());
    EXPECT_EQ(r.at("participation").at("cumulative").at("Y").size(), 12u);
    EXPECT_TRUE(r.at("participation").at("reaches_90").get<bool>());
    for (const char* key : {"Sa", "Gamma", "storey_shears", "displacements", "drifts_permille"})
        EXPECT_FALSE(r.at("spectral").at(key).empty()) << key;
    EXPECT_GE(r.at("spectral").at("scale_factor").get<double>(), 1.0);
    EXPECT_EQ(r.at("checks").at("drift_limit_permille"), 7.0);
    EXPECT_EQ(r.at("checks").at("torsional_irregularity"), "regular");
    EXPECT_TRUE(r.at("checks").at("static_method_applicable").get<bool>());
    const nlohmann::json& table = r.at("drift_table");
    EXPECT_EQ(table.at("columns")[4], "DriftX(\xE2\x80\xB0)");
    ASSERT_EQ(table.at("rows").size(), 2u);
    EXPECT_EQ(table.at("rows")[0][0], 1);
    EXPECT_GT(table.at("rows")[1][3].get<double>(), 0.0);  // a Y analysis moves the floors along Y
}

// The OpenSees reference runs read as models: the driver reproduces their key figures.
TEST(AnalyzeFrame, ReadsTheReferenceRuns)
{
    for (const char* name : {"A", "P", "Q", "R"}) {
        SCOPED_TRACE(name);
        const DriverRun run = analyze_frame(std::string(name) + ".json");
        ASSERT_EQ(run.status, 0) << run.out;
        const nlohmann::json r = nlohmann::json::parse(run.out);
        const nlohmann::json ref = analysis::test::reference_run(name);
        EXPECT_EQ(r.at("modes"), ref.at("modes"));
        // The period, not the mode's number: two modes of equal period may come in either order.
        EXPECT_NEAR(r.at("period_used").get<double>(), ref.at("period_used").get<double>(),
                    1e-9 * ref.at("period_used").get<double>());
        EXPECT_NEAR(r.at("C_over_R_design").get<double>(), ref.at("C_over_R_design").get<double>(), 1e-12);
        EXPECT_EQ(r.at("drift_table").at("rows"), ref.at("drift_table_round4"));
        EXPECT_EQ(r.at("checks").at("drift_ok"), ref.at("checks").at("drift_ok"));
        for (const char* d : {"X", "Y"})
            EXPECT_NEAR(r.at("directions").at(d).at("period_static").get<double>(),
                        ref.at("directions").at(d).at("period_static").get<double>(),
                        1e-9 * ref.at("directions").at(d).at("period_static").get<double>())
                << d;
        EXPECT_EQ(r.at("spectral_modes_used"), ref.at("spectral_modes_used"));
        EXPECT_EQ(r.at("regularity").at("mass_irregularity"), ref.at("regularity").at("mass_irregularity"));
        EXPECT_EQ(r.at("regularity").at("torsion_counting_factor_f"),
                  ref.at("regularity").at("torsion_counting_factor_f"));
    }
}

// Every member's design forces on request, in the layout of the OpenSees runs; nothing of them without it.
TEST(AnalyzeFrame, PrintsTheMemberForcesOnRequest)
{
    const nlohmann::json ref = analysis::test::reference_run("member_forces/B");
    DriverRun run = analyze_frame("B.json", " --member-forces");
    ASSERT_EQ(run.status, 0) << run.out;
    nlohmann::json r = nlohmann::json::parse(run.out);
    const nlohmann::json& elements = r.at("member_forces").at("elements");
    ASSERT_EQ(elements.size(), ref.at("member_forces").at("element_count").get<std::size_t>());
    for (const nlohmann::json& e : ref.at("member_forces").at("elements")) {
        const nlohmann::json& mine = elements.at(e.at("tag").get<std::size_t>());
        EXPECT_EQ(mine.at("tag"), e.at("tag"));
        EXPECT_EQ(mine.at("kind"), e.at("kind"));
        for (const char* c : {"CM", "U1", "envelope_max"}) {
            const auto expected = e.at("end_forces").at(c).get<std::vector<double>>();
            const auto actual = mine.at("end_forces").at(c).get<std::vector<double>>();
            ASSERT_EQ(actual.size(), 12u);
            double largest = 0;
            for (double v : expected)
                largest = std::max(largest, std::abs(v));
            for (std::size_t k = 0; k < 12; ++k)
                EXPECT_NEAR(actual[k], expected[k], 1e-9 * largest) << e.at("tag") << " " << c << " " << k;
        }
    }
    run = analyze_frame("B.json");
    EXPECT_FALSE(nlohmann::json::parse(run.out).contains("member_forces"));
    EXPECT_EQ(analyze_frame("B.json", " --member-forces --member-forces").status, 1);
    EXPECT_EQ(analyze_frame("B.json", " --forces").status, 1);
}

// The verdict and what it rests on, at the top level; a category and a design method from the file.
TEST_F(AnalyzeFrameFiles, PrintsTheOverallVerdictAndWhatItRestsOn)
{
    DriverRun run = run_driver(model);
    ASSERT_EQ(run.status, 0) << run.out;
    nlohmann::json r = nlohmann::json::parse(run.out);
    EXPECT_EQ(r.at("verdict").at("passes"), r.at("verdict").at("failed").empty());
    EXPECT_EQ(r.at("category"), "C");
    EXPECT_EQ(r.at("category_source"), "U");
    EXPECT_EQ(r.at("design_method"), "modal");
    EXPECT_TRUE(r.at("system_allowed").get<bool>());
    EXPECT_TRUE(r.at("regularity").at("table_10").at("allowed").get<bool>());
    EXPECT_EQ(r.at("regularity").at("mass_irregularity_ratios").at("level_verdict").back(), "not checked (roof)");
    for (const char* d : {"X", "Y"}) {
        const nlohmann::json& sep = r.at("directions").at(d).at("separation");
        EXPECT_DOUBLE_EQ(sep.at("s").get<double>(), 0.036);  // 0.006 x 6 m
        EXPECT_GE(sep.at("setback").get<double>(), 0.018);
    }

    std::string text = contents_of(model);
    text.insert(text.rfind('}'), ", \"category\": \"A2\", \"design_method\": \"static\"");
    std::string with_u = text;
    with_u.replace(with_u.find("\"U\": \"1.0\""), 10, "\"U\": \"1.5\"");
    std::ofstream(model, std::ios::binary | std::ios::trunc) << with_u;
    run = run_driver(model);
    ASSERT_EQ(run.status, 0) << run.out;
    r = nlohmann::json::parse(run.out);
    EXPECT_EQ(r.at("category"), "A2");
    EXPECT_EQ(r.at("category_source"), "model");
    EXPECT_EQ(r.at("design_method"), "static");
    EXPECT_FALSE(r.at("system_allowed").get<bool>());  // A2 in zone 4 (Table 6)
    EXPECT_FALSE(r.at("verdict").at("passes").get<bool>());
    const nlohmann::json& failed = r.at("verdict").at("failed");
    EXPECT_NE(std::find(failed.begin(), failed.end(), "table_6"), failed.end()) << failed.dump();

    std::ofstream(model, std::ios::binary | std::ios::trunc) << text;  // A2 with U = 1.0
    run = run_driver(model);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(error_of(run), "\"U\": vale 1 y no corresponde a la categoría A2, que pide U = 1.5 (Tabla 5): corrija U "
                             "o la categoría.");
}

// A run of a frame typed with lists, which its file writes as JSON arrays.
TEST(AnalyzeFrame, ReadsARunOfListedBays)
{
    const DriverRun run = analyze_frame("G1b.json");
    ASSERT_EQ(run.status, 0) << run.out;
    const nlohmann::json r = nlohmann::json::parse(run.out);
    const nlohmann::json ref = analysis::test::reference_run("G1b");
    EXPECT_EQ(r.at("equations"), ref.at("N"));
    const std::vector<double> periods = r.at("periods");
    const std::vector<double> expected = ref.at("periods");
    ASSERT_EQ(periods.size(), expected.size());
    for (std::size_t i = 0; i < periods.size(); ++i)
        EXPECT_NEAR(periods[i], expected[i], 1e-9 * expected[i]) << i;
}

// Both directions under "directions", each with the keys the top level holds
// for the chosen one; a file without a direction has them there alone.
TEST(AnalyzeFrame, PrintsBothDirections)
{
    const char* direction_keys[] = {"mode_used",       "period_used", "C1",       "C_over_R",
                                    "C_over_R_design", "k",           "forces",   "design_forces",
                                    "masters",         "drift_table", "spectral", "checks"};
    for (const char* name : {"C", "H", "W"}) {
        SCOPED_TRACE(name);
        const DriverRun run = analyze_frame(std::string(name) + ".json");
        ASSERT_EQ(run.status, 0) << run.out;
        const nlohmann::json r = nlohmann::json::parse(run.out);
        const nlohmann::json ref = analysis::test::reference_run(name);
        const std::string direction = ref.at("inputs").at("direction");
        const bool chosen = direction != "none";
        EXPECT_EQ(r.at("live_fraction"), ref.at("seismic_weight").at("live_fraction"));
        for (const char* d : {"X", "Y"}) {
            SCOPED_TRACE(d);
            const nlohmann::json& mine = r.at("directions").at(d);
            const nlohmann::json& theirs = ref.at("directions").at(d);
            for (const char* key : direction_keys)
                EXPECT_TRUE(mine.contains(key)) << key;
            EXPECT_EQ(mine.at("drift_table").at("rows"), theirs.at("drift_table_round4"));
            const nlohmann::json& spectral = mine.at("spectral");
            const std::vector<double> governing = spectral.at("governing_drifts_permille");
            const std::vector<double> expected = theirs.at("spectral").at("governing_drifts_permille");
            ASSERT_EQ(governing.size(), expected.size());
            for (std::size_t j = 0; j < governing.size(); ++j)
                EXPECT_NEAR(governing[j], expected[j], 1e-7 * expected[j]) << j;
            EXPECT_EQ(spectral.at("edge_drifts_permille").size(), governing.size());
            EXPECT_EQ(spectral.at("torsion_moments").size(), governing.size());
            EXPECT_NEAR(mine.at("checks").at("spectral_max_drift_permille").get<double>(),
                        theirs.at("spectral").at("max_edge_drift_permille").get<double>(), 1e-6);
        }
        for (const char* key : direction_keys)
            EXPECT_EQ(r.contains(key), chosen) << key;
        if (chosen) {
            EXPECT_EQ(r.at("drift_table"), r.at("directions").at(direction).at("drift_table"));
        }
    }
}

// A tall first storey typed as lists: the regularity, the centres of mass and
// each direction's irregularities in the output, as the OpenSees run has them.
TEST(AnalyzeFrame, PrintsTheRegularityOfAFrameTypedWithLists)
{
    const DriverRun run = analyze_frame("G1b.json");
    ASSERT_EQ(run.status, 0) << run.out;
    const nlohmann::json r = nlohmann::json::parse(run.out);
    const nlohmann::json ref = analysis::test::reference_run("G1b");
    const nlohmann::json& regularity = r.at("regularity");
    EXPECT_EQ(regularity.at("Ia"), 0.5);
    EXPECT_EQ(regularity.at("Ip"), 1.0);
    EXPECT_EQ(regularity.at("R_required"), 4.0);
    EXPECT_EQ(regularity.at("R_ok"), false);
    EXPECT_EQ(regularity.at("regular"), false);
    EXPECT_EQ(regularity.at("drift_factor"), 0.85);
    const nlohmann::json& centres = r.at("centre_of_mass");
    const nlohmann::json& expected = ref.at("centre_of_mass").at("levels");
    ASSERT_EQ(centres.size(), expected.size());
    for (std::size_t i = 0; i < centres.size(); ++i)
        for (const char* k : {"x", "y"})
            EXPECT_NEAR(centres[i].at(k).get<double>(), expected[i].at(k).get<double>(), 1e-12 * 24) << i;
    for (const char* d : {"X", "Y"}) {
        SCOPED_TRACE(d);
        const nlohmann::json& mine = r.at("directions").at(d);
        EXPECT_EQ(mine.at("governing_sign"), 1);
        EXPECT_EQ(mine.at("soft_storey").at("verdict"), "extreme");
        EXPECT_TRUE(mine.at("soft_storey").at("ratio_to_storey_above").back().is_null());
        EXPECT_EQ(mine.at("soft_storey").at("stiffness").size(), 6u);
        EXPECT_EQ(mine.at("torsional_irregularity"), "regular");
        EXPECT_EQ(mine.at("drift_table").at("rows"), ref.at("directions").at(d).at("drift_table_round4"));
    }
}

TEST(AnalyzeFrame, ABadFieldIsAnErrorWithStatusOne)
{
    const DriverRun run = analyze_frame("frame_bad_field.json");
    EXPECT_EQ(run.status, 1);
    const nlohmann::json r = nlohmann::json::parse(run.out);
    EXPECT_EQ(r.size(), 1u);
    EXPECT_NE(r.at("error").get<std::string>().find("X · Distancia"), std::string::npos) << run.out;

    // The OpenSees run of Z = 0 was refused before anything was computed.
    const DriverRun no_action = analyze_frame("Z1.json");
    EXPECT_EQ(no_action.status, 1);
    const nlohmann::json z1 = nlohmann::json::parse(no_action.out);
    EXPECT_EQ(z1.size(), 1u);
    EXPECT_NE(z1.at("error").get<std::string>().find("\"Z\": el valor debe ser mayor que cero"), std::string::npos)
        << no_action.out;

    const DriverRun missing = analyze_frame("no_such_file.json");
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(nlohmann::json::parse(missing.out).contains("error"));
}

// --report writes the calculation report and still prints the JSON; a report
// that cannot be written is an error.
TEST(AnalyzeFrame, WritesTheReportOnRequest)
{
    char folder[] = "/tmp/analyze_frame_test_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string pdf = std::string(folder) + "/informe.pdf";
    const DriverRun run = analyze_frame("B.json", " --report '" + pdf + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(nlohmann::json::parse(run.out), nlohmann::json::parse(analyze_frame("B.json").out));
    std::ifstream file(pdf, std::ios::binary);
    std::string head(5, '\0');
    file.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    std::remove(pdf.c_str());

    const DriverRun unwritable = analyze_frame("B.json", " --report '" + std::string(folder) + "/no/such/informe.pdf'");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(error_of(unwritable).find("no existe ese archivo o carpeta"), std::string::npos) << unwritable.out;
    const DriverRun usage = analyze_frame("B.json", " --report");
    EXPECT_EQ(usage.status, 1);
    EXPECT_NE(usage.out.find("--report"), std::string::npos);
    rmdir(folder);
}

// The report never replaces the model it is made of, however the path is spelt, nor
// anything that is not a regular file.
TEST_F(AnalyzeFrameFiles, TheReportReplacesNeitherTheModelNorASpecialFile)
{
    const std::string before = contents_of(model);
    ASSERT_EQ(mkdir((folder + "/sub").c_str(), 0755), 0);
    ASSERT_EQ(symlink("m.json", (folder + "/link.pdf").c_str()), 0);
    ASSERT_EQ(mkfifo((folder + "/fifo.pdf").c_str(), 0644), 0);
    const std::pair<std::string, const char*> cases[] = {
        {model, "del que se leen los datos"},
        {folder + "/./m.json", "del que se leen los datos"},
        {folder + "/sub/../m.json", "del que se leen los datos"},
        {folder + "/link.pdf", "del que se leen los datos"},
        {folder + "/fifo.pdf", "es una tubería (FIFO)"},
        {folder + "/sub", "es una carpeta"},
    };
    for (const auto& [report, says] : cases) {
        const DriverRun run = run_driver(model, " --report '" + report + "'");
        EXPECT_EQ(run.status, 1) << report;
        EXPECT_NE(error_of(run).find(says), std::string::npos) << report << ": " << run.out;
    }
    EXPECT_EQ(contents_of(model), before);
    struct stat st {};
    ASSERT_EQ(stat((folder + "/fifo.pdf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A write-protected report is refused and left as it was; a dangling link gets its file.
TEST_F(AnalyzeFrameFiles, TheReportRespectsAProtectedFileAndALink)
{
    const std::string protected_pdf = folder + "/protegido.pdf";
    std::ofstream(protected_pdf) << "an earlier report";
    ASSERT_EQ(chmod(protected_pdf.c_str(), 0444), 0);
    const DriverRun refused = run_driver(model, " --report '" + protected_pdf + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(error_of(refused).find("está protegido contra escritura"), std::string::npos) << refused.out;
    EXPECT_EQ(contents_of(protected_pdf), "an earlier report");

    ASSERT_EQ(symlink("nuevo.pdf", (folder + "/enlace.pdf").c_str()), 0);
    const DriverRun linked = run_driver(model, " --report '" + folder + "/enlace.pdf'");
    EXPECT_EQ(linked.status, 0) << linked.out;
    EXPECT_EQ(contents_of(folder + "/nuevo.pdf").substr(0, 5), "%PDF-");
    struct stat st {};
    ASSERT_EQ(lstat((folder + "/enlace.pdf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// The driver ended while its report is being made, by any signal: the report ends with it and
// nothing is written after. A stand-in write-report beside a copy of the driver says when it
// runs, then waits to be let go before it writes its file.
TEST_F(AnalyzeFrameFiles, NoReportIsWrittenAfterTheDriverEnds)
{
    const std::string driver = folder + "/analyze-frame", ready = folder + "/ready", go = folder + "/go";
    ASSERT_EQ(std::system(("cp '" + std::string(ANALYZE_FRAME_PATH) + "' '" + driver + "'").c_str()), 0);
    ASSERT_EQ(mkfifo(ready.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
    std::ofstream(folder + "/write-report")
        << "#!/bin/sh\necho ready > '" << ready << "'\nread line < '" << go << "'\necho late > \"$2\"\n";
    ASSERT_EQ(chmod((folder + "/write-report").c_str(), 0755), 0);
    // The stand-in, orphaned, becomes a child of this process, which can then wait for it.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const std::string pdf = folder + "/informe.pdf";
    for (const int signal : {SIGKILL, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const pid_t running = fork();
        ASSERT_GE(running, 0);
        if (running == 0) {
            // A signal ignored or blocked here (a run under nohup) would be so in the driver too.
            std::signal(signal, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            execl(driver.c_str(), driver.c_str(), model.c_str(), "--report", pdf.c_str(), nullptr);
            _exit(127);
        }
        // Opening the FIFO waits for the stand-in to open it: it runs.
        const int said = open(ready.c_str(), O_RDONLY);
        ASSERT_GE(said, 0);
        char buffer[16];
        EXPECT_GT(read(said, buffer, sizeof buffer), 0);
        close(said);
        ASSERT_EQ(kill(running, signal), 0);
        int status = 0;
        ASSERT_EQ(waitpid(running, &status, 0), running);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        // Let a stand-in that outlived the driver go on (read and write ends: never waits).
        const int let_go = open(go.c_str(), O_RDWR);
        ASSERT_GE(let_go, 0);
        ASSERT_EQ(write(let_go, "go\n", 3), 3);
        const pid_t orphan = waitpid(-1, &status, 0);
        close(let_go);
        EXPECT_GT(orphan, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        EXPECT_NE(access(pdf.c_str(), F_OK), 0) << "a report was written after the driver ended";
        std::remove(pdf.c_str());
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

// Only a regular file of sensible size and nesting is read: a FIFO does not make the driver wait.
TEST_F(AnalyzeFrameFiles, ReadsOnlyABoundedRegularFile)
{
    ASSERT_EQ(mkfifo((folder + "/fifo.json").c_str(), 0644), 0);
    std::ofstream(folder + "/deep.json") << std::string(70000, '[') << std::string(70000, ']');
    const std::pair<std::string, const char*> cases[] = {
        {folder + "/fifo.json", "es una tubería (FIFO)"},
        {folder, "es una carpeta"},
        {"/dev/zero", "es un dispositivo"},
        {folder + "/deep.json", "más de 32 niveles"},
    };
    // write-report, the program --report runs beside the driver, reads them the same way.
    const std::string driver = ANALYZE_FRAME_PATH;
    const std::string write_report = driver.substr(0, driver.rfind('/') + 1) + "write-report";
    const std::string pdf = folder + "/informe.pdf";
    for (const auto& [file, says] : cases) {
        const DriverRun run = run_driver(file);
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_NE(error_of(run).find(says), std::string::npos) << file << ": " << run.out;
        const DriverRun report = run_program(write_report, "'" + file + "' '" + pdf + "'");
        EXPECT_EQ(report.status, 1) << file;
        EXPECT_NE(report.out.find(says), std::string::npos) << file << ": " << report.out;
        EXPECT_NE(access(pdf.c_str(), F_OK), 0);
    }
}

TEST(AnalyzeFrame, ExitsWithOneWhenItsOutputCannotBeWritten)
{
    const std::string driver =
        std::string("'") + ANALYZE_FRAME_PATH + "' '" + TERVANE_TEST_DATA_DIR + "/frame_small.json' 2>/dev/null";
    for (const char* output : {" >/dev/full", " >&-"}) {
        const int raw = std::system((driver + output).c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << output << ": " << raw;
    }
    EXPECT_EQ(std::system((driver + " >/dev/null").c_str()), 0);
}

// Running out of memory is a refusal in Spanish, not std::bad_alloc.
TEST_F(AnalyzeFrameFiles, MemoryExhaustionIsASpanishRefusal)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit would leave";
#endif
    std::string big = contents_of(model);
    big.replace(big.find("\"dx\": \"5\""), 9, "\"dx\": \"" + std::string(10000000, 'x') + "\"");
    std::ofstream(folder + "/big.json", std::ios::binary) << big;
    // 45 MB of address space: the small frame runs, a model with a 10 MB text does not.
    const auto run_limited = [](const std::string& file) { return run_driver(file, {}, "ulimit -v 45000; "); };
    if (run_limited(model).status != 0)
        GTEST_SKIP() << "the driver needs more than 45 MB of address space to start here";
    const DriverRun run = run_limited(folder + "/big.json");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(error_of(run).find("No hay memoria suficiente"), std::string::npos) << run.out.substr(0, 300);
}

// A disk too full for the new report keeps the old one whole.
TEST_F(AnalyzeFrameFiles, AFullDiskKeepsTheEarlierReport)
{
    const test::SmallDisk disk("size=64k");
    if (!disk.available())
        GTEST_SKIP() << disk.reason();
    const std::string pdf = disk.path("informe.pdf");
    const std::string earlier = "%PDF-1.4 an earlier, complete report\n%%EOF\n";
    std::ofstream(pdf, std::ios::binary) << earlier;
    const DriverRun run = run_driver(model, " --report '" + pdf + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(error_of(run).find("el disco está lleno"), std::string::npos) << run.out;
    EXPECT_EQ(contents_of(pdf), earlier);
    EXPECT_EQ(std::system(("test \"$(ls -A '" + disk.folder() + "')\" = informe.pdf").c_str()), 0);
}

}  // namespace
