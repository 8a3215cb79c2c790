// The calculation report of the model files of bench/frames inside one
// process, in the two steps write-report takes: making it (the check along
// both directions in a fresh engine, the design forces, the drawings) and
// painting it as an A4 PDF into memory. The whole process, start-up and file
// included, is BM_AnalyzeFrameReport in bench_process.
#include <benchmark/benchmark.h>

#include "kernels_context.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <memory>
#include <string>

#include "analysis/files/model_file.h"
#include "analysis/files/read_inputs.h"
#include "engine/engine.h"
#include "engine/heap_settings.h"
#include "report/calculation_report.h"

namespace {

struct ModelFile {
    analysis::ProjectData project;
    analysis::TextFieldSource form;
    analysis::ModelInputs inputs;

    explicit ModelFile(const char* name)
        : form(analysis::read_model_file(std::string(TERVANE_BENCH_FRAMES_DIR) + "/" + name, &project)),
          inputs(analysis::read_model_inputs(form))
    {
    }
};

/// make_report in a fresh engine, as write-report runs it once.
void BM_MakeReport(benchmark::State& state, const char* name)
{
    const ModelFile model(name);
    for (auto _ : state) {
        fe::Engine engine;
        report::CalculationReport r = report::make_report(engine, model.inputs, model.form, model.project);
        benchmark::DoNotOptimize(r);
    }
}

/// write_report_pdf of a report made once; the PDF's size in the counters.
void BM_WriteReportPdf(benchmark::State& state, const char* name)
{
    const ModelFile model(name);
    fe::Engine engine;
    const report::CalculationReport r = report::make_report(engine, model.inputs, model.form, model.project);
    QByteArray pdf;
    int pages = 0;
    for (auto _ : state) {
        pdf.clear();
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        pages = report::write_report_pdf(buffer, r).pages;
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = static_cast<double>(pdf.size());
}

BENCHMARK_CAPTURE(BM_MakeReport, frame_3x3x3, "frame_3x3x3.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeReport, frame_9x9x9, "frame_9x9x9.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteReportPdf, frame_3x3x3, "frame_3x3x3.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteReportPdf, frame_9x9x9, "frame_9x9x9.json")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    fe::keepFreedMemoryForReuse();
    // The report's fonts need a GUI application; no window opens.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qt_argc = 1;
    QGuiApplication application(qt_argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
