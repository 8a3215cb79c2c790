#pragma once
// Drawings of the model the engine holds: the model, a mode shape and the
// deformed shape. Each returns a new figure with its one set of 3D axes.

#include "plot/figure.h"
#include "plot/model_geometry.h"

#include <QString>

#include <memory>

namespace fe {
class Engine;
}

namespace plot {

struct Drawing {
    std::shared_ptr<Figure> figure;
    Axes3D* axes = nullptr;  ///< owned by figure
};

struct DeformedDrawing {
    double scale = 1.0;
    std::shared_ptr<Figure> figure;
    Axes3D* axes = nullptr;  ///< owned by figure
};

/// Members as straight lines, nodes as markers (nodes no element uses, the
/// floor masters, in a colour of their own), optionally the tag of every
/// node beside it and of every member at its midpoint; the grid's axis names
/// (A, B, C... along X, 1, 2, 3... along Y) at the base, always. Title "Modelo".
Drawing plot_model(const fe::Engine& engine, bool node_labels, bool element_labels);

/// Mode `mode` (1 = lowest eigenvalue) magnified `scale` times over the
/// undeformed model drawn faintly. Runs engine.eigen(mode) itself, so the
/// engine's earlier eigen results are replaced; fe::EngineError propagates.
/// The title gives the mode, its period T = 2 pi / sqrt(lambda) in s and its
/// dominant direction ("X", "Y" or "Torsión"). Throws std::invalid_argument for mode < 1.
/// `direction`, when given, names the mode's direction in the title in
/// place of the guess from the shape (the analysis knows it from the modal masses).
Drawing plot_modeshape(fe::Engine& engine, int mode, double scale, const QString& direction = {});
/// The same from the model's geometry read once (read_geometry(engine)) for several modes.
Drawing plot_modeshape(fe::Engine& engine, const ModelGeometry& geometry, int mode, double scale,
                       const QString& direction = {});

/// A figure without axes that shows `text` (why a drawing is missing).
Drawing plot_message(const QString& text);

/// The displaced state (nodeDisp) magnified `scale` times over the
/// undeformed model drawn faintly; the title gives the scale.
DeformedDrawing plot_defo(const fe::Engine& engine, double scale);

}  // namespace plot
