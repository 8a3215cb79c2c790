#pragma once
// The engineer's choices of the E.030 check that the form has no field for:
// the use category (none: the one U stands for) and the design method, which
// the "Parámetros E.030" window sets, and the unit forces are shown in, which
// the results' and drawings' menus set. The model file keeps them beside the
// form's texts, and a change is an unsaved change of the model.

#include <QObject>

#include <optional>

#include "analysis/inputs/model_inputs.h"

class QWidget;
class Ui_MainWindow;

namespace app {

class DesignChoices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    std::optional<analysis::UseCategory> category() const { return category_; }
    analysis::DesignMethod design_method() const { return design_method_; }
    /// Emits changed() when either differs from what was held.
    void set(std::optional<analysis::UseCategory> category, analysis::DesignMethod method);

    analysis::ForceUnits force_units() const { return force_units_; }
    /// Emits units_changed() when they differ from what was held. Not a change of the
    /// analysis: results shown stay current, only their figures change unit.
    void set_force_units(analysis::ForceUnits units);

signals:
    void changed();
    void units_changed();

private:
    std::optional<analysis::UseCategory> category_;
    analysis::DesignMethod design_method_ = analysis::DesignMethod::Modal;
    analysis::ForceUnits force_units_;
};

/// The choices of the form `ui`, made with it (they live beside its group of seismic parameters).
DesignChoices& design_choices(const Ui_MainWindow& ui);

/// The choices of the form set up on `window`; null when it holds none.
DesignChoices* find_design_choices(const QWidget& window);

}  // namespace app
