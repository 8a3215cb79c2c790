// Enough modes for the response-spectrum analysis (E.030 29.1.2): where the
// 12 modes do not reach 90 % of the mass along X and along Y, the analysis
// takes 24, 36... until they do; the tables of the 12 stay as they are.
#include <gtest/gtest.h>

#include <string>

#include "analysis/forces/design_forces.h"
#include "analysis/files/model_file.h"
#include "analysis/check/seismic_check.h"
#include "engine/engine.h"

namespace analysis {
namespace {

// A heavy first floor on a short, stiff storey barely moves in the first modes:
// the 12 take 77 % of the mass, the floor's own lateral modes come far above them.
const char* const stiff_first_storey = R"({
  "nx": "3", "dx": "5", "ny": "3", "dy": "5", "nz": "5", "dz": "1 3 3 3 3",
  "fc": "210", "b": "0.25", "h": "0.5", "a": "1.5 0.4 0.4 0.4 0.4", "rho": "2400",
  "wLive": "200", "wLosa": "300", "wAcab": "100", "wTabi": "150",
  "Z": "0.10", "U": "1.0", "S": "1.05", "Tp": "0.6", "Tl": "2.0", "R": "8", "direction": "X"
})";

TEST(MoreModes, UntilTheyReach90PercentAlongBothDirections)
{
    const TextFieldSource form = parse_model(stiff_first_storey);
    fe::Engine engine;
    const SeismicCheck check = run_seismic_check(engine, read_model_inputs(form), form, CheckedDirections::Both);
    const ModalResult& m = check.modal;
    ASSERT_EQ(m.modes.periods.size(), 12u);
    EXPECT_FALSE(reaches_90(m.participation, Direction::X));
    ASSERT_TRUE(m.more_modes);
    const std::size_t used = m.spectral_periods().periods.size();
    EXPECT_EQ(used % 12, 0u);
    EXPECT_GT(used, 12u);
    EXPECT_TRUE(reaches_90(m.spectral_participation(), Direction::X));
    EXPECT_TRUE(reaches_90(m.spectral_participation(), Direction::Y));
    // The set before the last one did not reach it: no more modes than needed.
    const MasterModeShapes shorter(m.spectral_shapes().begin(), m.spectral_shapes().end() - 12);
    EXPECT_FALSE(reaches_90(modal_participation(m.MF, shorter), Direction::X));
    // The first modes are the 12 the tables show, and every spectral figure has one value per mode used.
    for (std::size_t n = 0; n < 12; ++n)
        EXPECT_NEAR(m.spectral_periods().periods[n], m.modes.periods[n], 1e-9 * m.modes.periods[n]) << n;
    for (const DirectionCheck& d : check.directions) {
        EXPECT_EQ(d.spectral.Sa.size(), used);
        EXPECT_EQ(d.spectral.Gamma.size(), used);
    }
    // The engine holds the 12 modes again for the drawings.
    EXPECT_NEAR(engine.nodeEigenvector(1000, 1, 1), m.shapes[0][0], 1e-9 * std::abs(m.shapes[0][0]));

    // The seismic member forces combine the same modes as the spectral analysis.
    const DesignForces forces = run_design_forces(engine, read_model_inputs(form), check);
    EXPECT_EQ(forces.eigenvalues.size(), used);
    for (const DirectionForces& d : forces.directions)
        EXPECT_EQ(d.inputs.Sa.size(), used);
}

TEST(MoreModes, NoneWhereTheTwelveSuffice)
{
    std::string text = stiff_first_storey;
    text.replace(text.find("\"1 3 3 3 3\""), 11, "\"3\"");
    text.replace(text.find("\"1.5 0.4 0.4 0.4 0.4\""), 21, "\"0.4\"");
    const TextFieldSource form = parse_model(text);
    fe::Engine engine;
    const SeismicCheck check = run_seismic_check(engine, read_model_inputs(form), form, CheckedDirections::Both);
    EXPECT_FALSE(check.modal.more_modes);
    EXPECT_EQ(check.modal.extra_eigen_calls, 0);
    EXPECT_EQ(&check.modal.spectral_periods(), &check.modal.modes);
}

}  // namespace
}  // namespace analysis
