#pragma once
// The caption of the floor loads' combination follows the use factor typed
// in line_U: categories A and B take half the live load (the roof a quarter).

class Ui_MainWindow;

namespace app {

/// Sets label_4 from line_U now and whenever line_U changes; a text that is
/// not a number leaves the caption as it was.
void follow_use_factor(Ui_MainWindow& ui);

}  // namespace app
