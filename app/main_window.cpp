#include "main_window.h"

namespace app {

MainWindow::MainWindow() : QMainWindow(nullptr)
{
    ui.setupUi(this);
    show();
}

}  // namespace app
