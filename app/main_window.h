#pragma once

#include "ui_ui_main.h"

#include <QMainWindow>

namespace app {

/// The main window: the input form with its figure panels. It shows itself when built.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow();

    /// The form, set up on this window. The actions read the inputs and reach the figure
    /// panels through it; its widget handles live as long as this window.
    Ui_MainWindow ui;
};

}  // namespace app
