#include "report/mode_drawings.h"

#include "report/mode_kind.h"

#include "analysis/common/engine_messages.h"
#include "analysis/common/errors.h"
#include "engine/engine.h"

#include <QString>

#include <string>

namespace report {

std::array<plot::Drawing, shown_modes> mode_drawings(fe::Engine& engine, const analysis::ModalResult& modal,
                                                     double scale)
{
    const int available = static_cast<int>(modal.shapes.size());
    std::array<plot::Drawing, shown_modes> modes;
    analysis::engine_step("No se pudieron calcular los " + std::to_string(shown_modes) + " primeros modos de vibración",
                          [&] {
                              const plot::ModelGeometry geometry = plot::read_geometry(engine);
                              for (int i = 0; i < shown_modes && i < available; ++i)
                                  modes[static_cast<std::size_t>(i)] =
                                      plot::plot_modeshape(engine, geometry, i + 1, scale, mode_kind(modal, i));
                          });
    for (int i = available; i < shown_modes; ++i)
        modes[static_cast<std::size_t>(i)] = plot::plot_message(
            QStringLiteral("Modo %1: el modelo solo tiene %2 grados de libertad con masa, y por tanto %2 modos "
                           "de vibración.")
                .arg(i + 1)
                .arg(available));
    return modes;
}

}  // namespace report
