#include "form_fixture.h"

#include "analysis/files/model_file.h"
#include "support/usual_form.h"

#include "mpl_widget.h"
#include "plot/figure.h"
#include "plot/figure_canvas.h"
#include "ui_ui_main.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QLayout>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTextDocument>

using analysis::Field;

std::array<int, 2> grid_cell(Field field)
{
    if (!analysis::is_grid_cell(field))
        return {-1, -1};
    return {analysis::info_of(field).row, analysis::info_of(field).column};
}

void set_field(Ui_MainWindow& ui, Field field, const QString& text)
{
    const auto [row, column] = grid_cell(field);
    if (row >= 0) {
        ui.table_grilla->setItem(row, column, new QTableWidgetItem(text));
        return;
    }
    ui.centralwidget->findChild<QLineEdit*>(analysis::info_of(field).widget)->setText(text);
}

QWidget* field_editor(const QMainWindow& window, Field field)
{
    if (analysis::is_grid_cell(field))
        return window.findChild<QTableWidget*>(analysis::info_of(field).widget);
    return window.findChild<QLineEdit*>(analysis::info_of(field).widget);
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

QMessageBox* unit_notice(const QMainWindow& window)
{
    for (QMessageBox* box : window.findChildren<QMessageBox*>("aviso_de_unidades"))
        if (box->isVisible())
            return box;
    return nullptr;
}

bool answer_unit_notice(const QMainWindow& window, const QString& text)
{
    if (QMessageBox* box = unit_notice(window))
        for (QAbstractButton* b : box->buttons())
            if (b->text() == text) {
                b->click();
                return true;
            }
    return false;
}

void discard_messages(QMainWindow& window)
{
    for (QMessageBox* box : window.findChildren<QMessageBox*>("aviso_de_unidades")) {
        box->close();
        delete box;
    }
    for (QMessageBox* box : window.findChildren<QMessageBox*>("mensaje_de_error")) {
        box->close();
        delete box;
    }
}

QString tooltip_shown(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

QAction* force_units_entry(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* a : actions)
        if (a->menu() && a->text() == "Unidades de fuerza")
            for (QAction* entry : a->menu()->actions())
                if (entry->text() == text)
                    return entry;
    return nullptr;
}

void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
