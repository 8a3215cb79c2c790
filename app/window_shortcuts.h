#pragma once
// The main window's shortcuts, reached from anywhere in it: a text field
// that would take a key for itself (Ctrl+E moves a line edit's cursor to the
// end of the line) gives it up when the window has a shortcut on it.

class QMainWindow;

namespace app {

/// Lets every shortcut of `window`'s own actions through its text fields and
/// table cells, the ones being edited included. Lasts as long as the window.
void let_shortcuts_through_fields(QMainWindow& window);

}  // namespace app
