// Drawing the largest model the tool accepts (9 x 9 x 9 bays, 1000 grid
// nodes) with its node labels, and one frame of rotating it.
#include "engine/engine.h"
#include "engine_models.h"
#include "plot/drawings.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 700;

fe::Engine& largest_model()
{
    static fe::Engine engine;
    static const bool built = [] {
        build_frame(engine, 9, 9, 9, 5.0, 3.0);
        return true;
    }();
    (void)built;
    return engine;
}

void render(const plot::Figure& figure, QImage& image)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    figure.render(painter, QRectF(image.rect()));
}

void BM_BuildModelDrawing(benchmark::State& state)
{
    const fe::Engine& engine = largest_model();
    for (auto _ : state) {
        plot::Drawing d = plot::plot_model(engine, true, false);
        benchmark::DoNotOptimize(d.axes);
    }
}
BENCHMARK(BM_BuildModelDrawing)->Unit(benchmark::kMillisecond);

void BM_BuildAndRenderModel(benchmark::State& state)
{
    const fe::Engine& engine = largest_model();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        plot::Drawing d = plot::plot_model(engine, true, false);
        d.figure->set_size(QSizeF(kWidth, kHeight));
        d.figure->tight_layout();
        render(*d.figure, image);
    }
}
BENCHMARK(BM_BuildAndRenderModel)->Unit(benchmark::kMillisecond);

void BM_RotationFrame(benchmark::State& state)
{
    const plot::Drawing d = plot::plot_model(largest_model(), true, false);
    d.figure->set_size(QSizeF(kWidth, kHeight));
    d.figure->tight_layout();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        plot::View view = d.axes->view();
        view.azim += 2.0;
        d.axes->set_view(view);
        render(*d.figure, image);
    }
}
BENCHMARK(BM_RotationFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
