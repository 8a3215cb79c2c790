#include "action_runner.h"

#include "engine/engine.h"
#include "analysis/common/engine_messages.h"
#include "analysis/common/errors.h"
#include "form_fields.h"
#include "plain_text.h"
#include "report/calculation_report.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

#include <exception>
#include <iostream>
#include <new>

namespace app {
namespace {

const char* const message_name = "mensaje_de_error";

}  // namespace

void give_buttons_room(QDialog& dialog)
{
    // The window's style sheet gives every button a dark rounded face sized to its text; in
    // a dialog that face is cramped and its icon sits on the text, so give it room instead.
    const QString room = QStringLiteral("min-width: 80px; min-height: 28px; padding: 0 16px;");
    dialog.setStyleSheet(QStringLiteral("QPushButton { %1 }").arg(room));
    // On the buttons themselves too: a message box that lays out several buttons
    // before it polishes them would otherwise keep them at their text's size.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        button->setIcon(QIcon());
        button->setStyleSheet(room);
    }
}

/// One message at a time: a new failure replaces the one still open.
void show_message(QWidget& widget, const QString& title, const QString& text)
{
    QWidget& window = *widget.window();
    for (QMessageBox* old : window.findChildren<QMessageBox*>(message_name, Qt::FindDirectChildrenOnly))
        old->close();
    // The text quotes what was typed or read from a file: shown as such, never as markup.
    auto* box = new QMessageBox(QMessageBox::Warning, title, cut_text(text, message_characters, message_lines),
                                QMessageBox::Ok, &window);
    box->setTextFormat(Qt::PlainText);
    box->setObjectName(message_name);
    give_buttons_room(*box);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void run_action(QMainWindow& window, const Ui_MainWindow& ui, const std::function<void()>& action)
{
    try {
        action();
    } catch (const analysis::InputError& e) {
        show_message(window, QCoreApplication::translate("MainWindow", "Dato no válido"),
                     QString::fromStdString(e.what()));
        focus_field(ui, e.field());
    } catch (const analysis::DirectionError& e) {
        show_message(window, QCoreApplication::translate("MainWindow", "Dato no válido"),
                     QString::fromStdString(e.what()));
        focus_direction(ui);
    } catch (const analysis::AnalysisError& e) {
        show_message(window, QCoreApplication::translate("MainWindow", "No se pudo completar el cálculo"),
                     QString::fromStdString(e.what()));
    } catch (const report::ReportError& e) {
        show_message(window, QCoreApplication::translate("MainWindow", "No se pudo guardar el informe"),
                     QString::fromStdString(e.what()));
    } catch (const fe::EngineError& e) {
        show_message(window, QCoreApplication::translate("MainWindow", "No se pudo completar el cálculo"),
                     QCoreApplication::translate("MainWindow", "El motor de cálculo no pudo completar la orden: %1.")
                         .arg(QString::fromStdString(analysis::engine_reason_es(e))));
    } catch (const std::bad_alloc&) {
        // Not the data's fault: say what ran out.
        show_message(window, QCoreApplication::translate("MainWindow", "No se pudo completar el cálculo"),
                     QCoreApplication::translate("MainWindow",
                                                 "No hay memoria suficiente para el cálculo. Cierre otros programas "
                                                 "y vuelva a intentarlo."));
    } catch (const std::exception& e) {
        // A library's own text is in English and means nothing to the engineer;
        // it goes to the error stream for whoever looks into it.
        std::cerr << "tervane: " << e.what() << std::endl;
        show_message(window, QCoreApplication::translate("MainWindow", "Error inesperado"),
                     QCoreApplication::translate("MainWindow",
                                                 "El cálculo falló por una causa interna. Revise que los datos sean "
                                                 "razonables."));
    }
}

}  // namespace app
