#pragma once

class QCoreApplication;

namespace app {

/// Installs Qt's own Spanish texts (standard buttons such as "Aceptar", the file dialogs, the
/// line edits' context menus) from Qt's translations folder, when they are installed there.
/// The program's own texts have no translation and show as written. Returns whether the
/// translation was found; without it Qt's texts stay in English.
bool install_qt_spanish(QCoreApplication& application);

}  // namespace app
