// The GRAFICAR and ANALIZAR buttons of the real main window, offscreen, on
// the largest frame accepted (9 x 9 x 9 bays). Each click runs its action
// (GRAFICAR: the model drawing and four mode shapes; ANALIZAR: the whole
// analysis and the deformed shape) on the tab that holds its button, and then
// the event loop does what the click left it: it paints what the screen shows
// (the drawing of that tab; the other tabs' wait until they are opened), each
// panel's canvas drawing its new figure.
#include "analysis/forces/design_forces.h"
#include "analysis/files/read_inputs.h"
#include "analysis/check/seismic_check.h"
#include "engine/engine.h"
#include "form_fields.h"
#include "form_fixture.h"
#include "kernels_context.h"
#include "main_window.h"
#include "member_forces_window.h"
#include "mpl_widget.h"
#include "plot/drawings.h"
#include "plot/figure_canvas.h"
#include "process_engine.h"
#include "report/mode_drawings.h"
#include "support/grid_frame.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
        QCoreApplication::processEvents();
    }
    return *the_window;
}

/// Counts the paint events that reach figure canvases.
class CanvasPaints : public QObject {
public:
    CanvasPaints() { qApp->installEventFilter(this); }
    ~CanvasPaints() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<plot::FigureCanvas*>(object))
            ++count;
        return false;
    }
};

/// What the application's event loop does once a click handler returns:
/// the queued showing of the new canvases, their layout and resize, the
/// repaint of what changed, the deletion of the replaced canvases. A few
/// rounds, since each can post work for the next.
void run_event_loop()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

/// Opens the tab that holds `widget`, as a user does to reach it.
void open_tab_of(app::MainWindow& window, const QWidget* widget)
{
    QTabWidget& tabs = *window.ui.tabWidget;
    for (int i = 0; i < tabs.count(); ++i)
        if (tabs.widget(i)->isAncestorOf(widget))
            tabs.setCurrentIndex(i);
    run_event_loop();
}

/// The window with the tab that holds `button` open.
app::MainWindow& largest_frame_window_on_tab_of(QPushButton* Ui_MainWindow::*button)
{
    app::MainWindow& window = largest_frame_window();
    open_tab_of(window, window.ui.*button);
    return window;
}

/// Clicks `button` on its own tab, where its drawing shows. The engine keeps
/// the factorisation and the modes of a model built again alike, so clicking
/// twice on the same form measures the second click; with `edited`, f'c moves
/// between 210 and 211 before each click (not timed), as after a user's edit:
/// a new stiffness, factorised and iterated again.
void click_and_show(benchmark::State& state, QPushButton* button, bool edited = false)
{
    app::MainWindow& window = largest_frame_window();
    open_tab_of(window, button);
    CanvasPaints paints;
    bool other = false;
    for (auto _ : state) {
        if (edited) {
            state.PauseTiming();
            other = !other;
            set_field(window.ui, analysis::Field::Fc, other ? "211" : "210");
            state.ResumeTiming();
        }
        button->click();
        run_event_loop();
    }
    state.counters["canvas_paints"] = benchmark::Counter(paints.count, benchmark::Counter::kAvgIterations);
    if (error_message(window))
        state.SkipWithError("the action failed and opened an error message");
    else if (paints.count < static_cast<int>(state.iterations()))
        state.SkipWithError("the drawing on screen was not painted after each click");
}

void BM_Graficar(benchmark::State& state) { click_and_show(state, largest_frame_window().ui.btn_graficar); }
BENCHMARK(BM_Graficar)->Unit(benchmark::kMillisecond);

void BM_Analizar(benchmark::State& state) { click_and_show(state, largest_frame_window().ui.btn_analizar); }
BENCHMARK(BM_Analizar)->Unit(benchmark::kMillisecond);

void BM_GraficarAfterAnEdit(benchmark::State& state)
{
    click_and_show(state, largest_frame_window().ui.btn_graficar, true);
}
BENCHMARK(BM_GraficarAfterAnEdit)->Unit(benchmark::kMillisecond);

void BM_AnalizarAfterAnEdit(benchmark::State& state)
{
    click_and_show(state, largest_frame_window().ui.btn_analizar, true);
}
BENCHMARK(BM_AnalizarAfterAnEdit)->Unit(benchmark::kMillisecond);

// Opening the modes tab after GRAFICAR: its four drawings laid out at their
// size and painted (then back to the model tab, not timed).
void BM_OpenModesTab(benchmark::State& state)
{
    app::MainWindow& window = largest_frame_window();
    CanvasPaints paints;
    for (auto _ : state) {
        state.PauseTiming();
        open_tab_of(window, window.ui.btn_graficar);
        window.ui.btn_graficar->click();
        run_event_loop();
        paints.count = 0;
        state.ResumeTiming();
        open_tab_of(window, window.ui.MplWidget_mode1);
        state.PauseTiming();
        if (paints.count < report::shown_modes)
            state.SkipWithError("the modes tab did not paint its four drawings");
        state.ResumeTiming();
    }
    open_tab_of(window, window.ui.btn_graficar);
}
BENCHMARK(BM_OpenModesTab)->Unit(benchmark::kMillisecond);

/// Wall time of the named steps of one benchmark, reported per iteration in ms.
class PhaseClock {
public:
    template <class Step>
    auto time(const char* name, Step&& step)
    {
        struct Stop {
            PhaseClock& clock;
            const char* name;
            std::chrono::steady_clock::time_point start;
            ~Stop() { clock.add(name, std::chrono::steady_clock::now() - start); }
        } stop{*this, name, std::chrono::steady_clock::now()};
        return step();
    }
    void add(const char* name, std::chrono::steady_clock::duration d)
    {
        const double seconds = std::chrono::duration<double>(d).count();
        for (auto& entry : totals_)
            if (entry.first == name) {
                entry.second += seconds;
                return;
            }
        totals_.emplace_back(name, seconds);
    }
    void report(benchmark::State& state) const
    {
        for (const auto& [name, seconds] : totals_)
            state.counters[name] = benchmark::Counter(1e3 * seconds, benchmark::Counter::kAvgIterations);
    }

private:
    std::vector<std::pair<std::string, double>> totals_;
};

