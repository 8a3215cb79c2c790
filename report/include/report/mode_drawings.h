#pragma once
// The drawings of the model the engine holds that the program shows and the
// report prints: the first four mode shapes, named by what each moves most.

#include "analysis/check/modal_stage.h"
#include "plot/drawings.h"

#include <array>

namespace fe {
class Engine;
}

namespace report {

inline constexpr int shown_modes = 4;
/// The magnifications of the mode shapes and of the deformed shape.
inline constexpr double mode_scale = 500.0;
inline constexpr double deformed_scale = 200.0;

/// Modes 1 to 4 magnified `scale` times, each titled with what it moves most
/// (mode_kind). The mode shapes need their own eigen analysis; when the
/// model cannot give them AnalysisError says why. A model with fewer modes
/// gets a note in the place of each missing one.
std::array<plot::Drawing, shown_modes> mode_drawings(fe::Engine& engine, const analysis::ModalResult& modal,
                                                     double scale = mode_scale);

}  // namespace report
