// The GRAFICAR and ANALIZAR buttons of the real main window, offscreen, on
// the largest frame accepted (9 x 9 x 9 bays): each click runs its action
// (GRAFICAR: the model drawing and four mode shapes; ANALIZAR: the whole
// analysis and the deformed shape) and the window is then painted whole.
#include "form_fixture.h"
#include "main_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

app::MainWindow& largest_frame_window()
{
    static app::MainWindow window;
    static const bool filled = [] {
        window.resize(1400, 900);
        fill_form(window.ui, Grid{9, 9, 9});
        return true;
    }();
    (void)filled;
    return window;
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

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_INIT_RESOURCE(icons);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
