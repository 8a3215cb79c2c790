#pragma once
// The boundary of every button action: a failure ends the action and is
// reported to the engineer instead of escaping into the event loop.

#include <functional>

class QMainWindow;
class QDialog;
class QString;
class QWidget;
class Ui_MainWindow;

namespace app {

/// Runs `action`. If it throws, whatever it had not yet handed to the
/// panels stays unshown; a non-blocking message names what went wrong and,
/// for a form value, the keyboard focus goes to that field.
void run_action(QMainWindow& window, const Ui_MainWindow& ui, const std::function<void()>& action);

/// Opens the non-blocking warning that run_action uses, over the window of
/// `widget`; it replaces a message of that window still open.
void show_message(QWidget& widget, const QString& title, const QString& text);

/// Undoes, for a dialog over the main window (a message, a file dialog), the window's style of
/// push buttons, which leaves a dialog's buttons cramped.
void give_buttons_room(QDialog& dialog);

}  // namespace app