// GRAFICAR's steps one by one, as its click handler runs them, then the
// event loop's share.
void BM_GraficarByPhase(benchmark::State& state)
{
    Ui_MainWindow& ui = largest_frame_window_on_tab_of(&Ui_MainWindow::btn_graficar).ui;
    fe::Engine& engine = app::process_engine();
    PhaseClock clock;
    for (auto _ : state) {
        const analysis::ModelInputs inputs =
            clock.time("read", [&] { return analysis::read_model_inputs(app::FormFields(ui)); });
        const analysis::ModalResult modal =
            clock.time("modal", [&] { return analysis::run_modal_stage(engine, inputs); });
        const plot::Drawing model = clock.time("model_drawing", [&] { return plot::plot_model(engine, true, false); });
        const auto modes = clock.time("mode_drawings", [&] { return report::mode_drawings(engine, modal); });
        clock.time("plotear", [&] {
            ui.MplWidget_model->plotear(model.figure, model.axes);
            const std::array<app::MplWidget*, report::shown_modes> panels{ui.MplWidget_mode1, ui.MplWidget_mode2,
                                                                          ui.MplWidget_mode3, ui.MplWidget_mode4};
            for (std::size_t i = 0; i < panels.size(); ++i)
                panels[i]->plotear(modes[i].figure, modes[i].axes);
            return 0;
        });
        clock.time("event_loop", [] {
            run_event_loop();
            return 0;
        });
    }
    clock.report(state);
}
BENCHMARK(BM_GraficarByPhase)->Unit(benchmark::kMillisecond);

// ANALIZAR's steps: the modal stage, the checks along the chosen direction up
// to its static step, the deformed shape drawn there, the rest of the checks,
// then the event loop's share.
void BM_AnalizarByPhase(benchmark::State& state)
{
    Ui_MainWindow& ui = largest_frame_window_on_tab_of(&Ui_MainWindow::btn_analizar).ui;
    fe::Engine& engine = app::process_engine();
    PhaseClock clock;
    for (auto _ : state) {
        const app::FormFields fields(ui);
        const analysis::ModelInputs inputs = clock.time("read", [&] { return analysis::read_model_inputs(fields); });
        auto lap_start = std::chrono::steady_clock::now();
        auto lap = [&](const char* name) {
            const auto now = std::chrono::steady_clock::now();
            clock.add(name, now - lap_start);
            lap_start = now;
        };
        analysis::StageObserver observer;
        observer.after_modal_stage = [&](const analysis::ModalResult&) { lap("modal"); };
        observer.after_static_step = [&](const analysis::StaticMethodResult& st) {
            lap("to_static_step");
            const plot::Drawing deformed =
                plot::redraw({plot::static_state(engine, st.governing_state()), report::deformed_scale, std::nullopt});
            lap("defo_drawing");
            ui.MplWidget_defo->plotear(deformed.figure, deformed.axes);
            lap("plotear");
        };
        const analysis::SeismicCheck check =
            analysis::run_seismic_check(engine, inputs, fields, analysis::CheckedDirections::Chosen, observer);
        lap("after_static_step");
        benchmark::DoNotOptimize(check);
        clock.time("event_loop", [] {
            run_event_loop();
            return 0;
        });
    }
    clock.report(state);
}
BENCHMARK(BM_AnalizarByPhase)->Unit(benchmark::kMillisecond);

// The eigen analysis of the largest frame (factorisation, Lanczos solves,
// mode shapes) right after the window painted its drawing, as every click
// runs it, and with nothing painted in the process, as the headless driver
// runs it: the painting must leave the engine no slower (no vector state, for one).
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
    app::MainWindow* window = nullptr;
    if (painted) {
        window = &largest_frame_window();
        open_tab_of(*window, window->ui.btn_graficar);
        window->ui.btn_graficar->click();
        run_event_loop();
    }
    bool other = false;
    for (auto _ : state) {
        state.PauseTiming();
        // A load 1e-12 apart on every other build: the kept modes never fit,
        // so each round iterates (on the factorisation kept with K).
        other = !other;
        g.carga = other ? 15000 * (1 + 1e-12) : 15000;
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

// The "Fuerzas en elementos" window of the largest frame once the check and
// the design forces are done: made with its first line (as large as any),
// the envelope of moments drawn and its table filled, shown and painted whole.
void BM_OpenMemberForcesWindow(benchmark::State& state)
{
    app::MainWindow& window = largest_frame_window();
    const app::FormFields fields(window.ui);
    const analysis::ModelInputs in = analysis::read_model_inputs(fields);
    const analysis::SeismicCheck check =
        analysis::run_seismic_check(app::process_engine(), in, fields, analysis::CheckedDirections::Both);
    const analysis::DesignForces forces = analysis::run_design_forces(app::process_engine(), in, check);
    for (auto _ : state) {
        state.PauseTiming();
        analysis::DesignForces given = forces;  // the window takes the forces the command made
        state.ResumeTiming();
        auto shown = std::make_unique<app::MemberForcesWindow>(in, std::move(given));
        shown->show();
        QPixmap painted = shown->grab();
        benchmark::DoNotOptimize(painted);
        state.PauseTiming();
        shown.reset();
        run_event_loop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMemberForcesWindow)->Unit(benchmark::kMillisecond);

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
