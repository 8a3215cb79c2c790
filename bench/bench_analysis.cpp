// The whole seismic check (model, 12 modes, mass matrix, the spectral
// analysis with its torsion step, the static step, drift table and checks)
// along one direction or both, of grids up to the largest one accepted, 9 x 9 bays on
// 9 storeys (1000 nodes). Peak memory: run under /usr/bin/time -v.
#include <benchmark/benchmark.h>

#include "kernels_context.h"

#include <memory>
#include <string>

#include "analysis/forces/design_forces.h"
#include "analysis/files/read_inputs.h"
#include "analysis/check/seismic_check.h"
#include "analysis/files/text_field_source.h"
#include "engine/engine.h"
#include "engine/heap_settings.h"
#include "support/usual_form.h"

namespace {

/// The check of `form` in a loop, along the chosen direction (range(1) 0, ANALIZAR) or both (1, the report).
/// In one engine every check after the first finds the model it builds alike
/// to the last one: K, its factorisation and the modes are taken, not
/// computed (ANALIZAR after GRAFICAR, a check run again). A fresh engine per
/// check computes them all, as the first check of a session does (its
/// destruction is not timed; freed large buffers are still reused).
void run_checks(benchmark::State& state, const analysis::TextFieldSource& form, bool freshEngine = false)
{
    const analysis::ModelInputs inputs = analysis::read_model_inputs(form);
    const auto directions =
        state.range(1) == 0 ? analysis::CheckedDirections::Chosen : analysis::CheckedDirections::Both;
    auto engine = std::make_unique<fe::Engine>();
    for (auto _ : state) {
        if (freshEngine) {
            state.PauseTiming();
            engine.reset();
            state.ResumeTiming();
            engine = std::make_unique<fe::Engine>();
        }
        analysis::SeismicCheck r = analysis::run_seismic_check(*engine, inputs, form, directions);
        benchmark::DoNotOptimize(r);
    }
    state.counters["equations"] = analysis::run_seismic_check(*engine, inputs, form).modal.N;
}

/// range(0): bays each way and storeys; range(1) as in run_checks. A check
/// repeated in one engine.
void BM_SeismicCheck(benchmark::State& state)
{
    run_checks(state, analysis::test::usual_form(analysis::Direction::X, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SeismicCheck)->ArgsProduct({{3, 6, 9}, {0, 1}})->Unit(benchmark::kMillisecond);

/// The same, each check in a fresh engine: the first check of a session.
void BM_SeismicCheckCold(benchmark::State& state)
{
    run_checks(state, analysis::test::usual_form(analysis::Direction::X, static_cast<int>(state.range(0))), true);
}
BENCHMARK(BM_SeismicCheckCold)->ArgsProduct({{3, 6, 9}, {0, 1}})->Unit(benchmark::kMillisecond);

/// The same grids typed as lists of equal values, one per bay and storey (the
/// masters then stand at the centres of mass), with the same arguments: a
/// grid typed as lists should cost what it costs typed with single values.
void BM_SeismicCheckLists(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    analysis::TextFieldSource form = analysis::test::usual_form(analysis::Direction::X, n);
    auto list = [n](const std::string& value) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += (i ? " " : "") + value;
        return text;
    };
    form.set(analysis::Field::Dx, list("5"));
    form.set(analysis::Field::Dy, list("5"));
    form.set(analysis::Field::Dz, list("3"));
    form.set(analysis::Field::A, list("0.4"));
    run_checks(state, form);
}
BENCHMARK(BM_SeismicCheckLists)->ArgsProduct({{3, 6, 9}, {0, 1}})->Unit(benchmark::kMillisecond);

/// The check along both directions followed by the design forces of every
/// member (range(0) bays each way and storeys): CM, CV, the static and
/// torsion steps, the modal member forces, CS, the envelope of the
/// combinations and the stations. Against BM_SeismicCheck/n/1, the check
/// alone, this is what the design forces add.
void BM_SeismicCheckWithDesignForces(benchmark::State& state)
{
    const analysis::TextFieldSource form =
        analysis::test::usual_form(analysis::Direction::X, static_cast<int>(state.range(0)));
    const analysis::ModelInputs inputs = analysis::read_model_inputs(form);
    fe::Engine engine;
    std::size_t members = 0, modes = 0;
    for (auto _ : state) {
        const analysis::SeismicCheck check =
            analysis::run_seismic_check(engine, inputs, form, analysis::CheckedDirections::Both);
        analysis::DesignForces f = analysis::run_design_forces(engine, inputs, check);
        members = f.members.size();
        modes = f.eigenvalues.size();
        benchmark::DoNotOptimize(f);
    }
    state.counters["members"] = static_cast<double>(members);
    state.counters["modes"] = static_cast<double>(modes);
}
BENCHMARK(BM_SeismicCheckWithDesignForces)->Arg(3)->Arg(9)->Unit(benchmark::kMillisecond);

/// The design forces alone, each after a check that is not timed: against
/// BM_SeismicCheck/n/1 and BM_SeismicCheckCold/n/1, the share they add.
void BM_DesignForces(benchmark::State& state)
{
    const analysis::TextFieldSource form =
        analysis::test::usual_form(analysis::Direction::X, static_cast<int>(state.range(0)));
    const analysis::ModelInputs inputs = analysis::read_model_inputs(form);
    fe::Engine engine;
    for (auto _ : state) {
        state.PauseTiming();
        const analysis::SeismicCheck check =
            analysis::run_seismic_check(engine, inputs, form, analysis::CheckedDirections::Both);
        state.ResumeTiming();
        analysis::DesignForces f = analysis::run_design_forces(engine, inputs, check);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_DesignForces)->Arg(3)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    fe::keepFreedMemoryForReuse();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
