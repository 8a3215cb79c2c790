#include "window_shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>

namespace app {
namespace {

class ShortcutsOverFields : public QObject {
public:
    explicit ShortcutsOverFields(QMainWindow& window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A widget claims a key for itself by accepting its ShortcutOverride:
        // for the window's own shortcuts, the claim never reaches the widget.
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != &window_)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QKeySequence pressed(int(modifiers) | key->key());
        for (const QAction* action : window_.actions())
            if (action->isEnabled() && action->shortcuts().contains(pressed)) {
                event->ignore();
                return true;
            }
        return false;
    }

private:
    QMainWindow& window_;
};

}  // namespace

void let_shortcuts_through_fields(QMainWindow& window)
{
    // The cells' editors come and go: one filter over the application sees them all.
    qApp->installEventFilter(new ShortcutsOverFields(window));
}

}  // namespace app
