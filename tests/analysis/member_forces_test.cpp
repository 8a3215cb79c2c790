// The design forces of every member against OpenSees runs of the whole
// sequence (tests/data/member_forces/*.json, trimmed to a sample of members
// and the fields read here): the gravity cases' loads as issued, their end
// forces, stations and equilibrium, the static steps, the seismic case
// (cluster-summed CQC plus torsion, scaled), combinations and envelope, each
// to 1e-9 of the case's largest force or moment over the model. Once with
// the run's own seismic inputs (design forces, torsion moments, Sa, the
// scale factor), which test the member forces alone, and once after the
// seismic check, whose inputs they are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/forces/design_forces.h"
#include "analysis/model/frame_dimensions.h"
#include "analysis/forces/load_combinations.h"
#include "analysis/files/model_file.h"
#include "analysis/check/modal_stage.h"
#include "analysis/files/read_inputs.h"
#include "analysis/check/seismic_check.h"
#include "analysis/forces/seismic_member_forces.h"
#include "engine/engine.h"

namespace analysis {
namespace {

using nlohmann::json;

std::vector<double> numbers(const json& values) { return values.get<std::vector<double>>(); }

json trimmed_run(const std::string& name)
{
    std::ifstream file(std::string(TERVANE_TEST_DATA_DIR) + "/member_forces/" + name + ".json");
    EXPECT_TRUE(file) << name;
    return json::parse(file);
}

class MemberForcesRun : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        ref = trimmed_run(GetParam());
        const TextFieldSource form = parse_model(ref.dump());
        in = read_model_inputs(form);
        const ModalResult modal = run_modal_stage(engine, in);
        eigenvalues = modal.modes.eigenvalues;
        ASSERT_EQ(ref.at("spectral_modes_used").get<std::size_t>(), modal.modes.eigenvalues.size());
        std::vector<SeismicDesignInputs> seismic;
        for (Direction d : {Direction::X, Direction::Y}) {
            const json& s = ref.at("member_forces").at("seismic").at(d == Direction::X ? "X" : "Y");
            SeismicDesignInputs i;
            i.direction = d;
            i.F_design = numbers(s.at("F_design"));
            i.torsion_moments = numbers(s.at("torsion_moments"));
            i.Sa = numbers(s.at("Sa"));
            i.Gamma = modal.participation.L[static_cast<std::size_t>(axis_of(d))];
            i.scale_factor = s.at("spectral_scale_factor");
            ASSERT_DOUBLE_EQ(eccentricity(in, d), s.at("eccentricity_e").get<double>());
            seismic.push_back(i);
        }
        forces = run_design_forces(engine, in, modal.tables, modal.modes.eigenvalues, seismic, true);
        fe::Engine checking;
        checked = run_design_forces(checking, in, run_seismic_check(checking, in, form, CheckedDirections::Both));
    }

    /// The response of a case or combination by its name in the run.
    const CaseResponse& response(const DesignForces& forces, const std::string& name)
    {
        if (name == "CM")
            return forces.CM;
        if (name == "CV")
            return forces.CV;
        if (name == "envelope_max")
            return forces.envelope.max;
        if (name == "envelope_min")
            return forces.envelope.min;
        for (const Combination& u : forces.combinations)
            if (u.name == name)
                return combinations[&forces].emplace(name, forces.combination(u)).first->second;
        const DirectionForces& d = forces.directions.at(name.find('X') != std::string::npos ? 0 : 1);
        if (name.rfind("CS_", 0) == 0)
            return d.CS;
        return name.back() == '+' ? d.static_plus : d.static_minus;
    }

    std::size_t index_of(int tag) const
    {
        for (std::size_t e = 0; e < forces.members.size(); ++e)
            if (forces.members[e].tag == tag)
                return e;
        ADD_FAILURE() << "no member " << tag;
        return 0;
    }

    json ref;
    ModelInputs in;
    fe::Engine engine;
    std::vector<double> eigenvalues;
    DesignForces forces, checked;
    std::map<const DesignForces*, std::map<std::string, CaseResponse>> combinations;
};

