#include "actions.h"

#include "plot/drawings.h"
#include "engine_domain.h"
#include "analysis/engine_messages.h"
#include "analysis/errors.h"
#include "form_fields.h"
#include "analysis/frame_model.h"
#include "main_window.h"
#include "analysis/read_inputs.h"
#include "analysis/static_analysis.h"

#include "engine/engine.h"

#include <QString>

#include <array>
#include <utility>

namespace app {
namespace {

constexpr int shown_modes = 4;
constexpr double mode_scale = 500.0;
constexpr double deformed_scale = 200.0;

/// The mode shapes need their own eigen analysis; when the model cannot give
/// them the engineer is told why in the form's terms. A model with fewer
/// modes than panels gets a note in the place of each missing one.
std::array<plot::Drawing, shown_modes> draw_modes(fe::Engine& engine, const analysis::ModalStage& modal)
{
    const int available = modal.participation.mode_count();
    std::array<plot::Drawing, shown_modes> modes;
    analysis::engine_step("No se pudieron calcular los " + std::to_string(shown_modes) + " primeros modos de vibración",
                          [&] {
                              for (int i = 0; i < shown_modes && i < available; ++i)
                                  modes[static_cast<std::size_t>(i)] = plot::plot_modeshape(
                                      engine, i + 1, mode_scale,
                                      QString::fromStdString(analysis::mode_kind(modal.participation, i)));
                          });
    for (int i = available; i < shown_modes; ++i)
        modes[static_cast<std::size_t>(i)] = plot::plot_message(
            QStringLiteral("Modo %1: el modelo solo tiene %2 grados de libertad con masa, y por tanto %2 modos "
                           "de vibración.")
                .arg(i + 1)
                .arg(available));
    return modes;
}

}  // namespace

void UIFunctions::plotear_modelo_modos(MainWindow& window)
{
    Ui_MainWindow& ui = window.ui;
    const analysis::ModelInputs inputs = analysis::read_model_inputs(FormFields(ui));
    fe::Engine& engine = engine_domain();
    // The modal masses name each mode's direction in its title.
    const analysis::ModalStage modal = analysis::run_modal_stage(engine, inputs);

    // Every drawing exists before the first panel changes, so a failure
    // leaves all five panels as they were.
    const plot::Drawing model = plot::plot_model(engine, true, false);
    const auto modes = draw_modes(engine, modal);

    ui.MplWidget_model->plotear(model.figure, model.axes);
    const std::array<MplWidget*, shown_modes> panels{ui.MplWidget_mode1, ui.MplWidget_mode2, ui.MplWidget_mode3,
                                                      ui.MplWidget_mode4};
    for (std::size_t i = 0; i < panels.size(); ++i)
        panels[i]->plotear(modes[i].figure, modes[i].axes);
}

analysis::DriftTable UIFunctions::A_estatico(MainWindow& window)
{
    Ui_MainWindow& ui = window.ui;
    const FormFields fields(ui);
    const analysis::ModelInputs inputs = analysis::read_model_inputs(fields);
    fe::Engine& engine = engine_domain();

    const analysis::ModalStage modal = analysis::run_modal_stage(engine, inputs);
    const analysis::SeismicInputs seismic = analysis::read_seismic_inputs(fields);
    analysis::SeismicStage result = analysis::run_seismic_stage(engine, inputs, modal, seismic);

    const plot::DeformedDrawing deformed = plot::plot_defo(engine, deformed_scale);
    ui.MplWidget_defo->plotear(deformed.figure, deformed.axes);
    return std::move(result.table);
}

}  // namespace app
