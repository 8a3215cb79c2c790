// The whole seismic check (model, 12 modes, mass matrix, the spectral
// analysis with its torsion step, the static step, drift table and checks)
// along one direction or both, of grids up to the largest one accepted, 9 x 9 bays on
// 9 storeys (1000 nodes). Peak memory: run under /usr/bin/time -v.
#include <benchmark/benchmark.h>

#include "kernels_context.h"

#include <string>

#include "analysis/read_inputs.h"
#include "analysis/seismic_check.h"
#include "analysis/text_field_source.h"
#include "engine/engine.h"
#include "support/usual_form.h"

namespace {

/// range(0): bays each way and storeys; range(1): 0 the chosen direction (ANALIZAR), 1 both (the report).
void BM_SeismicCheck(benchmark::State& state)
{
    const analysis::TextFieldSource form =
        analysis::test::usual_form(analysis::Direction::X, static_cast<int>(state.range(0)));
    const analysis::ModelInputs inputs = analysis::read_model_inputs(form);
    const auto directions =
        state.range(1) == 0 ? analysis::CheckedDirections::Chosen : analysis::CheckedDirections::Both;
    fe::Engine engine;
    for (auto _ : state) {
        analysis::SeismicCheck r = analysis::run_seismic_check(engine, inputs, form, directions);
        benchmark::DoNotOptimize(r);
    }
    state.counters["equations"] = analysis::run_seismic_check(engine, inputs, form).modal.N;
}
BENCHMARK(BM_SeismicCheck)->ArgsProduct({{3, 6, 9}, {0, 1}})->Unit(benchmark::kMillisecond);

/// The same grids typed as lists, one value per bay and storey (the masters
/// then stand at the centres of mass): range(0) as above, both directions.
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
    const analysis::ModelInputs inputs = analysis::read_model_inputs(form);
    fe::Engine engine;
    for (auto _ : state) {
        analysis::SeismicCheck r = analysis::run_seismic_check(engine, inputs, form, analysis::CheckedDirections::Both);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SeismicCheckLists)->Arg(3)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
