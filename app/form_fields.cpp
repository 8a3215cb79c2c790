#include "form_fields.h"

#include "analysis/errors.h"
#include "ui_ui_main.h"

#include <optional>
#include <utility>

namespace app {
namespace {

using analysis::Field;

/// Row and column of a grid field in table_grilla: rows X, Y, Z; columns
/// "#Tramos" (count) and "Distancia" (length).
std::optional<std::pair<int, int>> grid_cell(Field field)
{
    switch (field) {
    case Field::Nx: return std::pair{0, 0};
    case Field::Dx: return std::pair{0, 1};
    case Field::Ny: return std::pair{1, 0};
    case Field::Dy: return std::pair{1, 1};
    case Field::Nz: return std::pair{2, 0};
    case Field::Dz: return std::pair{2, 1};
    default: return std::nullopt;
    }
}

QLineEdit* line_edit(const Ui_MainWindow& ui, Field field)
{
    switch (field) {
    case Field::Fc: return ui.line_fc;
    case Field::B: return ui.line_Base;
    case Field::H: return ui.Line_Altura;
    case Field::A: return ui.L;
    case Field::Rho: return ui.line_Densidad;
    case Field::WLive: return ui.Line_Viva;
    case Field::WLosa: return ui.line_Losa;
    case Field::WAcab: return ui.line_Acabados;
    case Field::WTabi: return ui.line_Tabiqueria;
    case Field::Z: return ui.line_Z;
    case Field::U: return ui.line_U;
    case Field::S: return ui.line_S;
    case Field::Tp: return ui.line_Tp;
    case Field::Tl: return ui.line_Tl;
    case Field::R: return ui.line_R;
    default: return nullptr;
    }
}

}  // namespace

std::string FormFields::text(Field field) const
{
    if (const auto cell = grid_cell(field)) {
        const QTableWidgetItem* item = ui_.table_grilla->item(cell->first, cell->second);
        if (!item)
            throw analysis::InputError(field, "la celda está vacía (escriba un valor y confírmelo con Enter)");
        return item->text().toStdString();
    }
    return line_edit(ui_, field)->text().toStdString();
}

analysis::Direction FormFields::direction() const
{
    if (ui_.rbtn_x->isChecked())
        return analysis::Direction::X;
    if (ui_.rbtn_y->isChecked())
        return analysis::Direction::Y;
    return analysis::Direction::None;
}

QString field_text(const Ui_MainWindow& ui, Field field)
{
    if (const auto cell = grid_cell(field)) {
        const QTableWidgetItem* item = ui.table_grilla->item(cell->first, cell->second);
        return item ? item->text() : QString();
    }
    return line_edit(ui, field)->text();
}

void set_field_text(const Ui_MainWindow& ui, Field field, const QString& text)
{
    if (const auto cell = grid_cell(field))
        ui.table_grilla->setItem(cell->first, cell->second, new QTableWidgetItem(text));
    else
        line_edit(ui, field)->setText(text);
}

QWidget* field_widget(const Ui_MainWindow& ui, Field field)
{
    if (grid_cell(field))
        return ui.table_grilla;
    return line_edit(ui, field);
}

namespace {

void show_tab_of(const Ui_MainWindow& ui, const QWidget* widget)
{
    for (int i = 0; i < ui.tabWidget->count(); ++i) {
        if (ui.tabWidget->widget(i)->isAncestorOf(widget))
            ui.tabWidget->setCurrentIndex(i);
    }
}

}  // namespace

void focus_direction(const Ui_MainWindow& ui)
{
    show_tab_of(ui, ui.rbtn_x);
    ui.rbtn_x->setFocus(Qt::OtherFocusReason);
}

void focus_field(const Ui_MainWindow& ui, Field field)
{
    QWidget* widget = field_widget(ui, field);
    show_tab_of(ui, widget);
    if (const auto cell = grid_cell(field))
        ui.table_grilla->setCurrentCell(cell->first, cell->second);
    else
        line_edit(ui, field)->selectAll();
    widget->setFocus(Qt::OtherFocusReason);
}

}  // namespace app
