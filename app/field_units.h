#pragma once
// Each field of the main form says its unit and shows its whole text: the
// unit written at the field's right end, inside its frame, and a text that
// does not fit shown from its start, cut with an ellipsis, whole in its tooltip.

#include "analysis/common/field.h"

#include <QString>

class Ui_MainWindow;

namespace app {

/// The unit a field is typed in ("kg/cm²", "kg/m³", "kg/m²", "m", "s");
/// empty for a count or a factor without unit.
QString field_unit(analysis::Field field);

/// Gives every field of `ui` its unit and the whole-text behaviour above; the
/// grid's lengths get theirs in their cells. The widget tree stays as the form built it.
void show_units_and_whole_texts(const Ui_MainWindow& ui);

}  // namespace app
