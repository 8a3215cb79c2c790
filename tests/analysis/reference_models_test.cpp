// The analysis of the reference frames, compared with the figures of
// OpenSees runs of the same models (tests/data/*.json).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/common/engine_messages.h"
#include "error_matchers.h"
#include "analysis/common/errors.h"
#include "analysis/model/frame_model.h"
#include "analysis/files/model_file.h"
#include "analysis/files/read_inputs.h"
#include "analysis/check/seismic_check.h"
#include "analysis/rules/seismic_weight.h"
#include "analysis/files/text_field_source.h"
#include "engine/engine.h"

namespace analysis {
namespace {

using nlohmann::json;

// A file that can't be opened is first reported by name, without stopping, because a function that
// returns a value can't use ASSERT; the parser then throws on the empty input and ends the test.
json load_reference(const std::string& name)
{
    std::ifstream file(std::string(TERVANE_TEST_DATA_DIR) + "/" + name + ".json");
    EXPECT_TRUE(file) << name;
    return json::parse(file);
}

// The reference inputs typed into the form, through the model file's keys (a list as its values
// separated by spaces).
TextFieldSource form_of(const json& inputs) { return parse_model(inputs.dump()); }

void expect_relative(const std::vector<double>& actual, const json& expected, double tol, const char* what)
{
    // Stops this helper before the loop can index past the shorter list; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const double e = expected[i];
        EXPECT_NEAR(actual[i], e, tol * std::abs(e)) << what << "[" << i << "]";
    }
}

// The tolerance comes from the largest entry of the whole block. Terms that are zero in one run
// can be round-off in the other, and a tolerance relative to themselves would fail them.
void expect_mass_block(const Table& MF, const json& expected)
{
    ASSERT_EQ(MF.rows(), expected.size());
    double largest = 0;
    for (const json& row : expected)
        for (double v : row)
            largest = std::max(largest, std::abs(v));
    for (std::size_t r = 0; r < MF.rows(); ++r)
        for (std::size_t c = 0; c < MF.cols(); ++c)
            EXPECT_NEAR(MF(r, c), expected[r][c].get<double>(), 1e-9 * largest) << "MF(" << r << "," << c << ")";
}

// Effective-mass fractions summed over modes of equal period: the modes of a
// pair (square plans) may be any basis of their plane, only the pair's sum is
// the model's.
std::vector<double> summed_over_equal_periods(const std::vector<double>& periods, const std::vector<double>& values)
{
    // Periods 0.5, 0.5, 0.2 with values 0.3, 0.4, 0.1 give 0.7, 0.1. A period is compared only
    // with the one just before it, so equal periods must stand side by side, as they do in a
    // sorted list.
    std::vector<double> out;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        if (i > 0 && std::abs(periods[i] - periods[i - 1]) <= 1e-9 * periods[i])
            out.back() += values[i];
        else
            out.push_back(values[i]);
    }
    return out;
}

// Compares how much of the mass the modes take along X, Y and RZ, after adding up the modes that
// share a period.
void expect_fractions(const ModalResult& r, const json& expected)
{
    const std::pair<ModalAxis, const char*> axes[] = {{ModalAxis::X, "X"}, {ModalAxis::Y, "Y"}, {ModalAxis::RZ, "RZ"}};
    for (const auto& [axis, key] : axes) {
        SCOPED_TRACE(key);
        const std::vector<double>& actual = r.participation.fraction[static_cast<int>(axis)];
        const std::vector<double> want = expected.at(key);
        // Both lists are grouped by the periods of this run, so they split at the same places and
        // their sums pair up. Grouping the reference by its own periods could split a pair
        // differently by round-off.
        const std::vector<double> a = summed_over_equal_periods(r.modes.periods, actual);
        const std::vector<double> e = summed_over_equal_periods(r.modes.periods, want);
        ASSERT_EQ(a.size(), e.size());
        // Fractions of about 1e-30 are round-off in both runs: compare them against the whole.
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_NEAR(a[i], e[i], 1e-9 * std::max(std::abs(e[i]), 1e-6)) << i;
    }
}

