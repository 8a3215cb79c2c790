// The headless driver, run as a separate process on the files of tests/data.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

namespace {

struct DriverRun {
    std::string out;
    int status = -1;
};

DriverRun analyze_frame(const std::string& file)
{
    const std::string command = std::string("'") + ANALYZE_FRAME_PATH + "' '" + TERVANE_TEST_DATA_DIR + "/" + file + "'";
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
    EXPECT_TRUE(r.at("C1").is_number());
    EXPECT_TRUE(r.at("k").is_number());
    ASSERT_EQ(r.at("masters").size(), 2u);
    EXPECT_EQ(r.at("masters")[1].at("tag"), 1001);
    EXPECT_TRUE(r.at("masters")[1].at("uy").is_number());
    const nlohmann::json& table = r.at("drift_table");
    EXPECT_EQ(table.at("columns")[4], "DriftX(\xE2\x80\xB0)");
    ASSERT_EQ(table.at("rows").size(), 2u);
    EXPECT_EQ(table.at("rows")[0][0], 1);
    EXPECT_GT(table.at("rows")[1][3].get<double>(), 0.0);  // a Y analysis moves the floors along Y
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

}  // namespace
