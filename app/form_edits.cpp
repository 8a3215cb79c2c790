#include "form_edits.h"

#include "design_choices.h"
#include "form_fields.h"
#include "ui_ui_main.h"

#include "analysis/files/model_file.h"

namespace app {

void on_form_edit(const Ui_MainWindow& ui, QObject* context, const std::function<void()>& changed)
{
    for (const analysis::FieldKey& k : analysis::field_keys)
        if (auto* line = qobject_cast<QLineEdit*>(field_widget(ui, k.field)))
            QObject::connect(line, &QLineEdit::textChanged, context, changed);
    QObject::connect(ui.table_grilla->model(), &QAbstractItemModel::dataChanged, context, changed);
    QObject::connect(ui.rbtn_x, &QRadioButton::toggled, context, changed);
    QObject::connect(ui.rbtn_y, &QRadioButton::toggled, context, changed);
    QObject::connect(&design_choices(ui), &DesignChoices::changed, context, changed);
}

}  // namespace app