// One scale serves the three components of all the masters: a load along X may leave uy and rz at
// round-off, which only makes sense against the largest movement. The tags must match exactly and
// in the same order.
void expect_displacements(const std::vector<MasterDisplacement>& masters, const json& disp)
{
    ASSERT_EQ(masters.size(), disp.size());
    double largest = 0;
    for (const json& d : disp)
        for (const char* key : {"ux", "uy", "rz"})
            largest = std::max(largest, std::abs(d.at(key).get<double>()));
    for (std::size_t j = 0; j < disp.size(); ++j) {
        EXPECT_EQ(masters[j].tag, disp[j].at("master").get<int>());
        EXPECT_NEAR(masters[j].ux, disp[j].at("ux").get<double>(), 1e-7 * largest) << j;
        EXPECT_NEAR(masters[j].uy, disp[j].at("uy").get<double>(), 1e-7 * largest) << j;
        EXPECT_NEAR(masters[j].rz, disp[j].at("rz").get<double>(), 1e-7 * largest) << j;
    }
}

/// Values of a per-storey pair [edge at 0, far edge] within tol of their largest.
void expect_edge_pairs(const std::vector<EdgePair>& actual, const json& expected, double tol, const char* what)
{
    // An edge may hardly move while the other does, so the scale is the largest value over all
    // storeys and both edges.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    double largest = 0;
    for (const json& pair : expected)
        for (double v : pair)
            largest = std::max(largest, std::abs(v));
    for (std::size_t j = 0; j < actual.size(); ++j)
        for (std::size_t e = 0; e < 2; ++e)
            EXPECT_NEAR(actual[j][e], expected[j][e].get<double>(), tol * largest)
                << what << "[" << j << "][" << e << "]";
}

