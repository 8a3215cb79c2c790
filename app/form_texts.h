#pragma once
// The whole form as texts, the way a model file keeps it: every field as
// typed and the direction of analysis.

#include "analysis/files/text_field_source.h"

class Ui_MainWindow;

namespace app {

/// Every field's text as typed (a grid cell never edited as "") and the
/// checked direction (None when neither button is).
analysis::TextFieldSource form_texts(const Ui_MainWindow& ui);

/// Puts `texts` into the form: each field as a committed edit would (a
/// field without a text becomes empty), the direction's button checked, or
/// neither for None.
void set_form_texts(const Ui_MainWindow& ui, const analysis::TextFieldSource& texts);

}  // namespace app
