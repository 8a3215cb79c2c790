#pragma once

#include "main_window.h"
#include "ui_ui_SScreen.h"

#include <QMainWindow>
#include <memory>

class QTimer;

namespace app {

/// The frameless start-up window. Its progress bar runs up on a 35 ms timer; the tick that
/// finds the counter above 100 builds the main window and hides the splash, about 2.4 s after
/// start. The splash is never destroyed before the process ends: it keeps the main window.
class SplashScreen : public QMainWindow {
    Q_OBJECT

public:
    /// Builds the splash, shows it and starts its timer. The main window it opens starts with
    /// the model file `model_path` in its form, when one is given.
    explicit SplashScreen(const QString& model_path = QString());

    /// The process-wide progress counter: 0 before the first tick, 1.5 more after every tick.
    /// Its values are multiples of 1.5, so it is never exactly 100.
    static double counter();

    /// The main window, null until the tick that opened it.
    MainWindow* mainWindow() const { return main.get(); }

public slots:
    /// One timer tick: shows the whole part of the counter, opens the main window and closes
    /// the splash once the counter is above 100, then advances the counter.
    void progress();

private:
    Ui_SplashScreen ui;
    QTimer* timer;
    std::unique_ptr<MainWindow> main;
    QString model_path;
};

}  // namespace app
