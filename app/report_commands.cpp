#include "report_commands.h"

#include "file_dialogs.h"
#include "file_notice.h"

#include "action_runner.h"
#include "dependent_windows.h"
#include "design_choices.h"
#include "process_engine.h"
#include "screen_area.h"
#include "form_fields.h"
#include "main_window.h"
#include "member_forces_window.h"
#include "model_document.h"
#include "stale_notice.h"
#include "unit_notice.h"
#include "verification_window.h"

#include "analysis/forces/design_forces.h"
#include "analysis/files/read_inputs.h"
#include "analysis/check/seismic_check.h"
#include "report/calculation_report.h"
#include "report/sa_chart.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QPointer>
#include <QTableView>

namespace app {
namespace {

struct Analysed {
    analysis::ModelInputs inputs;
    analysis::SeismicCheck result;
};

/// The analysis of the form's current contents in the process's engine.
Analysed analyse_form(const MainWindow& window)
{
    const FormFields fields(window.ui);
    Analysed a;
    a.inputs = analysis::read_model_inputs(fields);
    a.result = analysis::run_seismic_check(process_engine(), a.inputs, fields, analysis::CheckedDirections::Both);
    return a;
}

QAction* make_action(const char* text, QObject* parent)
{
    return new QAction(QCoreApplication::translate("MainWindow", text), parent);
}

}  // namespace

ReportCommands::ReportCommands(MainWindow& window)
    : QObject(&window),
      window_(window),
      choose_path_([this](QWidget* parent) { return ask_report_path(parent, &options_.member_forces_annex); })
{
    setObjectName(QStringLiteral("report_commands"));
    // Shortcuts of the window, reached from any of its tabs; no menu shows them.
    auto* verify = make_action("Verificación E.030…", &window);
    verify->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    verify->setShortcutContext(Qt::WindowShortcut);
    connect(verify, &QAction::triggered, this, &ReportCommands::open_verification);
    window.addAction(verify);

    auto* forces = make_action("Fuerzas en elementos…", &window);
    forces->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    forces->setShortcutContext(Qt::WindowShortcut);
    connect(forces, &QAction::triggered, this, &ReportCommands::open_member_forces);
    window.addAction(forces);

    auto* print = make_action("Informe PDF…", &window);
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print->setShortcutContext(Qt::WindowShortcut);
    connect(print, &QAction::triggered, this, [this] { export_report(&window_); });
    window.addAction(print);
}

ReportCommands::~ReportCommands() = default;

void ReportCommands::add_to(QTableView& view)
{
    auto* verify = make_action("Verificación E.030…", &view);
    connect(verify, &QAction::triggered, this, &ReportCommands::open_verification);
    view.addAction(verify);
    auto* forces = make_action("Fuerzas en elementos…", &view);
    connect(forces, &QAction::triggered, this, &ReportCommands::open_member_forces);
    view.addAction(forces);
    auto* print = make_action("Informe PDF…", &view);
    connect(print, &QAction::triggered, this, [this, &view] { export_report(view.window()); });
    view.addAction(print);
    view.setContextMenuPolicy(Qt::ActionsContextMenu);
}

void ReportCommands::open_verification()
{
    check_units_then(window_, window_.ui, [this] { show_verification(); });
}

void ReportCommands::show_verification()
{
    run_action(window_, window_.ui, [this] {
        const Analysed a = analyse_form(window_);
        auto shown = std::make_unique<VerificationWindow>(
            report::report_sections(a.inputs, a.result), report::verdict_lines(a.result),
            report::result_notes(a.result), report::spectrum_chart(a.result));
        new StaleNotice(window_.ui, *shown, [this] { open_verification(); });
        verification_ = std::move(shown);
        depend_on(*verification_, window_);
        open_inside_screen(*verification_);
        verification_->show();
    });
}

void ReportCommands::open_member_forces()
{
    check_units_then(window_, window_.ui, [this] { show_member_forces(); });
}

void ReportCommands::show_member_forces()
{
    run_action(window_, window_.ui, [this] {
        const Analysed a = analyse_form(window_);
        auto shown = std::make_unique<MemberForcesWindow>(
            a.inputs, analysis::run_design_forces(process_engine(), a.inputs, a.result),
            [this] { return window_.document->path(); });
        shown->follow_units(design_choices(window_.ui));
        new StaleNotice(window_.ui, *shown, [this] { open_member_forces(); });
        member_forces_ = std::move(shown);
        depend_on(*member_forces_, window_);
        open_inside_screen(*member_forces_);
        member_forces_->show();
    });
}

void ReportCommands::export_report(QWidget* origin)
{
    // The window asked from may be gone when the notice of the units is answered.
    const QPointer<QWidget> from = origin;
    check_units_then(window_, window_.ui, [this, from] { write_report(from); });
}

void ReportCommands::write_report(QWidget* origin)
{
    run_action(window_, window_.ui, [this, origin] {
        const FormFields fields(window_.ui);
        const report::CalculationReport r = report::make_report(process_engine(), analysis::read_model_inputs(fields),
                                                                fields, window_.document->project());
        const QString path = choose_path_(origin ? origin : &window_);
        if (path.isEmpty())
            return;
        report::save_report_pdf(path, r, {window_.document->path()}, options_);
        announce_written(origin ? *origin : window_, path);
    });
}

void ReportCommands::close_verification()
{
    verification_.reset();
    member_forces_.reset();
}

ReportCommands& report_commands(const MainWindow& window)
{
    return *window.findChild<ReportCommands*>(QStringLiteral("report_commands"), Qt::FindDirectChildrenOnly);
}

QString ask_report_path(QWidget* parent, bool* annex)
{
    // The save dialog every file of the program uses: a name typed without a suffix gets ".pdf".
    return ask_save_path(*parent, QCoreApplication::translate("MainWindow", "Guardar informe PDF"),
                         QDir::home().filePath(QStringLiteral("informe.pdf")),
                         {QCoreApplication::translate("MainWindow", "Documentos PDF (*.pdf)")}, nullptr,
                         QCoreApplication::translate("MainWindow",
                                                     "Anexo con la envolvente de fuerzas de cada elemento"),
                         annex);
}

}  // namespace app
