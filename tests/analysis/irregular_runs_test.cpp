// The seismic check of frames typed with lists (unequal bays, storey heights,
// column sides) through the whole analysis, compared with OpenSees runs of
// them (tests/data/G1*.json): both signs of the eccentricity, the governing
// drift table, the storey stiffnesses, the torsional irregularity, and what
// the regularity sets (0.85 R, the 90 % spectral minimum).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/files/model_file.h"
#include "analysis/files/read_inputs.h"
#include "analysis/check/seismic_check.h"
#include "engine/engine.h"
#include "reference_run.h"

namespace analysis {
namespace {

using test::json;
using test::numbers;

class IrregularRun : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        ref = test::reference_run(GetParam());
        std::ifstream file(std::string(TERVANE_TEST_DATA_DIR) + "/" + GetParam() + ".json");
        std::ostringstream contents;
        contents << file.rdbuf();
        const TextFieldSource form = parse_model(contents.str());
        in = read_model_inputs(form);
        check = run_seismic_check(engine, in, form, CheckedDirections::Both);
    }
    json ref;
    ModelInputs in;
    fe::Engine engine;
    SeismicCheck check;
};

void expect_masters(const std::vector<MasterDisplacement>& actual, const json& expected, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    double largest = 0;
    for (const json& m : expected)
        for (const char* k : {"ux", "uy"})
            largest = std::max(largest, std::abs(m.at(k).get<double>()));
    for (std::size_t j = 0; j < actual.size(); ++j) {
        EXPECT_NEAR(actual[j].ux, expected[j].at("ux").get<double>(), 1e-7 * largest) << what << " level " << j + 1;
        EXPECT_NEAR(actual[j].uy, expected[j].at("uy").get<double>(), 1e-7 * largest) << what << " level " << j + 1;
    }
}

TEST_P(IrregularRun, RegularityAndWhatItSets)
{
    const json& expected = ref.at("regularity");
    EXPECT_EQ(check.regularity.Ia, expected.at("Ia").get<double>());
    EXPECT_EQ(check.regularity.Ip, expected.at("Ip").get<double>());
    EXPECT_EQ(check.regularity.R_required, expected.at("R_required").get<double>());
    EXPECT_EQ(check.regularity.regular, expected.at("regular").get<bool>());
    EXPECT_EQ(check.regularity.drift_factor, expected.at("drift_factor_f").get<double>());
    EXPECT_EQ(check.regularity.min_spectral_shear_fraction, expected.at("spectral_min_shear_fraction").get<double>());
    // The static method's factor of the elastic displacements is that ratio times R.
    for (const DirectionCheck& d : check.directions)
        EXPECT_EQ(d.static_method.inelastic_factor, check.regularity.drift_factor * d.static_method.seismic.R);
}

TEST_P(IrregularRun, BothSignsTheGoverningTableAndTheIrregularitiesOfEachDirection)
{
    for (const DirectionCheck& d : check.directions) {
        const bool along_x = d.static_method.seismic.direction == Direction::X;
        const std::string name = along_x ? "X" : "Y";
        SCOPED_TRACE(name);
        const json& dir = ref.at("directions").at(name);
        const StaticMethodResult& st = d.static_method;
        expect_masters(st.signed_masters[0], dir.at("signs").at("+").at("master_disp"), "+e");
        expect_masters(st.signed_masters[1], dir.at("signs").at("-").at("master_disp"), "-e");
        EXPECT_EQ(st.governing_sign == 1 ? "+" : "-", dir.at("governing_sign").get<std::string>());
        for (std::size_t r = 0; r < st.table.row_count(); ++r)
            for (std::size_t c = 0; c < DriftTable::column_count; ++c) {
                const double e = dir.at("drift_table")[r][c];
                EXPECT_NEAR(st.unrounded.value(r, c), e, 1e-9 * std::abs(e)) << r << " " << c;
                EXPECT_EQ(st.table.value(r, c), dir.at("drift_table_round4")[r][c].get<double>()) << r << " " << c;
            }

        const DirectionRegularity& found = check.irregularities[along_x ? 0 : 1];
        test::expect_relative(found.soft_storey.stiffness, dir.at("soft_storey").at("K"), 1e-9, "K");
        EXPECT_EQ(found.soft_storey.verdict == Irregularity::Extreme     ? "extreme"
                  : found.soft_storey.verdict == Irregularity::Irregular ? "irregular"
                                                                         : "regular",
                  dir.at("soft_storey").at("verdict").get<std::string>());
        ASSERT_TRUE(found.torsion_worst.worst_ratio);
        EXPECT_NEAR(*found.torsion_worst.worst_ratio, dir.at("torsional_irregularity").at("worst_ratio").get<double>(),
                    1e-9);
        test::expect_relative(d.checks.torsion_ratio, dir.at("checks").at("torsion_ratio"), 1e-9, "torsion ratio");
        EXPECT_NEAR(d.checks.max_drift_permille, dir.at("checks").at("max_drift_permille").get<double>(),
                    1e-9 * dir.at("checks").at("max_drift_permille").get<double>());

        const json& spectral = dir.at("spectral");
        EXPECT_EQ(d.spectral.minimum_ratio, spectral.at("min_shear_fraction").get<double>());
        EXPECT_NEAR(d.spectral.scale_factor, spectral.at("scale_factor").get<double>(), 1e-9);
        test::expect_relative(d.spectral.drifts_permille, spectral.at("drifts_permille_fR"), 1e-9, "spectral drifts");
    }
}

INSTANTIATE_TEST_SUITE_P(G1, IrregularRun, testing::Values("G1a", "G1b", "G1c", "G1d"));

}  // namespace
}  // namespace analysis
