// The centres of mass of the floors, against OpenSees runs of frames with
// unequal bays, storey heights and column sides (tests/data/G1*.json).
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/model/centre_of_mass.h"
#include "analysis/inputs/geo_model.h"
#include "reference_run.h"

namespace analysis {
namespace {

using test::json;
using test::numbers;

// The run's own node table, with the members of a grid of its counts.
struct RunGrid {
    Table Nodes;
    Table Elems;
    std::vector<double> mass_per_length;
};

RunGrid run_grid(const json& ref)
{
    const json& in = ref.at("inputs");
    const int nx = in.at("nx"), ny = in.at("ny"), nz = in.at("nz");
    RunGrid g;
    const json& rows = ref.at("grid").at("nodes_tag_x_y_z_f");
    std::vector<double> values;
    for (const json& row : rows)
        for (double v : row)
            values.push_back(v);
    g.Nodes = Table(rows.size(), 5, std::move(values));
    g.Elems = GeoModel2(1, 1, 1, nx, ny, nz).Elems;
    const json& derived = ref.at("derived");
    const json& column = derived.at("mCol");
    const std::size_t NL = static_cast<std::size_t>((nx + 1) * (ny + 1));
    for (std::size_t e = 0; e < g.Elems.rows(); ++e) {
        const bool is_column = g.Elems(e, 3) == 1;
        const std::size_t storey = e / NL;
        g.mass_per_length.push_back(!is_column          ? derived.at("mBeam").get<double>()
                                    : column.is_array() ? column.at(storey).get<double>()
                                                        : column.get<double>());
    }
    return g;
}

class CentreOfMassOfRun : public ::testing::TestWithParam<std::string> {};

TEST_P(CentreOfMassOfRun, LumpedMassesAndCentresAsOpenSeesGivesThem)
{
    const json ref = test::reference_run(GetParam());
    const RunGrid g = run_grid(ref);
    const std::vector<double> lumped =
        lumped_node_masses(g.Nodes, g.Elems, numbers(ref.at("grid").at("node_floor_mass")), g.mass_per_length);
    test::expect_relative(lumped, ref.at("grid").at("node_lumped_mass"), 1e-12, "lumped mass");

    const std::vector<PlanPoint> centres = centres_of_mass(g.Nodes, lumped, ref.at("inputs").at("nz"));
    const json& levels = ref.at("centre_of_mass").at("levels");
    ASSERT_EQ(centres.size(), levels.size());
    const double plan = std::max(ref.at("grid").at("Lx").get<double>(), ref.at("grid").at("Ly").get<double>());
    for (std::size_t i = 0; i < centres.size(); ++i) {
        EXPECT_NEAR(centres[i].x, levels[i].at("x").get<double>(), 1e-12 * plan) << "level " << i + 1;
        EXPECT_NEAR(centres[i].y, levels[i].at("y").get<double>(), 1e-12 * plan) << "level " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(G1, CentreOfMassOfRun, ::testing::Values("G1a", "G1b", "G1c", "G1d"));

TEST(CentreOfMass, AMasslessLevelAndMismatchedSizesAreRefused)
{
    const FrameTables t = GeoModel2(4, 5, 3, 1, 1, 1);
    const std::vector<double> none(t.Nodes.rows(), 0.0);
    EXPECT_THROW(centres_of_mass(t.Nodes, none, 1), std::invalid_argument);
    EXPECT_THROW(centres_of_mass(t.Nodes, std::vector<double>(3, 1.0), 1), std::invalid_argument);
    EXPECT_THROW(lumped_node_masses(t.Nodes, t.Elems, none, {}), std::invalid_argument);
}

TEST(CentreOfMass, AHeavierColumnLinePullsTheCentreTowardsIt)
{
    // One bay of 4 m: the floor mass on the right line is three times the left's.
    const FrameTables t = GeoModel2(4, 5, 3, 1, 1, 1);
    std::vector<double> floor(t.Nodes.rows(), 0.0);
    floor[4] = floor[6] = 1000;  // x = 0
    floor[5] = floor[7] = 3000;  // x = 4
    const std::vector<double> lumped =
        lumped_node_masses(t.Nodes, t.Elems, floor, std::vector<double>(t.Elems.rows(), 0.0));
    const std::vector<PlanPoint> c = centres_of_mass(t.Nodes, lumped, 1);
    EXPECT_DOUBLE_EQ(c.at(0).x, 3.0);
    EXPECT_DOUBLE_EQ(c.at(0).y, 2.5);
}

}  // namespace
}  // namespace analysis
