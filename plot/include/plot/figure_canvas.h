#pragma once
// A Qt widget showing one figure, rotated by dragging and zoomed by the wheel.

#include "plot/figure.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace plot {

class FigureCanvas : public QWidget {
    Q_OBJECT
public:
    /// The canvas shares ownership of `figure` and keeps its size in step with its own.
    explicit FigureCanvas(std::shared_ptr<Figure> figure, QWidget* parent = nullptr);
    std::shared_ptr<Figure> figure() const;

    QSize sizeHint() const override;

    /// Shows `figure` instead, as a canvas made for it would: its views are the ones to
    /// return to. The widget stays, shown and laid out, and paints once more.
    void set_figure(std::shared_ptr<Figure> figure);

    /// Returns every axes of the figure to the view it had when it was set.
    void reset_view();

    /// Degrees of view rotation per pixel of drag.
    static constexpr double kDegreesPerPixel = 0.5;
    /// Zoom factor per wheel notch (120 eighths of a degree).
    static constexpr double kZoomPerNotch = 1.1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void keep_initial_views();

    std::shared_ptr<Figure> figure_;
    // The figure as last drawn, at figure revision drawn_revision_: a repaint of an unchanged
    // figure (the window relaid out around it, a dialog closed over it) copies it.
    QPixmap drawn_;
    std::uint64_t drawn_revision_ = 0;
    bool drawn_stale_ = true;  // drawn_ holds no drawing of figure_ yet
    std::vector<View> initial_views_;  // one per axes, as the drawing set them up
    QPoint last_drag_;
    bool dragging_ = false;
};

}  // namespace plot
