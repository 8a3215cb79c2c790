#include "project_dialog.h"

#include "action_runner.h"
#include "main_window.h"
#include "model_document.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("MainWindow", text); }

const char* const dialog_name = "datos_del_proyecto";
const char* const command_name = "accion_datos_del_proyecto";

QLineEdit* line(const char* name, const std::string& text, QWidget* parent)
{
    auto* edit = new QLineEdit(QString::fromStdString(text), parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(360);
    return edit;
}

std::string text_of(const QLineEdit* edit) { return edit->text().trimmed().toStdString(); }

}  // namespace

ProjectDialog::ProjectDialog(QWidget& parent, const analysis::ProjectData& project) : QDialog(&parent)
{
    setObjectName(dialog_name);
    setWindowTitle(tr("Datos del proyecto"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("Se imprimen en la portada del informe y bajo la línea de firma; se guardan con el "
                                "modelo. Un dato vacío deja en el informe una línea para llenarla a mano."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    name_ = line("le_proyecto", project.name, this);
    location_ = line("le_ubicacion", project.location, this);
    engineer_ = line("le_ingeniero", project.engineer, this);
    registration_ = line("le_registro", project.registration, this);
    date_ = line("le_fecha", project.date, this);
    date_->setPlaceholderText(tr("vacío: la fecha en que se genera el informe"));
    for (const auto& [edit, caption] : captioned_lines())
        form->addRow(caption + QLatin1Char(':'), edit);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    give_buttons_room(*this);
}

analysis::ProjectData ProjectDialog::project() const
{
    analysis::ProjectData p;
    p.name = text_of(name_);
    p.location = text_of(location_);
    p.engineer = text_of(engineer_);
    p.registration = text_of(registration_);
    p.date = text_of(date_);
    return p;
}

std::array<std::pair<QLineEdit*, QString>, 5> ProjectDialog::captioned_lines() const
{
    return {{{name_, tr("Proyecto")},
             {location_, tr("Ubicación")},
             {engineer_, tr("Ingeniero responsable")},
             {registration_, tr("Registro profesional (CIP)")},
             {date_, tr("Fecha")}}};
}

bool ProjectDialog::acceptable()
{
    for (const auto& [edit, caption] : captioned_lines()) {
        const std::string fault = analysis::project_text_fault(edit->text().toStdString());
        if (fault.empty())
            continue;
        show_message(*this, tr("Dato no válido"),
                     tr("\"%1\": el texto %2.").arg(caption, QString::fromStdString(fault)));
        edit->setCursorPosition(edit->text().indexOf(QChar(0)));
        edit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void ProjectDialog::accept()
{
    if (acceptable())
        QDialog::accept();
}

void install_project_command(MainWindow& window)
{
    auto* action = new QAction(tr("Datos del proyecto…"), &window);
    action->setObjectName(command_name);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, [&window] {
        if (ProjectDialog* open = project_dialog(window)) {
            open->raise();
            open->activateWindow();
            return;
        }
        auto* dialog = new ProjectDialog(window, window.document->project());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &QDialog::accepted, &window,
                         [&window, dialog] { window.document->set_project(dialog->project()); });
        dialog->open();
    });
    window.addAction(action);
}

QAction* project_command(const MainWindow& window)
{
    return window.findChild<QAction*>(command_name, Qt::FindDirectChildrenOnly);
}

ProjectDialog* project_dialog(const QWidget& window)
{
    for (ProjectDialog* dialog : window.findChildren<ProjectDialog*>(dialog_name, Qt::FindDirectChildrenOnly))
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

}  // namespace app
