#include "results_button.h"

#include "ui_ui_main.h"

namespace app {

void keep_results_button_whole(Ui_MainWindow& ui)
{
    QFrame& strip = *ui.frame_11;
    strip.setMinimumWidth(ui.btn_resultados->geometry().right() + 1 + 2 * strip.frameWidth());
}

}  // namespace app
