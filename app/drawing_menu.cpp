#include "drawing_menu.h"

#include "file_notice.h"

#include "action_runner.h"
#include "file_dialogs.h"
#include "file_writing.h"
#include "model_document.h"
#include "mpl_widget.h"

#include "plot/figure.h"
#include "plot/figure_canvas.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

#include <stdexcept>

namespace app {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("MainWindow", text); }

/// The save dialog's filters, in the order of ImageFormat.
QStringList image_filters()
{
    return {tr("PNG, tamaño de pantalla (*.png)"), tr("PNG, doble tamaño (*.png)"), tr("SVG, vectorial (*.svg)"),
            tr("PDF, vectorial (*.pdf)")};
}

/// A typed suffix wins over the chosen filter; the filter tells the two PNG sizes apart.
ImageFormat format_for(const QString& path, int filter)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return ImageFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return ImageFormat::Pdf;
    if (suffix == QLatin1String("png"))
        return filter == int(ImageFormat::Png2x) ? ImageFormat::Png2x : ImageFormat::Png;
    return ImageFormat(std::clamp(filter, 0, int(ImageFormat::Pdf)));
}

/// "modelo", "modo1", "deformada": a file name from the panel's object name.
QString suggested_name(const MplWidget& panel)
{
    const QString name = panel.objectName().remove(QStringLiteral("MplWidget_"));
    if (name == QLatin1String("model"))
        return QStringLiteral("modelo");
    if (name == QLatin1String("defo"))
        return QStringLiteral("deformada");
    if (name.startsWith(QLatin1String("mode")))
        return QStringLiteral("modo") + name.mid(4);
    return name.isEmpty() ? QStringLiteral("dibujo") : name;
}

bool has_axes(const plot::FigureCanvas* canvas) { return canvas && !canvas->figure()->axes().empty(); }

bool has_node_numbers(const plot::FigureCanvas* canvas)
{
    if (!canvas)
        return false;
    for (const plot::Axes3D* axes : canvas->figure()->axes())
        for (const plot::Text3D& text : axes->texts())
            if (text.switchable)
                return true;
    return false;
}

bool node_numbers_shown(const plot::FigureCanvas* canvas)
{
    for (const plot::Axes3D* axes : canvas->figure()->axes())
        if (!axes->texts().empty() && !axes->texts_shown())
            return false;
    return true;
}

/// Shows the panel's tooltip over the window instead of the panel: a tooltip takes the style
/// sheet of the widget it is shown for, and the panel's transparent background would leave it
/// an unreadable black box.
class TooltipOverWindow : public QObject {
public:
    explicit TooltipOverWindow(QWidget& panel) : QObject(&panel), panel_(panel) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &panel_ || event->type() != QEvent::ToolTip)
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QRect area(panel_.mapTo(panel_.window(), QPoint(0, 0)), panel_.size());
        QToolTip::showText(help->globalPos(), panel_.toolTip(), panel_.window(), area);
        return true;
    }

private:
    QWidget& panel_;
};

void ask_and_save(MplWidget& panel)
{
    int filter = 0;
    const QString path = ask_save_path(panel, tr("Guardar imagen"), suggested_name(panel) + QStringLiteral(".png"),
                                       image_filters(), &filter);
    if (path.isEmpty())
        return;
    try {
        save_drawing(panel, format_for(path, filter), path);
        announce_written(panel, path);
    } catch (const FileWriteError& e) {
        show_message(panel, tr("No se pudo guardar la imagen"), QString::fromStdString(e.what()));
    }
}

}  // namespace

void add_drawing_menu(MplWidget& panel)
{
    panel.setToolTip(
        tr("Botón derecho: guardar la imagen, volver a la vista inicial, mostrar u ocultar los "
           "números de nudos.\nArrastre para girar, rueda para acercar o alejar."));
    panel.installEventFilter(new TooltipOverWindow(panel));
    // The canvas leaves the right button alone, so its context menu request reaches the panel.
    panel.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&panel, &QWidget::customContextMenuRequested, &panel,
                     [&panel](const QPoint& at) { drawing_menu(panel)->exec(panel.mapToGlobal(at)); });
}

std::unique_ptr<QMenu> drawing_menu(MplWidget& panel)
{
    // Without a parent the menu keeps the application's look, not the panel's style sheet.
    auto menu = std::make_unique<QMenu>();
    const plot::FigureCanvas* canvas = panel.current_canvas();
    const QPointer<MplWidget> target = &panel;

    QAction* save = menu->addAction(tr("Guardar imagen…"), [target] {
        if (target)
            ask_and_save(*target);
    });
    save->setEnabled(canvas != nullptr);

    QAction* initial = menu->addAction(tr("Vista inicial"), [target] {
        if (target)
            show_initial_view(*target);
    });
    initial->setEnabled(has_axes(canvas));

    QAction* numbers = menu->addAction(tr("Números de nudos"));
    numbers->setCheckable(true);
    numbers->setEnabled(has_node_numbers(canvas));
    numbers->setChecked(has_node_numbers(canvas) && node_numbers_shown(canvas));
    QObject::connect(numbers, &QAction::toggled, numbers, [target](bool shown) {
        if (target)
            show_node_numbers(*target, shown);
    });
    return menu;
}

void save_drawing(const MplWidget& panel, ImageFormat format, const QString& path)
{
    const plot::FigureCanvas* canvas = panel.current_canvas();
    if (!canvas)
        throw std::logic_error("the panel shows no drawing");
    const plot::Figure& figure = *canvas->figure();
    save_figure_image(figure, figure.size().toSize(), format, path, {model_path_of(panel)});
}

void show_initial_view(MplWidget& panel)
{
    if (plot::FigureCanvas* canvas = panel.current_canvas())
        canvas->reset_view();
}

void show_node_numbers(MplWidget& panel, bool shown)
{
    plot::FigureCanvas* canvas = panel.current_canvas();
    if (!canvas)
        return;
    plot::Figure& figure = *canvas->figure();
    for (plot::Axes3D* axes : figure.axes())
        axes->set_texts_shown(shown);
    // The numbers take room in the fit: fit again without them, or with them.
    if (figure.is_tight())
        figure.tight_layout();
    canvas->update();
}

}  // namespace app
