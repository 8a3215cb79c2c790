#pragma once
// The two analysis actions of the main window. Each reads the form afresh,
// rebuilds the model in the process's engine domain and hands its drawings
// to the figure panels; a failure throws and leaves the panels as they were.

namespace analysis {
class DriftTable;
}

namespace app {

class MainWindow;

class UIFunctions {
public:
    UIFunctions() = delete;

    /// "GRAFICAR": the model with its node numbers and its first four mode
    /// shapes (scale 500). All five drawings are made before any is shown.
    static void plotear_modelo_modos(MainWindow& window);

    /// "ANALIZAR": periods, floor weights, E.030 storey forces with
    /// accidental torsion, the static step, the deformed shape (scale 200)
    /// in the "A.Estático" panel, and the drift table.
    static analysis::DriftTable A_estatico(MainWindow& window);
};

}  // namespace app
