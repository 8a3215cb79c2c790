// The seismic check as one assembly: the order of its stages, what the
// caller sees between them, and the rules that join one stage to the next.
#include "analysis/check/seismic_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/common/errors.h"
#include "analysis/files/model_file.h"
#include "analysis/files/read_inputs.h"
#include "engine/cache_check.h"
#include "engine/engine.h"
#include "support/usual_form.h"

namespace analysis {
namespace {

// The observer sees the modal stage, then the static step with its displaced
// states (the window draws the governing sign's deformed shape there).
TEST(SeismicCheck, TheObserverSeesEachStageAsItEnds)
{
    const TextFieldSource form = test::usual_form();
    fe::Engine engine;
    std::vector<std::string> seen;
    double roof_ux = 0;
    StageObserver observer;
    observer.after_modal_stage = [&](const ModalResult& m) { seen.push_back("modal " + std::to_string(m.N)); };
    observer.after_static_step = [&](const StaticMethodResult& st) {
        seen.push_back("static");
        roof_ux = st.governing_state().back()[0];  // the roof's master has the highest tag
    };
    const SeismicCheck r =
        run_seismic_check(engine, read_model_inputs(form), form, CheckedDirections::Chosen, observer);
    EXPECT_EQ(seen, (std::vector<std::string>{"modal 153", "static"}));
    EXPECT_EQ(roof_ux, r.chosen().static_method.masters.back().ux);
    EXPECT_GT(roof_ux, 0);
}

// Bays of 6 and 4 m along X, loaded along Y: the masters at the centre of mass
// stand off the centre of stiffness, and the step with -e drifts more. The
// observer and the result give its state as the one drawn; and each sign's
// state is that sign's own step, the same when the step runs alone on a model
// of its own, so the order the check runs the steps in cannot change it.
TEST(SeismicCheck, TheDrawnStateIsTheGoverningSignsOwnStep)
{
    TextFieldSource form = test::usual_form(Direction::Y, 2);
    form.set(Field::Dx, "6 4");
    const ModelInputs in = read_model_inputs(form);
    fe::Engine engine;
    std::vector<NodeState> drawn;
    StageObserver observer;
    observer.after_static_step = [&](const StaticMethodResult& st) { drawn.push_back(st.governing_state()); };
    const SeismicCheck check = run_seismic_check(engine, in, form, CheckedDirections::Chosen, observer);
    const StaticMethodResult& st = check.chosen().static_method;
    ASSERT_EQ(st.governing_sign, -1);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.front(), st.signed_states[1]);
    EXPECT_EQ(st.masters.back().uy, st.signed_masters[1].back().uy);

