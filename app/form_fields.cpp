#include "form_fields.h"

#include "analysis/common/errors.h"
#include "design_choices.h"
#include "ui_ui_main.h"

namespace app {
namespace {

using analysis::Field;
using analysis::info_of;

// The widgets by the object names the field table gives them.
QWidget* named_widget(const Ui_MainWindow& ui, Field field)
{
    return ui.centralwidget->findChild<QWidget*>(QLatin1String(info_of(field).widget));
}

/// The table of a grid field; null for a field of its own line edit.
QTableWidget* grid_table(const Ui_MainWindow& ui, Field field)
{
    return analysis::is_grid_cell(field) ? qobject_cast<QTableWidget*>(named_widget(ui, field)) : nullptr;
}

QLineEdit* line_edit(const Ui_MainWindow& ui, Field field)
{
    return analysis::is_grid_cell(field) ? nullptr : qobject_cast<QLineEdit*>(named_widget(ui, field));
}

const QTableWidgetItem* grid_item(const QTableWidget& table, Field field)
{
    return table.item(info_of(field).row, info_of(field).column);
}

}  // namespace

std::string FormFields::text(Field field) const
{
    if (const QTableWidget* table = grid_table(ui_, field)) {
        const QTableWidgetItem* item = grid_item(*table, field);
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

std::optional<analysis::UseCategory> FormFields::category() const { return design_choices(ui_).category(); }

analysis::DesignMethod FormFields::design_method() const { return design_choices(ui_).design_method(); }

analysis::ForceUnits FormFields::force_units() const { return design_choices(ui_).force_units(); }

QString field_text(const Ui_MainWindow& ui, Field field)
{
    if (const QTableWidget* table = grid_table(ui, field)) {
        const QTableWidgetItem* item = grid_item(*table, field);
        return item ? item->text() : QString();
    }
    return line_edit(ui, field)->text();
}

void set_field_text(const Ui_MainWindow& ui, Field field, const QString& text)
{
    if (QTableWidget* table = grid_table(ui, field))
        table->setItem(info_of(field).row, info_of(field).column, new QTableWidgetItem(text));
    else {
        QLineEdit* edit = line_edit(ui, field);
        edit->setText(text);
        edit->setCursorPosition(0);  // a list too long for the edit shows its start: storey 1
    }
}

QWidget* field_widget(const Ui_MainWindow& ui, Field field) { return named_widget(ui, field); }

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
    if (QTableWidget* table = grid_table(ui, field))
        table->setCurrentCell(info_of(field).row, info_of(field).column);
    else
        line_edit(ui, field)->selectAll();
    widget->setFocus(Qt::OtherFocusReason);
}

}  // namespace app
