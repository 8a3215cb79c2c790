#include "form_fixture.h"

#include "analysis/model_file.h"
#include "support/usual_form.h"

#include "mpl_widget.h"
#include "plot/figure.h"
#include "plot/figure_canvas.h"
#include "ui_ui_main.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMessageBox>

namespace {

using analysis::Field;

// The object names of the line edits, independent of the app's own mapping so that a wrong
// mapping there shows up here.
const char* line_edit_name(Field field)
{
    switch (field) {
    case Field::Fc: return "line_fc";
    case Field::B: return "line_Base";
    case Field::H: return "Line_Altura";
    case Field::A: return "L";
    case Field::Rho: return "line_Densidad";
    case Field::WLive: return "Line_Viva";
    case Field::WLosa: return "line_Losa";
    case Field::WAcab: return "line_Acabados";
    case Field::WTabi: return "line_Tabiqueria";
    case Field::Z: return "line_Z";
    case Field::U: return "line_U";
    case Field::S: return "line_S";
    case Field::Tp: return "line_Tp";
    case Field::Tl: return "line_Tl";
    case Field::R: return "line_R";
    default: return nullptr;
    }
}

}  // namespace

std::array<int, 2> grid_cell(Field field)
{
    switch (field) {
    case Field::Nx: return {0, 0};
    case Field::Dx: return {0, 1};
    case Field::Ny: return {1, 0};
    case Field::Dy: return {1, 1};
    case Field::Nz: return {2, 0};
    case Field::Dz: return {2, 1};
    default: return {-1, -1};
    }
}

void set_field(Ui_MainWindow& ui, Field field, const QString& text)
{
    const auto [row, column] = grid_cell(field);
    if (row >= 0) {
        ui.table_grilla->setItem(row, column, new QTableWidgetItem(text));
        return;
    }
    ui.centralwidget->findChild<QLineEdit*>(line_edit_name(field))->setText(text);
}

QWidget* field_editor(const QMainWindow& window, Field field)
{
    if (grid_cell(field)[0] >= 0)
        return window.findChild<QTableWidget*>("table_grilla");
    return window.findChild<QLineEdit*>(line_edit_name(field));
}

void fill_form(Ui_MainWindow& ui, Grid grid, bool direction_x)
{
    analysis::TextFieldSource form = analysis::test::usual_form();
    form.set(Field::Nx, std::to_string(grid.nx));
    form.set(Field::Ny, std::to_string(grid.ny));
    form.set(Field::Nz, std::to_string(grid.nz));
    for (const analysis::FieldKey& k : analysis::field_keys)
        set_field(ui, k.field, QString::fromStdString(form.text(k.field)));
    if (direction_x)
        ui.rbtn_x->click();
}

plot::FigureCanvas* shown_canvas(const app::MplWidget& panel)
{
    if (!panel.layout() || panel.layout()->count() != 1)
        return nullptr;
    return qobject_cast<plot::FigureCanvas*>(panel.layout()->itemAt(0)->widget());
}

std::shared_ptr<plot::Figure> shown_figure(const app::MplWidget& panel)
{
    const plot::FigureCanvas* canvas = shown_canvas(panel);
    return canvas ? canvas->figure() : nullptr;
}

const plot::Axes3D& shown_axes(const app::MplWidget& panel) { return *shown_figure(panel)->axes().at(0); }

PanelFigures panel_figures(const Ui_MainWindow& ui)
{
    return {shown_figure(*ui.MplWidget_model), shown_figure(*ui.MplWidget_mode1), shown_figure(*ui.MplWidget_mode2),
            shown_figure(*ui.MplWidget_mode3), shown_figure(*ui.MplWidget_mode4), shown_figure(*ui.MplWidget_defo)};
}

QMessageBox* error_message(const QMainWindow& window)
{
    for (QMessageBox* box : window.findChildren<QMessageBox*>("mensaje_de_error"))
        if (box->isVisible())
            return box;
    return nullptr;
}

void discard_messages(QMainWindow& window)
{
    for (QMessageBox* box : window.findChildren<QMessageBox*>("mensaje_de_error")) {
        box->close();
        delete box;
    }
}

void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
