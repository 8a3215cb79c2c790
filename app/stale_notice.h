#pragma once
// The band at the top of a window showing results of the main form: it says
// when the form no longer holds what the results were computed from.

#include <QFrame>

#include <functional>
#include <string>

class QMainWindow;
class Ui_MainWindow;

namespace app {

class StaleNotice : public QFrame {
    Q_OBJECT
public:
    /// Takes the texts the form `ui` holds now as those the results came
    /// from, the unit of forces aside (it changes no result). Hidden while
    /// the form holds them (an edit undone hides it again); otherwise "Los
    /// datos del formulario cambiaron: vuelva a calcular" with a "Volver a
    /// calcular" button, also F5 in `window`.
    /// `recompute` runs from the event loop after the request, so it may
    /// replace `window`. The band goes at the top of `window`.
    StaleNotice(const Ui_MainWindow& ui, QMainWindow& window, std::function<void()> recompute);

    /// True when the form changed since the results.
    bool is_stale() const { return !isHidden(); }

private:
    void follow_form();

    const Ui_MainWindow& ui_;
    const std::string computed_from_;
};

/// Puts `top`, a band of text above the results, at the top of `window`,
/// above its central widget (whose tree stays as the window's form built it).
/// Each call adds another band below the earlier ones.
void add_top_band(QMainWindow& window, QWidget* top);

/// The notice of `window`, or null when it has none.
StaleNotice* stale_notice(const QMainWindow& window);

}  // namespace app
