#include "form_texts.h"

#include "analysis/files/model_file.h"
#include "design_choices.h"
#include "form_fields.h"
#include "ui_ui_main.h"

namespace app {

analysis::TextFieldSource form_texts(const Ui_MainWindow& ui)
{
    analysis::TextFieldSource texts;
    for (const analysis::FieldKey& k : analysis::field_keys)
        texts.set(k.field, field_text(ui, k.field).toStdString());
    texts.set_direction(FormFields(ui).direction());
    texts.set_category(design_choices(ui).category());
    texts.set_design_method(design_choices(ui).design_method());
    texts.set_force_units(design_choices(ui).force_units());
    return texts;
}

void set_form_texts(const Ui_MainWindow& ui, const analysis::TextFieldSource& texts)
{
    for (const analysis::FieldKey& k : analysis::field_keys)
        set_field_text(ui, k.field, texts.has(k.field) ? QString::fromStdString(texts.text(k.field)) : QString());

    const analysis::Direction direction = texts.direction();
    // Exclusive buttons refuse to be unchecked one by one: lift the exclusivity while clearing.
    for (QRadioButton* button : {ui.rbtn_x, ui.rbtn_y}) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    if (direction == analysis::Direction::X)
        ui.rbtn_x->setChecked(true);
    else if (direction == analysis::Direction::Y)
        ui.rbtn_y->setChecked(true);
    design_choices(ui).set(texts.category(), texts.design_method());
    design_choices(ui).set_force_units(texts.force_units());
}

}  // namespace app
