#include "main_window.h"

#include "action_runner.h"
#include "csv_export.h"
#include "dependent_windows.h"
#include "field_units.h"
#include "file_notice.h"
#include "help_window.h"
#include "mpl_widget.h"
#include "project_dialog.h"
#include "window_shortcuts.h"
#include "results_button.h"
#include "results_window.h"
#include "unit_notice.h"
#include "form_fields.h"
#include "screen_area.h"
#include "scrolling_columns.h"
#include "side_tab_bar.h"
#include "table_copy.h"
#include "actions.h"
#include "model_document.h"
#include "parameters_window.h"
#include "report_commands.h"
#include "weight_caption.h"
#include "whole_lists.h"

#include "analysis/qt/results_model.h"

#include <QCloseEvent>

namespace app {

MainWindow::MainWindow(const QString& model_path) : QMainWindow(nullptr)
{
    ui.setupUi(this);
    lay_out_side_tab_bar(*ui.tabWidget);
    keep_results_button_whole(ui);
    let_form_columns_scroll(ui);
    follow_use_factor(ui);
    show_lists_whole(ui);
    show_units_and_whole_texts(ui);
    document = new ModelDocument(*this, ui);
    // Each click handler is the boundary of its action: run_action reports a failure.
    // Values that look typed in another unit are asked about first.
    connect(ui.btn_graficar, &QPushButton::clicked, this, [this] {
        check_units_then(*this, ui,
                         [this] { run_action(*this, ui, [this] { UIFunctions::plotear_modelo_modos(*this); }); });
    });
    connect(ui.btn_analizar, &QPushButton::clicked, this, [this] {
        check_units_then(*this, ui, [this] { run_action(*this, ui, [this] { UIFunctions::A_estatico(*this); }); });
    });
    connect(ui.btn_resultados, &QPushButton::clicked, this, &MainWindow::Resultados);
    new ReportCommands(*this);             // Ctrl+E, Ctrl+P; a child of this window
    install_parameters_window(*this, ui);  // Ctrl+T and the seismic group's context menu
    install_project_command(*this);        // Ctrl+D
    install_help(*this);                   // F1, last: it lists the shortcuts above
    let_shortcuts_through_fields(*this);
    connect(document, &ModelDocument::opened, this, &MainWindow::forget_previous_model);
    open_inside_screen(*this);
    show();
    show_notice(*this, tr("F1: atajos de teclado y menús del botón derecho"));
    if (!model_path.isEmpty())
        document->open_file(model_path);
}

void MainWindow::forget_previous_model()
{
    // Nothing on screen may belong to a model the form no longer holds.
    for (MplWidget* panel : findChildren<MplWidget*>())
        panel->clear();
    resultados.reset();
    model.reset();
    report_commands(*this).close_verification();
}

MainWindow::~MainWindow() = default;

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The document has asked about unsaved changes already, and stopped the event on
    // "Cancelar": a window still showing or editing this model would outlive it.
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        close_dependents(*this);
}

void MainWindow::Resultados()
{
    check_units_then(*this, ui, [this] { show_results(); });
}

void MainWindow::show_results()
{
    run_action(*this, ui, [this] {
        const analysis::Direction direction = FormFields(ui).direction();
        auto table_model = std::make_unique<analysis::ResultsModel>(UIFunctions::A_estatico(*this));
        // The old window goes before its model, and both before the new window shows.
        resultados.reset();
        model = std::move(table_model);
        resultados = std::make_unique<QMainWindow>();
        depend_on(*resultados, *this);
        ui2.setupUi(resultados.get());
        ui2.table_resultados->setModel(model.get());
        add_copy_action(*ui2.table_resultados);
        add_csv_export_action(*ui2.table_resultados, [this] { return document->path(); });
        report_commands(*this).add_to(*ui2.table_resultados);
        ui2.table_resultados->addAction(project_command(*this));
        dress_results_window(*resultados, ui2, ui, direction, [this] { Resultados(); });
        open_inside_screen(*resultados);
        resultados->show();
    });
}

}  // namespace app
