#pragma once

#include <QWidget>
#include <memory>

class QVBoxLayout;

namespace plot {
class Axes3D;
class Figure;
class FigureCanvas;
}  // namespace plot

namespace app {

/// A figure panel. Empty (only its background shows) until the first figure is handed to
/// plotear; from then on it shows the last figure handed over, filling the panel edge to edge.
class MplWidget : public QWidget {
    Q_OBJECT

public:
    /// Holds a canvas for an empty figure in a layout that is not installed: neither the
    /// canvas nor a window of its own is ever shown for it.
    explicit MplWidget(QWidget* parent = nullptr);
    ~MplWidget() override;

    /// Shows `figure` in place of the current one. `axes` are that figure's axes, as the
    /// drawing that made the figure returns them.
    void plotear(std::shared_ptr<plot::Figure> figure, plot::Axes3D* axes);

    /// Empties the panel: only its background shows again, as before the first figure.
    void clear();

    /// The canvas of the figure shown; null while the panel is empty.
    plot::FigureCanvas* current_canvas() const;

private:
    void fit_figure();
    plot::FigureCanvas* canvas;    // the only widget in vertical_layout; owned by the panel
    QVBoxLayout* vertical_layout;  // the panel's layout from the first plotear on
    plot::Axes3D* axes = nullptr;  // owned by the figure of canvas
};

}  // namespace app
