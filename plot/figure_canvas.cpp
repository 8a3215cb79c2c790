#include "plot/figure_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace plot {

FigureCanvas::FigureCanvas(std::shared_ptr<Figure> figure, QWidget* parent)
    : QWidget(parent), figure_(figure ? std::move(figure) : std::make_shared<Figure>())
{
    setAttribute(Qt::WA_OpaquePaintEvent);  // the figure paints every pixel
    setMinimumSize(80, 60);
    // Focus on a click only: a form's Tab chain passes over its drawings. Drag and wheel
    // reach the canvas under the mouse whether or not it has the focus.
    setFocusPolicy(Qt::ClickFocus);
    keep_initial_views();
}

void FigureCanvas::keep_initial_views()
{
    initial_views_.clear();
    for (const Axes3D* axes : figure_->axes())
        initial_views_.push_back(axes->view());
}

void FigureCanvas::set_figure(std::shared_ptr<Figure> figure)
{
    figure_ = figure ? std::move(figure) : std::make_shared<Figure>();
    keep_initial_views();
    drawn_stale_ = true;
    update();
}

std::shared_ptr<Figure> FigureCanvas::figure() const { return figure_; }

QSize FigureCanvas::sizeHint() const { return figure_->size().toSize(); }

void FigureCanvas::reset_view()
{
    const std::vector<Axes3D*> axes = figure_->axes();
    for (std::size_t i = 0; i < axes.size() && i < initial_views_.size(); ++i)
        axes[i]->set_view(initial_views_[i]);
    // The fit depends on the view: make it again for the view the drawing began with.
    if (figure_->is_tight())
        figure_->tight_layout();
    update();
}

void FigureCanvas::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    const bool same_size = !drawn_.isNull() && drawn_.size() == pixels && drawn_.devicePixelRatio() == ratio;
    if (!same_size || drawn_stale_ || drawn_revision_ != figure_->revision()) {
        // The figure fills every pixel before it draws: a buffer of the same size is drawn over.
        if (!same_size) {
            drawn_ = QPixmap(pixels);
            drawn_.setDevicePixelRatio(ratio);
        }
        QPainter painter(&drawn_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        figure_->render(painter, QRectF(rect()));
        drawn_revision_ = figure_->revision();
        drawn_stale_ = false;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, drawn_);
}

void FigureCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    figure_->set_size(QSizeF(size()));
    if (figure_->is_tight())
        figure_->tight_layout();
    update();
}

void FigureCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragging_ = true;
    last_drag_ = event->pos();
}

void FigureCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    const QPoint delta = event->pos() - last_drag_;
    last_drag_ = event->pos();
    // Dragging right turns the model to the right (azimuth decreases);
    // dragging down shows it more from above.
    for (Axes3D* axes : figure_->axes()) {
        View view = axes->view();
        view.azim -= kDegreesPerPixel * delta.x();
        view.elev += kDegreesPerPixel * delta.y();
        axes->set_view(view);
    }
    update();
}

void FigureCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

void FigureCanvas::wheelEvent(QWheelEvent* event)
{
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0)
        return QWidget::wheelEvent(event);
    for (Axes3D* axes : figure_->axes()) {
        View view = axes->view();
        view.zoom *= std::pow(kZoomPerNotch, notches);
        axes->set_view(view);
    }
    event->accept();
    update();
}

}  // namespace plot
