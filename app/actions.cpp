#include "actions.h"

#include "form_fields.h"
#include "main_window.h"
#include "process_engine.h"

#include "analysis/files/read_inputs.h"
#include "analysis/check/seismic_check.h"
#include "engine/engine.h"
#include "plot/drawings.h"
#include "report/mode_drawings.h"

#include <array>

namespace app {

void UIFunctions::plotear_modelo_modos(MainWindow& window)
{
    Ui_MainWindow& ui = window.ui;
    const analysis::ModelInputs inputs = analysis::read_model_inputs(FormFields(ui));
    fe::Engine& engine = process_engine();
    // The modes' shapes at the masters name what each mode moves in its title.
    const analysis::ModalResult modal = analysis::run_modal_stage(engine, inputs);

    // Every drawing exists before the first panel changes, so a failure
    // leaves all five panels as they were.
    const plot::Drawing model = plot::plot_model(engine, true, false);
    const auto modes = report::mode_drawings(engine, modal);

    ui.MplWidget_model->plotear(model.figure, model.axes);
    const std::array<MplWidget*, report::shown_modes> panels{ui.MplWidget_mode1, ui.MplWidget_mode2, ui.MplWidget_mode3,
                                                             ui.MplWidget_mode4};
    for (std::size_t i = 0; i < panels.size(); ++i)
        panels[i]->plotear(modes[i].figure, modes[i].axes);
}

analysis::DriftTable UIFunctions::A_estatico(MainWindow& window, const std::function<void()>& after_check)
{
    Ui_MainWindow& ui = window.ui;
    const FormFields fields(ui);
    const analysis::ModelInputs inputs = analysis::read_model_inputs(fields);
    fe::Engine& engine = process_engine();

    analysis::StageObserver observer;
    observer.after_static_step = [&](const analysis::StaticMethodResult& st) {
        // The sign of the eccentricity whose drifts govern, magnified so that the largest
        // displacement reads at a glance; the drawing's menu offers the fixed 200 beside it.
        const auto state = plot::static_state(engine, st.governing_state());
        const plot::Drawing deformed = plot::redraw({state, plot::readable_scale(*state), std::nullopt});
        ui.MplWidget_defo->plotear(deformed.figure, deformed.axes);
    };
    observer.after_direction = [&after_check](const analysis::DirectionCheck&) {
        if (after_check)
            after_check();
    };
    const analysis::SeismicCheck check =
        analysis::run_seismic_check(engine, inputs, fields, analysis::CheckedDirections::Chosen, observer);
    return check.chosen().static_method.table;
}

}  // namespace app
