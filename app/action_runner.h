#pragma once
// The boundary of every button action: a failure ends the action and is
// reported to the engineer instead of escaping into the event loop.

#include <functional>

class QMainWindow;
class Ui_MainWindow;

namespace app {

/// Runs `action`. If it throws, whatever it had not yet handed to the
/// panels stays unshown; a non-blocking message names what went wrong and,
/// for a form value, the keyboard focus goes to that field.
void run_action(QMainWindow& window, const Ui_MainWindow& ui, const std::function<void()>& action);

}  // namespace app
