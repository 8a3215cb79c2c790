#include "unit_notice.h"

#include "action_runner.h"
#include "form_fields.h"

#include "analysis/files/read_inputs.h"
#include "report/unusual_values.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>

#include <exception>

namespace app {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("MainWindow", text); }

const char* const notice_name = "aviso_de_unidades";
const char* const let_through_name = "valores_aceptados";

/// The values let through with "Continuar", as "field=text as typed", kept by the window.
class LetThrough : public QObject {
public:
    explicit LetThrough(QObject* parent) : QObject(parent) { setObjectName(QString::fromLatin1(let_through_name)); }
    QSet<QString> values;
};

LetThrough& let_through(QMainWindow& window)
{
    auto* kept = window.findChild<LetThrough*>(QString::fromLatin1(let_through_name), Qt::FindDirectChildrenOnly);
    return kept ? *kept : *new LetThrough(&window);
}

QString key(const Ui_MainWindow& ui, analysis::Field field)
{
    return QString::number(static_cast<int>(field)) + '=' + field_text(ui, field).trimmed();
}

}  // namespace

void check_units_then(QMainWindow& window, const Ui_MainWindow& ui, std::function<void()> action)
{
    std::vector<report::UnusualValue> unusual;
    try {
        unusual = report::unusual_values(analysis::read_model_inputs(FormFields(ui)));
    } catch (const std::exception&) {
        action();
        return;
    }
    LetThrough& kept = let_through(window);
    QStringList lines;
    QStringList keys;
    std::vector<analysis::Field> asked;
    for (const report::UnusualValue& v : unusual)
        if (!kept.values.contains(key(ui, v.field))) {
            lines << "• " + report::unusual_value_text(v);
            keys << key(ui, v.field);
            asked.push_back(v.field);
        }
    if (asked.empty()) {
        action();
        return;
    }

    for (QMessageBox* old : window.findChildren<QMessageBox*>(notice_name, Qt::FindDirectChildrenOnly))
        old->close();
    auto* box = new QMessageBox(QMessageBox::Question, tr("¿Otras unidades?"),
                                tr("Estos valores parecen escritos en otras unidades que las del formulario "
                                   "(kg, m, s):\n\n%1\n\n¿Continuar con ellos tal como están?")
                                    .arg(lines.join('\n')),
                                QMessageBox::NoButton, &window);
    box->setObjectName(QString::fromLatin1(notice_name));
    QPushButton* go_on = box->addButton(tr("Continuar"), QMessageBox::AcceptRole);
    QPushButton* correct = box->addButton(tr("Corregir"), QMessageBox::RejectRole);
    box->setDefaultButton(correct);
    give_buttons_room(*box);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    const analysis::Field first = asked.front();
    QObject::connect(go_on, &QPushButton::clicked, &window, [&kept, keys, action = std::move(action)] {
        for (const QString& k : keys)
            kept.values.insert(k);
        action();
    });
    QObject::connect(correct, &QPushButton::clicked, &window, [&ui, first] { focus_field(ui, first); });
    box->show();
}

}  // namespace app
