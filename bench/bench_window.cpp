// The GRAFICAR and ANALIZAR buttons of the real main window, offscreen, on
// the largest frame accepted (9 x 9 x 9 bays): each click runs its action
// (GRAFICAR: the model drawing and four mode shapes; ANALIZAR: the whole
// analysis and the deformed shape) and the window is then painted whole.
#include "engine/engine.h"
#include "form_fixture.h"
#include "kernels_context.h"
#include "main_window.h"
#include "support/grid_frame.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Made on first use and deleted before the application object goes: a
// window that outlived it would crash the program on its way out.
std::unique_ptr<app::MainWindow> the_window;

app::MainWindow& largest_frame_window()
{
    if (!the_window) {
        the_window = std::make_unique<app::MainWindow>();
        the_window->resize(1400, 900);
        fill_form(the_window->ui, Grid{9, 9, 9});
    }
    return *the_window;
}

void click_and_paint(benchmark::State& state, QPushButton* button)
{
    app::MainWindow& window = largest_frame_window();
    for (auto _ : state) {
        button->click();
        QPixmap shown = window.grab();
        benchmark::DoNotOptimize(shown);
        state.PauseTiming();
        flush_deletes();  // the canvases replaced, as the event loop would
        state.ResumeTiming();
    }
    if (error_message(window))
        state.SkipWithError("the action failed and opened an error message");
}

void BM_Graficar(benchmark::State& state) { click_and_paint(state, largest_frame_window().ui.btn_graficar); }
BENCHMARK(BM_Graficar)->Unit(benchmark::kMillisecond);

void BM_Analizar(benchmark::State& state) { click_and_paint(state, largest_frame_window().ui.btn_analizar); }
BENCHMARK(BM_Analizar)->Unit(benchmark::kMillisecond);

// The eigen analysis of the largest frame (factorisation, Lanczos solves,
// mode shapes) right after the window painted, as every click runs it, and
// with nothing painted in the process, as the headless driver runs it: the
// painting must leave the engine no slower (no vector state, for one).
void eigen_after(benchmark::State& state, bool painted)
{
    fe::testing::GridFrame g;
    g.nx = g.ny = g.nz = 9;
    g.E = 21458890824.970818;
    g.G = 8941204510.404509;
    g.column = {0.16, 0.003605333333333334, 0.002133333333333334, 0.002133333333333334, 384.0};
    g.beam = {0.125, 0.0017881266276041667, 0.0006510416666666666, 0.0026041666666666665, 300.0};
    g.carga = 15000;
    fe::Engine engine;
    app::MainWindow* window = painted ? &largest_frame_window() : nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        fe::testing::buildGridFrame(engine, g);
        if (window) {
            QPixmap shown = window->grab();
            benchmark::DoNotOptimize(shown);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine.eigen(12));
    }
}

void BM_EigenAfterPainting(benchmark::State& state) { eigen_after(state, true); }
BENCHMARK(BM_EigenAfterPainting)->Unit(benchmark::kMillisecond);

void BM_EigenWithoutPainting(benchmark::State& state) { eigen_after(state, false); }
BENCHMARK(BM_EigenWithoutPainting)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_INIT_RESOURCE(icons);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    the_window.reset();
    return 0;
}