TEST_P(MemberForcesRun, MembersAndGravityLoadsAsIssued)
{
    const json& mf = ref.at("member_forces");
    ASSERT_EQ(forces.members.size(), mf.at("element_count").get<std::size_t>());
    for (const json& e : mf.at("elements")) {
        const std::size_t i = index_of(e.at("tag"));
        const FrameMember& m = forces.members[i];
        const std::string tag = "member " + std::to_string(m.tag);
        EXPECT_EQ(member_kind_name(m.kind), e.at("kind").get<std::string>()) << tag;
        EXPECT_EQ(m.storey, e.at("storey").get<int>()) << tag;
        EXPECT_EQ(m.grid[0], e.at("grid")[0].get<int>()) << tag;
        EXPECT_EQ(m.grid[1], e.at("grid")[1].get<int>()) << tag;
        EXPECT_EQ(m.nodes[0], e.at("nodes")[0].get<int>()) << tag;
        EXPECT_EQ(m.nodes[1], e.at("nodes")[1].get<int>()) << tag;
        EXPECT_DOUBLE_EQ(m.length, e.at("length").get<double>()) << tag;
        for (const char* c : {"CM", "CV"}) {
            const std::vector<fe::BeamUniformLoad>& pieces =
                (std::string(c) == "CM" ? forces.loads.CM : forces.loads.CV).members[i];
            const json& issued = e.at("gravity_eleLoads").at(c);
            ASSERT_EQ(pieces.size(), issued.size()) << tag << " " << c;
            for (std::size_t p = 0; p < pieces.size(); ++p) {
                const fe::BeamUniformLoad& l = pieces[p];
                const std::vector<double> args = numbers(issued[p]);
                const std::vector<double> ours =
                    args.size() == 3 ? std::vector<double>{l.wya, l.wza, l.wxa}
                                     : std::vector<double>{l.wya, l.wza, l.wxa, l.aOverL, l.bOverL, l.wyb, l.wzb, l.wxb};
                if (args.size() == 3) {
                    EXPECT_TRUE(l.aOverL == 0.0 && l.bOverL == 1.0 && l.wyb == l.wya && l.wxb == l.wxa) << tag;
                }
                ASSERT_EQ(ours.size(), args.size()) << tag << " " << c << " piece " << p;
                for (std::size_t a = 0; a < args.size(); ++a)
                    EXPECT_NEAR(ours[a], args[a], 1e-12 * std::abs(args[a])) << tag << " " << c << " piece " << p;
            }
        }
    }
}

TEST_P(MemberForcesRun, EndForcesAndStationsOfEveryCase)
{
    const json& mf = ref.at("member_forces");
    const json& scales = mf.at("case_scale_force_moment");
    for (const DesignForces* run : {&forces, &checked}) {
        for (const json& e : mf.at("elements")) {
            const std::string after = run == &checked ? " after the check" : "";
            const std::size_t i = index_of(e.at("tag"));
            for (const auto& [name, expected] : e.at("end_forces").items()) {
                const fe::Vec12& actual = response(*run, name)[i].end;
                const double force = scales.at(name)[0], moment = scales.at(name)[1];
                for (std::size_t c = 0; c < 12; ++c) {
                    const bool is_moment = c % 6 >= 3;
                    EXPECT_NEAR(actual[c], expected[c].get<double>(), 1e-9 * (is_moment ? moment : force))
                        << "member " << e.at("tag") << " " << name << " component " << c << after;
                }
            }
            if (!e.contains("stations"))
                continue;
            EXPECT_EQ(numbers(e.at("stations").at("x")).size(), station_fractions.size());
            for (const auto& [name, expected] : e.at("stations").at("M").items()) {
                const StationValues& s = response(*run, name)[i].stations;
                const std::vector<double> V = numbers(e.at("stations").at("V").at(name));
                const double force = scales.at(name)[0], moment = mf.at("station_moment_scale").at(name);
                for (std::size_t x = 0; x < 5; ++x) {
                    EXPECT_NEAR(s[x], expected[x].get<double>(), 1e-9 * moment)
                        << "member " << e.at("tag") << " M " << name << " station " << x << after;
                    EXPECT_NEAR(s[x + 5], V[x], 1e-9 * force)
                        << "member " << e.at("tag") << " V " << name << " station " << x << after;
                }
            }
        }
    }
}

