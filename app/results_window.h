#pragma once
// What the "Tabla de Resultados" window adds to its form: the direction its
// table is of, the notice that the form changed since, and columns that all
// show at the window's size.

#include "analysis/common/force_units.h"
#include "analysis/inputs/model_inputs.h"

#include <QString>

#include <functional>

class QMainWindow;
class Ui_MainWindow;
class Ui_Resultados;

namespace app {

/// `window` holds the table of an analysis along `direction` of the form
/// `ui`; `recompute` makes it again (it may replace `window`).
void dress_results_window(QMainWindow& window, const Ui_Resultados& results, const Ui_MainWindow& ui,
                          analysis::Direction direction, std::function<void()> recompute);

/// "Dirección de análisis: Y (la columna Vx(kN) da la cortante de piso en Y)", the column
/// named in `units`.
QString results_direction_text(analysis::Direction direction, analysis::ForceUnits units = {});

}  // namespace app
