// The whole static seismic analysis (model, 12 modes, mass matrix, static
// step, drift table) of grids up to the largest one accepted, 9 x 9 bays on
// 9 storeys (1000 nodes). Peak memory: run under /usr/bin/time -v.
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/read_inputs.h"
#include "analysis/static_analysis.h"
#include "analysis/text_field_source.h"
#include "engine/engine.h"

namespace {

using analysis::Field;

// n x n bays of 5 m on n storeys of 3 m, with the usual sections and loads.
analysis::TextFieldSource usual_form(int n)
{
    const std::string bays = std::to_string(n);
    return analysis::TextFieldSource(
        {{Field::Dx, "5"},      {Field::Nx, bays},     {Field::Dy, "5"},     {Field::Ny, bays},
         {Field::Dz, "3"},      {Field::Nz, bays},     {Field::Fc, "210"},   {Field::B, "0.25"},
         {Field::H, "0.5"},     {Field::A, "0.4"},     {Field::Rho, "2400"}, {Field::WLive, "200"},
         {Field::WLosa, "300"}, {Field::WAcab, "100"}, {Field::WTabi, "150"}, {Field::Z, "0.45"},
         {Field::U, "1.0"},     {Field::S, "1.05"},    {Field::Tp, "0.6"},   {Field::Tl, "2.0"},
         {Field::R, "8"}},
        analysis::Direction::X);
}

void BM_StaticAnalysis(benchmark::State& state)
{
    const analysis::TextFieldSource form = usual_form(static_cast<int>(state.range(0)));
    const analysis::ModelInputs inputs = analysis::read_model_inputs(form);
    fe::Engine engine;
    for (auto _ : state) {
        analysis::StaticAnalysisResult r =
            analysis::run_static_analysis(engine, inputs, form);
        benchmark::DoNotOptimize(r);
    }
    state.counters["equations"] = analysis::run_static_analysis(engine, inputs, form).N;
}
BENCHMARK(BM_StaticAnalysis)->Arg(3)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
