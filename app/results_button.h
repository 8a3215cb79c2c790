#pragma once

class Ui_MainWindow;

namespace app {

/// "VER RESULTADOS" sits at a fixed place in its strip, which has no layout: the strip's
/// layout would let it shrink below the button's right edge and cut the button off. The strip
/// gets that width as its minimum, so the window's layouts (and with them the window's
/// minimum size) keep the button whole at every size the window can take.
void keep_results_button_whole(Ui_MainWindow& ui);

}  // namespace app
