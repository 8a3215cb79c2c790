#include "help_window.h"

#include "action_runner.h"
#include "help_texts.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("MainWindow", text); }

const char* const help_name = "ayuda";

/// The right-click menus: where they are and what they hold.
const std::pair<const char*, const char*> context_menus[] = {
    {"Cada dibujo (Modelo, modos, A.Estático)",
     "Guardar imagen…, Vista inicial, Números de nudos, Vista 3D, Planta (por nivel), Elevación (por eje), "
     "Escala de la deformada (legible o ×200), Unidades de fuerza (kN o tf)"},
    {"Grupo de parámetros sísmicos del formulario", "Parámetros E.030…"},
    {"Tabla de Resultados",
     "Copiar (Ctrl+C), Exportar CSV…, Verificación E.030…, Fuerzas en elementos…, Informe PDF…, Datos del "
     "proyecto…, Unidades de fuerza"},
    {"Tablas de la ventana Verificación E.030", "Copiar (Ctrl+C)"},
    {"Dibujo y tabla de la ventana Fuerzas en elementos", "Unidades de fuerza (kN o tf)"},
};

QString row(const QString& left, const QString& right)
{
    return QString("<tr><td style='padding:2px 14px 2px 0; white-space:nowrap'><b>%1</b></td><td>%2</td></tr>")
        .arg(left.toHtmlEscaped(), right.toHtmlEscaped());
}

QString heading(const QString& text) { return "<p style='margin-top:10px'><b>" + text.toHtmlEscaped() + "</b></p>"; }

}  // namespace

QList<QPair<QString, QString>> window_shortcuts(const QMainWindow& window)
{
    QList<QPair<QString, QString>> out;
    for (const QAction* action : window.actions())
        if (!action->shortcut().isEmpty())
            out.append({action->shortcut().toString(QKeySequence::PortableText), action->text().remove(QChar(0x2026))});
    return out;
}

HelpWindow::HelpWindow(QMainWindow& window) : QDialog(&window)
{
    setObjectName(help_name);
    setWindowTitle(tr("Ayuda"));
    QString html = QStringLiteral("<p><b>") + tr("Atajos de teclado") + QStringLiteral("</b> (") +
                   tr("desde cualquier campo de la ventana principal") + QStringLiteral(")</p><table>");
    for (const auto& [keys, what] : window_shortcuts(window))
        html += row(keys, what);
    html += QStringLiteral("</table><p><b>") + tr("Menús del botón derecho") + QStringLiteral("</b></p><table>");
    for (const auto& [where, what] : context_menus)
        html += row(tr(where), tr(what));
    html += QStringLiteral("</table><p>") +
            tr("En los dibujos: arrastre para girar la vista, rueda para acercar o alejar.") + QStringLiteral("</p>");
    html += heading(tr("Dónde está cada cosa")) + features_help();
    html += heading(tr("Campos del formulario (unidades kg, m, s)")) + fields_help();
    html += heading(tr("Listas de valores")) + lists_help();
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(html, this);
    text->setObjectName(QStringLiteral("texto_ayuda"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setContentsMargins(4, 4, 12, 4);
    // Longer than a laptop's screen is high: the text scrolls, the buttons stay.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(text);
    layout->addWidget(scroll, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Cerrar"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    give_buttons_room(*this);
    resize(760, 600);
}

void install_help(QMainWindow& window)
{
    auto* action = new QAction(tr("Ayuda"), &window);
    action->setShortcut(QKeySequence(Qt::Key_F1));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, [&window] {
        auto* help = window.findChild<HelpWindow*>(help_name, Qt::FindDirectChildrenOnly);
        // Made on the first F1, when every shortcut of the window exists.
        if (!help)
            help = new HelpWindow(window);
        help->show();
        help->raise();
        help->activateWindow();
    });
    window.addAction(action);
}

}  // namespace app