/// One direction's check against the run's figures of that direction.
void expect_direction(const DirectionCheck& d, const json& ref)
{
    // Takes the static method first, then the spectral analysis with its accidental torsion, then
    // the checks and the drift table. The reference may be a direction's own block or the top
    // level of the file, which is why some keys are looked for before they are read.
    const StaticMethodResult& r = d.static_method;
    EXPECT_NEAR(r.used.period, ref.at("period_used").get<double>(), 1e-9 * r.used.period);
    if (ref.contains("period_static")) {  // the top level keeps the key set of the runs before it
        EXPECT_NEAR(r.used.period_static, ref.at("period_static").get<double>(), 1e-9 * r.used.period);
    }
    // These are small numbers without units, so an absolute tolerance is enough.
    EXPECT_NEAR(r.used.coefficient, ref.at("C_used").get<double>(), 1e-12);
    EXPECT_NEAR(r.used.C, ref.at("C_factor_used").get<double>(), 1e-12);
    EXPECT_NEAR(r.used.C_over_R, ref.at("C_over_R").get<double>(), 1e-12);
    EXPECT_NEAR(r.used.C_over_R_design, ref.at("C_over_R_design").get<double>(), 1e-12);
    EXPECT_NEAR(r.k, ref.at("k").get<double>(), 1e-12);
    expect_relative(r.F, ref.at("F"), 1e-9, "F");
    expect_relative(r.F_design, ref.at("F_design"), 1e-9, "F_design");
    expect_relative(r.VS, ref.at("VS_design"), 1e-9, "VS_design");
    expect_displacements(r.masters, ref.at("master_disp"));

    // The combined spectral results do not depend on the basis of a pair of equal modes.
    const json& spectral = ref.at("spectral");
    const SpectralResult& sp = d.spectral;
    expect_relative(sp.Sa, spectral.at("Sa"), 1e-9, "Sa");
    EXPECT_NEAR(sp.base_shear, spectral.at("base_shear").get<double>(), 1e-9 * sp.base_shear);
    EXPECT_NEAR(sp.V_static, spectral.at("V_static").get<double>(), 1e-9 * sp.V_static);
    expect_relative(sp.storey_shears, spectral.at("storey_shears"), 1e-9, "spectral shears");
    expect_relative(sp.displacements, spectral.at("displacements"), 1e-9, "spectral displacements");
    // An irregular structure's drifts take 0.85 R: the run gives them beside the 0.75 R ones.
    expect_relative(sp.drifts_permille, spectral.at(spectral.contains("drifts_permille_fR") ? "drifts_permille_fR"
                                                                                            : "drifts_permille"),
                    1e-9, "spectral drifts");
    EXPECT_NEAR(sp.scale_factor, spectral.at("scale_factor").get<double>(), 1e-9);
    // Only references that carry the torsion figures are compared on them; the others skip the
    // whole block.
    if (spectral.contains("torsion_moments")) {
        // The accidental eccentricity of the modal analysis.
        const ModalTorsion& t = d.modal_torsion;
        EXPECT_NEAR(t.eccentricity, spectral.at("torsion_eccentricity").get<double>(), 1e-12);
        expect_relative(t.floor_forces, spectral.at("torsion_floor_forces"), 1e-9, "torsion floor forces");
        expect_relative(t.moments, spectral.at("torsion_moments"), 1e-9, "torsion moments");
        // Only the rotation about the vertical is compared for the torsion step. It goes in as the
        // first value of a pair whose second is zero on both sides, so that expect_edge_pairs can
        // judge it against the largest rotation.
        std::vector<EdgePair> masters;
        for (const MasterDisplacement& m : t.masters)
            masters.push_back({m.rz, 0.0});
        const json& disp = spectral.at("torsion_master_disp");
        json rz = json::array();
        // Index 2 is the rotation, which is matched with the rz of the master.
        for (const json& level : disp)
            rz.push_back({level[2], 0.0});
        expect_edge_pairs(masters, rz, 1e-7, "torsion step rz");
        // The far edge line is a coordinate of the grid and must match exactly.
        EXPECT_EQ(t.edge_lines[1], spectral.at("edge_lines").at("values")[1].get<double>());
        expect_edge_pairs(t.edge_drifts_cqc, spectral.at("edge_drifts_cqc"), 1e-9, "edge drifts (CQC)");
        // The drifts that include the torsion step get the wider 1e-7 used for its rotations; the
        // purely modal ones above keep 1e-9.
        expect_edge_pairs(t.torsion_edge_drifts, spectral.at("torsion_edge_drifts"), 1e-7, "torsion edge drifts");
        expect_edge_pairs(t.edge_drifts_permille, spectral.at("edge_drifts_permille"), 1e-7, "edge drifts");
        expect_relative(t.governing_drifts_permille, spectral.at("governing_drifts_permille"), 1e-7, "governing");
        // Where the edges are known, the spectral drift check is held against the largest edge
        // drift of the reference, and so is its verdict below.
        EXPECT_NEAR(d.checks.spectral_max_drift_permille, spectral.at("max_edge_drift_permille").get<double>(),
                    1e-7 * d.checks.spectral_max_drift_permille);
        EXPECT_EQ(d.checks.spectral_drift_ok, spectral.at("edge_drift_ok").get<bool>());
    }
    const json& checks = ref.at("checks");
    EXPECT_NEAR(d.checks.max_drift_permille, checks.at("max_drift_permille").get<double>(),
                1e-9 * d.checks.max_drift_permille);
    EXPECT_EQ(d.checks.drift_ok, checks.at("drift_ok").get<bool>());
    expect_relative(d.checks.torsion_ratio, checks.at("torsion_ratio"), 1e-9, "torsion ratio");

    // The reference holds the table already rounded, so the cells are compared exactly: the table
    // must give rounded values, and a difference in the last decimal fails.
    const json& rounded = ref.at("drift_table_round4");
    ASSERT_EQ(r.table.row_count(), rounded.size());
    for (std::size_t row = 0; row < rounded.size(); ++row)
        for (std::size_t c = 0; c < DriftTable::column_count; ++c)
            EXPECT_EQ(r.table.value(row, c), rounded[row][c].get<double>()) << row << "," << c;
}

