// The headless driver, run as a separate process on the files of tests/data.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>

namespace {

struct DriverRun {
    std::string out;
    int status = -1;
};

DriverRun analyze_frame(const std::string& file, const std::string& more = {})
{
    const std::string command = std::string("'") + ANALYZE_FRAME_PATH + "' '" + TERVANE_TEST_DATA_DIR + "/" + file +
                                "'" + more + " 2>/dev/null";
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
    EXPECT_EQ(r.at("checks").at("torsional_irregularity"), "none");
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
        std::ifstream file(std::string(TERVANE_TEST_DATA_DIR) + "/" + name + ".json");
        const nlohmann::json ref = nlohmann::json::parse(file);
        EXPECT_EQ(r.at("modes"), ref.at("modes"));
        // The period, not the mode's number: two modes of equal period may come in either order.
        EXPECT_NEAR(r.at("period_used").get<double>(), ref.at("period_used").get<double>(),
                    1e-9 * ref.at("period_used").get<double>());
        EXPECT_NEAR(r.at("C_over_R_design").get<double>(), ref.at("C_over_R_design").get<double>(), 1e-12);
        EXPECT_EQ(r.at("drift_table").at("rows"), ref.at("drift_table_round4"));
        EXPECT_EQ(r.at("checks").at("drift_ok"), ref.at("checks").at("drift_ok"));
    }
    const DriverRun refused = analyze_frame("H.json");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("dirección de análisis"), std::string::npos) << refused.out;
}

TEST(AnalyzeFrame, ABadFieldIsAnErrorWithStatusOne)
{
    const DriverRun run = analyze_frame("frame_bad_field.json");
    EXPECT_EQ(run.status, 1);
    const nlohmann::json r = nlohmann::json::parse(run.out);
    EXPECT_EQ(r.size(), 1u);
    EXPECT_NE(r.at("error").get<std::string>().find("X · Distancia"), std::string::npos) << run.out;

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
    EXPECT_NE(nlohmann::json::parse(unwritable.out).at("error").get<std::string>().find("No se pudo crear"),
              std::string::npos);
    const DriverRun usage = analyze_frame("B.json", " --report");
    EXPECT_EQ(usage.status, 1);
    EXPECT_NE(usage.out.find("--report"), std::string::npos);
    rmdir(folder);
}

}  // namespace