    for (int sign : {1, -1}) {
        SCOPED_TRACE(sign);
        fe::Engine alone;
        const ModalResult modal = run_modal_stage(alone, in);
        apply_seismic_loads(alone, in, modal.tables.Diap, st.F, Direction::Y, sign);
        run_static_step(alone);
        const NodeState own = alone.nodeDisplacements();
        const NodeState& kept = st.signed_states[sign_index(sign)];
        ASSERT_EQ(own.size(), kept.size());
        double largest = 0;
        for (const auto& node : kept)
            for (double u : node)
                largest = std::max(largest, std::abs(u));
        for (std::size_t n = 0; n < own.size(); ++n)
            for (std::size_t k = 0; k < 6; ++k)
                EXPECT_NEAR(own[n][k], kept[n][k], 1e-12 * largest) << "node " << n << " dof " << k + 1;
    }
}

// A check repeated on the same frame (ANALIZAR clicked again) builds the
// model anew and takes the first check's K, factorisation and modes instead
// of computing them; a checking build compares each take with a fresh
// computation, and either way the answer is the first one.
TEST(SeismicCheck, ARepeatedCheckTakesWhatTheFirstKeptAndAnswersAlike)
{
    const TextFieldSource form = test::usual_form();
    fe::Engine engine;
    const SeismicCheck first = run_seismic_check(engine, read_model_inputs(form), form, CheckedDirections::Both);
    const int factorisations = fe::cacheChecks(fe::Cache::Factorization);
    const int modes = fe::cacheChecks(fe::Cache::Modes);
    const SeismicCheck again = run_seismic_check(engine, read_model_inputs(form), form, CheckedDirections::Both);
    EXPECT_EQ(engine.stiffnessFactorizations(), 0);
    EXPECT_EQ(engine.eigenSolutions(), 0);
    EXPECT_EQ(again.modal.modes.eigenvalues, first.modal.modes.eigenvalues);
    ASSERT_EQ(again.directions.size(), 2u);
    for (std::size_t d = 0; d < 2; ++d)
        EXPECT_EQ(again.directions[d].static_method.masters.back().ux,
                  first.directions[d].static_method.masters.back().ux);
    EXPECT_EQ(again.passes(), first.passes());
    if (fe::checkingCaches) {
        EXPECT_GT(fe::cacheChecks(fe::Cache::Factorization), factorisations);
        EXPECT_GT(fe::cacheChecks(fe::Cache::Modes), modes);
    }
}

// Tp = 0 leaves the spectrum at zero: the static forces take the C/R minimum,
// but no mode gives a spectral base shear to scale, and the spectral stage
// fails. By then the observer has seen the static step.
TEST(SeismicCheck, AFailingSpectralStageComesAfterTheStaticStep)
{
    const TextFieldSource form = test::usual_form();
    SeismicInputs seismic = read_seismic_inputs(form);
    seismic.Tp = 0;
    fe::Engine engine;
    int static_steps = 0;
    StageObserver observer;
    observer.after_static_step = [&](const StaticMethodResult&) { ++static_steps; };
    EXPECT_THROW(
        run_seismic_check(
            engine, read_model_inputs(form), [&seismic] { return seismic; }, CheckedDirections::Chosen, observer),
        AnalysisError);
    EXPECT_EQ(static_steps, 1);
}

TEST(SeismicCheck, WithoutADirectionStopsAfterTheModalStage)
{
    const TextFieldSource form = test::usual_form(Direction::None);
    fe::Engine engine;
    bool modal_seen = false;
    StageObserver observer;
    observer.after_modal_stage = [&](const ModalResult&) { modal_seen = true; };
    observer.after_static_step = [](const StaticMethodResult&) { FAIL() << "no static step without a direction"; };
    EXPECT_THROW(run_seismic_check(engine, read_model_inputs(form), form, CheckedDirections::Chosen, observer),
                 DirectionError);
    EXPECT_TRUE(modal_seen);
}

// Columns of 0.6 and beams 0.7 deep drift 2.78, 3.88 and 2.65 per mille at the
// plan edge (0.75 R times elastic): only the middle storey passes half the
// limit and counts for the torsional irregularity. With R instead of 0.75 R
// the other two would count as well.
TEST(SeismicCheck, TheTorsionalCheckCountsTheStoreysOfTheDriftTable)
{
    TextFieldSource form = test::usual_form();
    form.set(Field::A, "0.6");
    form.set(Field::H, "0.7");
    fe::Engine engine;
    const SeismicCheck r = run_seismic_check(engine, read_model_inputs(form), form);
    const DirectionCheck& d = r.chosen();
    std::vector<bool> above_half;
    for (const DriftTable::Row& row : d.static_method.table.rows())
        above_half.push_back(row.drift_x > torsion_counting_drift_permille);
    EXPECT_EQ(above_half, std::vector<bool>({false, true, false}));
    EXPECT_EQ(d.checks.torsion_counted, above_half);
}

// X bays of 4, 6 and 5 m put the floors' centres of mass off the plan's
// centre (the OpenSees run G1a): the two edge lines across a load along Y
// drift apart, and the design drift is the larger.
TEST(SeismicCheck, TheLargerEdgeGovernsTheSpectralDrift)
{
    const TextFieldSource form = read_model_file(std::string(TERVANE_TEST_DATA_DIR) + "/G1a.json");
    fe::Engine engine;
    const SeismicCheck r = run_seismic_check(engine, read_model_inputs(form), form, CheckedDirections::Both);
    const ModalTorsion& t = r.along(Direction::Y)->modal_torsion;
    bool apart = false;
    for (std::size_t j = 0; j < t.governing_drifts_permille.size(); ++j) {
        const EdgePair& e = t.edge_drifts_permille[j];
        EXPECT_EQ(t.governing_drifts_permille[j], std::max(e[0], e[1])) << j;
        apart = apart || std::abs(e[0] - e[1]) > 1e-3 * std::max(e[0], e[1]);
    }
    EXPECT_TRUE(apart);
    double largest = 0;
    for (double d : t.governing_drifts_permille)
        largest = std::max(largest, d);
    EXPECT_EQ(r.along(Direction::Y)->checks.spectral_max_drift_permille, largest);
}

}  // namespace
}  // namespace analysis
