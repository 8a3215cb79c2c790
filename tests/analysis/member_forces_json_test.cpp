// The driver's "member_forces" in the layout of the OpenSees runs: its keys,
// the cases of every member in their order, a beam's stations, the member
// loads as issued, and numbers that read back as the analysis's own.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/forces/design_forces.h"
#include "analysis/files/model_file.h"
#include "analysis/files/read_inputs.h"
#include "analysis/check/seismic_check.h"
#include "engine/engine.h"
#include "member_forces_json.h"

namespace analysis {
namespace {

// In the order written: the runs list cases and members in their order.
using json = nlohmann::ordered_json;

TEST(MemberForcesJson, TheLayoutOfTheReferenceRuns)
{
    std::ifstream file(std::string(TERVANE_TEST_DATA_DIR) + "/member_forces/A.json");
    const json ref = json::parse(file);
    const TextFieldSource form = parse_model(ref.dump());
    const ModelInputs in = read_model_inputs(form);
    fe::Engine engine;
    const DesignForces f = run_design_forces(engine, in, run_seismic_check(engine, in, form, CheckedDirections::Both));
    tools::JsonWriter out;
    tools::write_member_forces(out, f);
    const json mf = json::parse(out.text());

    for (const char* key : {"ok", "conventions", "loads", "static_steps", "seismic", "seismic_rule", "combinations",
                            "column_transformation", "spectral_modes_used", "repeated_period_clusters", "elements"})
        EXPECT_TRUE(mf.contains(key)) << key;
    EXPECT_EQ(mf.at("column_transformation"), "Linear");
    EXPECT_EQ(mf.at("spectral_modes_used"), ref.at("spectral_modes_used"));
    EXPECT_EQ(mf.at("seismic").at("X").at("MZ").at("-").size(), static_cast<std::size_t>(in.nz));

    const std::vector<std::string> cases = {"CM",   "CV",   "static_X+", "static_X-", "static_Y+",
                                            "static_Y-", "CS_X", "CS_Y", "U1",   "U2_X",
                                            "U3_X", "U4_X", "U5_X", "U2_Y", "U3_Y",
                                            "U4_Y", "U5_Y", "envelope_max", "envelope_min"};
    const json& elements = mf.at("elements");
    ASSERT_EQ(elements.size(), f.members.size());
    const json& expected = ref.at("member_forces").at("elements");
    ASSERT_EQ(expected.size(), elements.size()) << "A's file keeps every member";
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const json& el = elements[e];
        EXPECT_EQ(el.at("tag"), expected[e].at("tag"));
        EXPECT_EQ(el.at("kind"), expected[e].at("kind"));
        EXPECT_EQ(el.at("grid"), expected[e].at("grid"));
        EXPECT_EQ(el.at("nodes"), expected[e].at("nodes"));
        std::vector<std::string> names;
        for (const auto& item : el.at("end_forces").items())
            names.push_back(item.key());
        EXPECT_EQ(names, cases) << "in the runs' order";
        for (std::size_t c = 0; c < 12; ++c) {
            EXPECT_EQ(el.at("end_forces").at("CM")[c].get<double>(), f.CM[e].end[c]);
            EXPECT_EQ(el.at("end_forces").at("U2_Y")[c].get<double>(),
                      combine(2, f.CM[e].end[c], f.CV[e].end[c], f.directions[1].CS[e].end[c]));
        }
        EXPECT_EQ(el.contains("stations"), expected[e].contains("stations"));
        if (el.contains("stations")) {
            EXPECT_EQ(el.at("stations").at("M").at("envelope_min").size(), 5u);
            EXPECT_EQ(el.at("stations").at("cqc_unscaled").at("X").size(), 10u);
        }
        for (const char* c : {"CM", "CV"}) {
            const json& ours = el.at("gravity_eleLoads").at(c);
            const json& theirs = expected[e].at("gravity_eleLoads").at(c);
            ASSERT_EQ(ours.size(), theirs.size()) << e << " " << c;
            for (std::size_t p = 0; p < ours.size(); ++p)
                EXPECT_EQ(ours[p].size(), theirs[p].size()) << e << " " << c << " piece " << p;
        }
    }
}

}  // namespace
}  // namespace analysis
