#pragma once
// The form's widgets as the analysis sees them: one text per field and the
// direction of analysis, and the choices of the E.030 check beside it.

#include "analysis/files/read_inputs.h"

class QString;
class QWidget;
class Ui_MainWindow;

namespace app {

/// Reads the texts of the main form. A grid cell that was never edited has
/// no item; reading it throws InputError for that cell.
class FormFields : public analysis::FieldSource {
public:
    explicit FormFields(const Ui_MainWindow& ui) : ui_(ui) {}
    std::string text(analysis::Field field) const override;
    analysis::Direction direction() const override;
    std::optional<analysis::UseCategory> category() const override;
    analysis::DesignMethod design_method() const override;
    analysis::ForceUnits force_units() const override;

private:
    const Ui_MainWindow& ui_;
};

/// The text of `field` as typed; empty for a grid cell never edited.
QString field_text(const Ui_MainWindow& ui, analysis::Field field);

/// Gives `field` the text `text` as a committed edit does: a grid cell gets
/// a new item holding it.
void set_field_text(const Ui_MainWindow& ui, analysis::Field field, const QString& text);

/// The widget that holds `field` (for a grid cell, the table).
QWidget* field_widget(const Ui_MainWindow& ui, analysis::Field field);

/// Brings the field's tab to the front, selects the field (its cell, its
/// text) and gives it the keyboard focus.
void focus_field(const Ui_MainWindow& ui, analysis::Field field);

/// Brings the "A.Estático" tab to the front and gives rbtn_x the focus.
void focus_direction(const Ui_MainWindow& ui);

}  // namespace app
