#include "actions.h"

#include "plot/drawings.h"
#include "engine_domain.h"
#include "form_fields.h"
#include "analysis/frame_model.h"
#include "main_window.h"
#include "analysis/read_inputs.h"
#include "analysis/static_analysis.h"
#include "report/mode_drawings.h"

#include "engine/engine.h"

#include <QString>

#include <array>
#include <utility>

namespace app {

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
    const auto modes = report::mode_drawings(engine, modal.participation);

    ui.MplWidget_model->plotear(model.figure, model.axes);
    const std::array<MplWidget*, report::shown_modes> panels{ui.MplWidget_mode1, ui.MplWidget_mode2, ui.MplWidget_mode3,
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

    const plot::DeformedDrawing deformed = plot::plot_defo(engine, report::deformed_scale);
    ui.MplWidget_defo->plotear(deformed.figure, deformed.axes);
    return std::move(result.table);
}

}  // namespace app