/// What the irregularities of both directions set, and the mass irregularity (E.030 Table 8).
void expect_regularity(const SeismicCheck& check, const json& ref)
{
    // The factors and the required R are compared without tolerance, since a nearby value would
    // mean that another case was chosen.
    const Regularity& r = check.regularity;
    EXPECT_EQ(r.Ia, ref.at("Ia").get<double>());
    EXPECT_EQ(r.Ip, ref.at("Ip").get<double>());
    EXPECT_EQ(r.R_required, ref.at("R_required").get<double>());
    EXPECT_EQ(r.regular, ref.at("regular").get<bool>());
    EXPECT_EQ(r.height_irregular, ref.at("height_irregularity").get<bool>());
    EXPECT_EQ(r.torsion_counting_factor, ref.at("torsion_counting_factor_f").get<double>());
    // The reference tells only whether there is a mass irregularity, so any value other than None
    // reads as irregular.
    EXPECT_EQ(r.mass == Irregularity::None ? "none" : "irregular", ref.at("mass_irregularity").get<std::string>());
    const json& ratios = ref.at("mass_irregularity_ratios");
    const MassIrregularityCheck& mass = check.mass_irregularity;
    for (std::size_t i = 0; i < mass.level.size(); ++i) {
        // Pointers let one loop run over both lists of ratios without copying them.
        for (const auto& [actual, key] : {std::pair{&mass.ratio_to_level_below, "ratio_to_level_below"},
                                          std::pair{&mass.ratio_to_level_above, "ratio_to_level_above"}}) {
            const json& e = ratios.at(key)[i];
            // A null in the reference stands for a ratio that doesn't exist, and the optional must
            // then be empty. The assertion also keeps the next step from reading an empty
            // optional.
            ASSERT_EQ((*actual)[i].has_value(), !e.is_null()) << key << " " << i;
            if (!e.is_null()) {
                EXPECT_NEAR(*(*actual)[i], e.get<double>(), 1e-9 * e.get<double>()) << key << " " << i;
            }
        }
        // A level without a verdict is expected to be the one the reference marks as the unchecked
        // roof; it must not pass as regular.
        const std::string verdict = ratios.at("level_verdict")[i];
        EXPECT_EQ(!mass.level[i] ? "not checked (roof)" : *mass.level[i] == Irregularity::None ? "regular" : "irregular",
                  verdict)
            << i;
    }
}

// The parameter is the name of a reference file without its extension. A new frame needs its JSON
// file in the data folder and its name in the list below.
class ReferenceModel : public testing::TestWithParam<const char*> {};