TEST_P(MemberForcesRun, GravityCasesBalanceAtTheBase)
{
    // The base nodes hold what the loads put on the frame: the storey-1
    // columns' N_1 (along +Z) sum to the run's base reactions.
    for (const char* c : {"CM", "CV"}) {
        const CaseResponse& r = response(forces, c);
        double base = 0;
        for (std::size_t e = 0; e < forces.members.size(); ++e)
            if (forces.members[e].kind == MemberKind::Column && forces.members[e].storey == 1)
                base += r[e].end[0];
        const double expected = ref.at("gravity_check").at(c).at("sum_base_reactions_Z");
        EXPECT_NEAR(base, expected, 1e-9 * expected) << c;
    }
}

TEST_P(MemberForcesRun, ClustersAreTheRunsRepeatedPeriods)
{
    std::vector<std::vector<int>> expected;
    for (const json& g : ref.at("member_forces").at("repeated_period_clusters"))
        expected.push_back(g.get<std::vector<int>>());
    std::vector<std::vector<int>> actual;
    for (const ModeCluster& c : equal_eigenvalue_clusters(eigenvalues))
        if (c.end - c.first > 1) {
            actual.emplace_back();
            for (int n = c.first; n < c.end; ++n)
                actual.back().push_back(n + 1);
        }
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(OpenSees, MemberForcesRun, testing::Values("A", "B", "G1b", "G3a", "R"),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

/// The envelope of any list of combinations, signs taken alone or in pairs, one
/// direction or both, is bit for bit the largest and smallest of its
/// combinations worked out one by one.
TEST(Envelope, IsTheLargestAndSmallestOfEveryCombinationItLists)
{
    // Values of both signs and every size, zeros among them, a seismic case
    // with negative entries too (the envelope does not rely on CS >= 0).
    const auto response = [](double seed) {
        CaseResponse r(3);
        for (std::size_t e = 0; e < r.size(); ++e)
            for (std::size_t c = 0; c < 22; ++c) {
                const double v = std::sin(seed * (1 + 22 * e + c)) * std::pow(10.0, static_cast<double>(c % 7));
                (c < 12 ? r[e].end[c] : r[e].stations[c - 12]) = c % 5 == 0 ? 0.0 : v;
            }
        return r;
    };
    const CaseResponse CM = response(0.7), CV = response(1.3), X = response(2.9), Y = response(4.1);
    const std::vector<const CaseResponse*> CS = {&X, &Y};
    const std::vector<Combination> all = e060_combinations({Direction::X, Direction::Y});
    const std::vector<std::vector<std::size_t>> lists = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8}, {1}, {0, 3}, {3, 4, 5}, {2, 1, 8, 7}, {6, 5, 0}, {4, 8}};
    for (const std::vector<std::size_t>& list : lists) {
        std::vector<Combination> combinations;
        for (std::size_t u : list)
            combinations.push_back(all[u]);
        const Envelope env = envelope(combinations, CM, CV, CS);
        for (std::size_t e = 0; e < CM.size(); ++e)
            for (std::size_t c = 0; c < 22; ++c) {
                double hi = -INFINITY, lo = INFINITY;
                for (const Combination& u : combinations) {
                    const MemberResponse r = combination_response(u, CM, CV, CS)[e];
                    const double v = c < 12 ? r.end[c] : r.stations[c - 12];
                    hi = std::max(hi, v);
                    lo = std::min(lo, v);
                }
                const auto at = [&](const CaseResponse& r) { return c < 12 ? r[e].end[c] : r[e].stations[c - 12]; };
                EXPECT_EQ(at(env.max), hi) << "list " << list.size() << " member " << e << " component " << c;
                EXPECT_EQ(at(env.min), lo) << "list " << list.size() << " member " << e << " component " << c;
            }
    }
}

}  // namespace
}  // namespace analysis
