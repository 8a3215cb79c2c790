#include "mpl_widget.h"

#include "drawing_menu.h"

#include "plot/axes3d.h"
#include "plot/figure.h"
#include "plot/figure_canvas.h"

#include <QVBoxLayout>

namespace app {

MplWidget::MplWidget(QWidget* parent)
    : QWidget(parent),
      canvas(new plot::FigureCanvas(std::make_shared<plot::Figure>())),
      vertical_layout(new QVBoxLayout)
{
    // A layout without a parent widget does not reparent what it holds: the canvas stays a
    // hidden, parentless widget until the first plotear installs the layout.
    vertical_layout->addWidget(canvas);
    add_drawing_menu(*this);
}

MplWidget::~MplWidget()
{
    // Before the first figure neither the layout nor its canvas belongs to this widget, nor
    // an empty canvas after clear().
    if (layout() != vertical_layout)
        delete vertical_layout;
    if (!canvas->parent())
        delete canvas;
}

plot::FigureCanvas* MplWidget::current_canvas() const { return canvas->parent() == this ? canvas : nullptr; }

void MplWidget::clear()
{
    if (!current_canvas())
        return;
    vertical_layout->removeWidget(canvas);
    canvas->close();
    canvas->deleteLater();
    // A parentless canvas outside the layout, as the constructor leaves it.
    canvas = new plot::FigureCanvas(std::make_shared<plot::Figure>());
    axes = nullptr;
}

void MplWidget::plotear(std::shared_ptr<plot::Figure> figure, plot::Axes3D* axes_)
{
    axes = axes_;
    if (current_canvas()) {
        // The shown canvas takes the new figure: no widget to show, lay out and paint again.
        canvas->set_figure(std::move(figure));
        fit_figure();
        return;
    }
    // The empty, parentless canvas of the constructor or of clear().
    vertical_layout->removeWidget(canvas);
    delete canvas;
    canvas = new plot::FigureCanvas(std::move(figure));
    vertical_layout->addWidget(canvas);  // once installed, this makes the canvas our child
    vertical_layout->setContentsMargins(0, 0, 0, 0);
    if (layout() != vertical_layout)
        setLayout(vertical_layout);
    fit_figure();
}

void MplWidget::fit_figure()
{
    // The layout gives the canvas the whole panel once the event loop runs: fit the figure
    // to that size now, and the canvas's resize to it finds the fit made.
    canvas->resize(contentsRect().size());
    canvas->figure()->set_size(QSizeF(canvas->size()));
    canvas->figure()->tight_layout();
}

}  // namespace app