// Both directions from one check; the run's top level repeats its own direction's.
TEST_P(ReferenceModel, ReproducesTheReferenceRun)
{
    // The inputs come from the same file as the expected figures, so the model can't drift away
    // from its reference.
    const json ref = load_reference(GetParam());
    const TextFieldSource form = form_of(ref.at("inputs"));
    const ModelInputs in = read_model_inputs(form);
    fe::Engine engine;
    const SeismicCheck check = run_seismic_check(engine, in, form, CheckedDirections::Both);
    const ModalResult& m = check.modal;

    EXPECT_EQ(m.N, ref.at("N").get<int>());
    EXPECT_EQ(m.modes.periods.size(), ref.at("modes").get<std::size_t>());
    // Eigenvalues and periods come before the mass fractions, whose grouping relies on these
    // periods.
    expect_relative(m.modes.eigenvalues, ref.at("eigen").at("values"), 1e-9, "eigenvalues");
    expect_relative(m.modes.periods, ref.at("periods"), 1e-9, "periods");
    expect_mass_block(m.MF, ref.at("MF_printA_sparse_ret_exact"));
    expect_relative(m.P, ref.at("P"), 1e-9, "P");
    expect_fractions(m, ref.at("effective_mass_fraction"));
    const json& weight = ref.at("seismic_weight");
    // Levels count from 1 and the JSON lists from 0: level 1 is compared with entry 0.
    for (int level = 1; level <= in.nz; ++level) {
        EXPECT_EQ(live_fraction(in, level), weight.at("live_fraction")[level - 1].get<double>()) << level;
        EXPECT_EQ(floor_load(in, level), weight.at("wTotal")[level - 1].get<double>()) << level;
    }

    expect_regularity(check, ref.at("regularity"));
    // The spectral analysis may use more modes than the tables show, so its number is compared
    // apart from the one above.
    EXPECT_EQ(m.spectral_periods().periods.size(), ref.at("spectral_modes_used").get<std::size_t>());

    ASSERT_EQ(check.directions.size(), 2u);
    for (const Direction d : {Direction::X, Direction::Y}) {
        const char* name = d == Direction::X ? "X" : "Y";
        SCOPED_TRACE(name);
        // along() is tested before it is dereferenced, so a missing direction ends the test with a
        // message.
        ASSERT_TRUE(check.along(d));
        expect_direction(*check.along(d), ref.at("directions").at(name));
    }
    // A reference without a chosen direction has nothing to compare at the top level, and chosen()
    // is not called for it.
    if (check.seismic.direction != Direction::None) {
        SCOPED_TRACE("top level");
        expect_direction(check.chosen(), ref);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, ReferenceModel,
                         testing::Values("A", "B", "C", "H", "P", "Q", "R", "W", "G1a", "G1b", "G1c", "G1d", "G3a"));

// The window's ANALIZAR takes the chosen direction: without one it stops once
// the periods and masses are known.
TEST(ReferenceModelH, WithoutADirectionTheChosenOneIsRefusedAfterItsPeriodsAndMasses)
{
    const json ref = load_reference("H");
    const TextFieldSource form = form_of(ref.at("inputs"));
    fe::Engine engine;
    // Without the last argument only the chosen direction is checked, and here there is none. With
    // CheckedDirections::Both the same form goes through, as ReproducesTheReferenceRun does with
    // H.
    EXPECT_THROW(run_seismic_check(engine, read_model_inputs(form), form), DirectionError);
    EXPECT_EQ(engine.systemSize(), ref.at("N").get<int>());  // the mass matrix was assembled
}

// The check of one direction is the same whether the other was checked before it.
TEST(ReferenceModelC, TheChosenDirectionAloneGivesWhatBothGive)
{
    const TextFieldSource form = form_of(load_reference("C").at("inputs"));
    const ModelInputs in = read_model_inputs(form);
    fe::Engine engine;
    // Both checks run on the same engine, so anything the first left behind that changed the
    // second would show too. The results are compared exactly.
    const SeismicCheck both = run_seismic_check(engine, in, form, CheckedDirections::Both);
    const SeismicCheck alone = run_seismic_check(engine, in, form);
    ASSERT_EQ(alone.directions.size(), 1u);
    EXPECT_EQ(alone.chosen().static_method.table, both.chosen().static_method.table);
    EXPECT_EQ(alone.chosen().modal_torsion.governing_drifts_permille,
              both.chosen().modal_torsion.governing_drifts_permille);
}

// Engine failures reach the engineer as whole Spanish sentences.
TEST(EngineFailures, AreToldInSpanish)
{
    const TextFieldSource form = form_of(load_reference("A").at("inputs"));
    fe::Engine engine;
    // Frame A has only 9 degrees of freedom with mass. compute_periods insists on 12 and fails,
    // while compute_available_periods settles for the 9 there are.
    build_frame_model(engine, read_model_inputs(form));
    EXPECT_THAT([&] { compute_periods(engine); },
                test::ThrowsMessage<AnalysisError>(testing::StrEq(
                    "No se pudieron calcular los 12 periodos: el modelo solo tiene 9 grados de libertad con masa.")));
    EXPECT_EQ(compute_available_periods(engine).periods.size(), 9u);

    // No element reaches this node, so its rows of the stiffness matrix are zero and the system
    // can't be solved. It is added after the periods because it spoils the model for what follows.
    engine.node(5000, 99, 99, 99);  // a node held by nothing
    EXPECT_THAT(
        [&] { run_static_step(engine); },
        test::ThrowsMessage<AnalysisError>(testing::StrEq(
            "No se pudo resolver el paso estático: la matriz de rigidez es singular (la estructura es inestable).")));

    using Kind = fe::EngineError::Kind;
    // The sentence follows the number: one degree of freedom takes the singular, and none gets a
    // sentence of its own.
    EXPECT_EQ(engine_reason_es(fe::EngineError::tooFewModes(4, 1)),
              "el modelo solo tiene 1 grado de libertad con masa");
    EXPECT_EQ(engine_reason_es(fe::EngineError::tooFewModes(4, 0)), "el modelo no tiene grados de libertad con masa");
    EXPECT_EQ(engine_reason_es(fe::EngineError(Kind::NoConvergence, "eigen", "did not converge")),
              "el cálculo de los modos de vibración no convergió");
    // An error without a particular kind keeps the engine's own text, with the command and tag in
    // front, inside a Spanish sentence.
    EXPECT_EQ(engine_reason_es(fe::EngineError("load", "no load pattern has been defined", 7)),
              "el motor de cálculo rechazó una orden (load 7: no load pattern has been defined)");
}

TEST(StaticAnalysis, ABadSeismicFieldSurfacesAfterThePeriodsAndMasses)
{
    const json ref = load_reference("B");
    TextFieldSource form = form_of(ref.at("inputs"));
    // The comma is only in a seismic field, so read_model_inputs accepts the form and the refusal
    // comes from inside the check.
    form.set(Field::Tp, "0,6");
    fe::Engine engine;
    EXPECT_THAT([&] { run_seismic_check(engine, read_model_inputs(form), form); },
                test::Throws<InputError>(test::InputErrorOf(Field::Tp, "coma")));
    // The engine already has its system of equations, which shows that the frame was built and its
    // masses found before Tp was read.
    EXPECT_EQ(engine.systemSize(), ref.at("N").get<int>());  // the mass matrix was assembled
}

TEST(StaticAnalysis, TwoRunsOnOneEngineGiveEqualTables)
{
    const TextFieldSource form = form_of(load_reference("C").at("inputs"));
    const ModelInputs in = read_model_inputs(form);
    fe::Engine engine;
    // The table is copied out before the second run and must then match exactly: a model, load or
    // result kept by the engine from the first run would change it.
    const DriftTable first = run_seismic_check(engine, in, form).chosen().static_method.table;
    EXPECT_EQ(run_seismic_check(engine, in, form).chosen().static_method.table, first);
}

// A frame with fewer than 12 degrees of freedom carrying mass is analysed
// with the modes it has: per level the master's UX, UY, RZ (no RZ mass for a
// lone column) and the UZ of every node.
TEST(StaticAnalysis, SmallFramesAreAnalysedWithTheModesTheyHave)
{
    // The bays and storeys of a small frame and the number of modes it must give.
    struct Case {
        int nx, ny, nz;
        std::size_t modes;
    };
    // A level has 3 modes from its master plus one per node: 2 x 1 bays have 6 nodes, so 9; 1 x 1
    // has 4, so 7. The lone column loses RZ and gives 2 + 1 = 3. The last has 3 nodes on 2 levels,
    // 2 × (3 + 3) = 12, just the usual number.
    for (const Case c : {Case{2, 1, 1, 9}, Case{1, 1, 1, 7}, Case{0, 0, 1, 3}, Case{0, 2, 2, 12}}) {
        SCOPED_TRACE(std::to_string(c.nx) + " x " + std::to_string(c.ny) + " x " + std::to_string(c.nz));
        TextFieldSource form = form_of(load_reference("B").at("inputs"));
        form.set(Field::Nx, std::to_string(c.nx));
        form.set(Field::Ny, std::to_string(c.ny));
        form.set(Field::Nz, std::to_string(c.nz));
        // With no bays along an axis its length has no meaning, and the reader accepts zero for
        // it.
        if (c.nx == 0)
            form.set(Field::Dx, "0");
        if (c.ny == 0)
            form.set(Field::Dy, "0");
        fe::Engine engine;
        const SeismicCheck r = run_seismic_check(engine, read_model_inputs(form), form);
        EXPECT_EQ(r.modal.modes.periods.size(), c.modes);
        const DriftTable& table = r.chosen().static_method.table;
        EXPECT_EQ(table.row_count(), std::size_t(c.nz));
        EXPECT_GT(table.rows().front().ux_max, 0.0);  // an X analysis moves the floors
    }
}

// OpenSees refuses the run of Z = 0 before building anything (no seismic action): so does the
// reader, on the field Z, while the frame itself reads.
TEST(StaticAnalysis, TheRunOfNoSeismicActionIsRefusedOnZ)
{
    const json z1 = load_reference("Z1");
    // Makes sure that the reference records a refusal, so that the test can't pass on a file with
    // ordinary results.
    ASSERT_TRUE(z1.contains("refused"));
    const TextFieldSource form = form_of(z1.at("inputs"));
    // Z isn't among the inputs of the frame, so this reader has no reason to refuse the form.
    EXPECT_NO_THROW(read_model_inputs(form));
    EXPECT_THAT([&] { read_seismic_inputs(form); },
                test::Throws<InputError>(test::InputErrorOf(Field::Z, "no hay acción sísmica")));
}

}  // namespace
}  // namespace analysis
