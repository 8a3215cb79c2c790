#include "splash_screen.h"

#include <QTimer>

namespace app {

namespace {
// The one process-wide state of the start-up: it survives any splash object, so a second
// splash in the same process starts where the first one stopped.
double progress_counter = 0.0;
constexpr int tick_ms = 35;
}  // namespace

SplashScreen::SplashScreen(const QString& file) : QMainWindow(nullptr), model_path(file)
{
    ui.setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &SplashScreen::progress);
    timer->start(tick_ms);

    show();
}

double SplashScreen::counter() { return progress_counter; }

void SplashScreen::progress()
{
    ui.progressBar->setValue(static_cast<int>(progress_counter));  // truncates toward zero
    if (progress_counter > 100) {
        timer->stop();
        // The main window shows itself before the splash hides, so a visible window always
        // exists and the application does not quit in between.
        main = std::make_unique<MainWindow>(model_path);
        close();
    }
    progress_counter += 1.5;
}

}  // namespace app
