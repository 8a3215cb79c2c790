#include "stale_notice.h"

#include "form_edits.h"
#include "form_texts.h"

#include "analysis/files/model_file.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace app {
namespace {

std::string snapshot(const Ui_MainWindow& ui)
{
    // The unit the figures are shown in is no part of what they were computed from.
    analysis::TextFieldSource texts = form_texts(ui);
    texts.set_force_units({});
    return analysis::serialize_model(texts, {});
}

const char* const bands_name = "bandas_superiores";

}  // namespace

StaleNotice::StaleNotice(const Ui_MainWindow& ui, QMainWindow& window, std::function<void()> recompute)
    : QFrame(&window), ui_(ui), computed_from_(snapshot(ui))
{
    setObjectName(QStringLiteral("aviso_desactualizado"));
    setStyleSheet(
        QStringLiteral("#aviso_desactualizado { background: rgb(255, 243, 205); border: 1px solid "
                       "rgb(214, 170, 60); } QLabel { color: rgb(110, 70, 0); font-weight: 600; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 3, 4, 3);
    layout->addWidget(new QLabel(tr("Los datos del formulario cambiaron: vuelva a calcular"), this), 1);
    auto* again = new QPushButton(tr("Volver a calcular (F5)"), this);
    again->setObjectName(QStringLiteral("volver_a_calcular"));
    layout->addWidget(again);

    auto* action = new QAction(tr("Volver a calcular"), &window);
    action->setShortcut(QKeySequence(Qt::Key_F5));
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    // Queued: the request comes from inside the window that recompute may replace.
    const auto request = [this, recompute = std::move(recompute)] { QTimer::singleShot(0, this, recompute); };
    connect(again, &QPushButton::clicked, this, request);
    connect(action, &QAction::triggered, this, request);

    on_form_edit(ui_, this, [this] { follow_form(); });
    hide();
    add_top_band(window, this);
}

void StaleNotice::follow_form() { setHidden(snapshot(ui_) == computed_from_); }

void add_top_band(QMainWindow& window, QWidget* top)
{
    auto* bands = window.findChild<QWidget*>(QString::fromLatin1(bands_name), Qt::FindDirectChildrenOnly);
    if (!bands) {
        bands = new QWidget(&window);
        bands->setObjectName(QString::fromLatin1(bands_name));
        auto* layout = new QVBoxLayout(bands);
        layout->setContentsMargins(6, 4, 6, 0);
        layout->setSpacing(3);
        // The menu bar's place: a window of the form has none, and its central widget stays as built.
        window.setMenuWidget(bands);
    }
    top->setParent(bands);
    bands->layout()->addWidget(top);
}

StaleNotice* stale_notice(const QMainWindow& window) { return window.findChild<StaleNotice*>(); }

}  // namespace app
