#pragma once
// Drawings of the model the engine holds: the model, a mode shape and the
// deformed shape. Each returns a new figure with its one set of 3D axes.

#include "plot/figure.h"
#include "plot/model_geometry.h"
#include "plot/plan_view.h"
#include "plot/shape_source.h"

#include <QString>

#include <memory>
#include <vector>

namespace fe {
class Engine;
}

namespace plot {

struct Drawing {
    std::shared_ptr<Figure> figure;
    Axes3D* axes = nullptr;  ///< owned by figure
};

/// Members as straight lines, nodes as markers (nodes no element uses, the
/// floor masters, in a colour of their own), optionally the tag of every
/// node beside it and of every member at its midpoint; the grid's axis names
/// (A, B, C... along X, 1, 2, 3... along Y) at the base, always. Title "Modelo".
Drawing plot_model(const fe::Engine& engine, bool node_labels, bool element_labels);

/// Mode `mode` (1 = lowest eigenvalue) magnified `scale` times over the
/// undeformed model drawn faintly, the model's geometry read once
/// (read_geometry(engine)) for several modes. Runs engine.eigen(mode) itself, so the
/// engine's earlier eigen results are replaced; fe::EngineError propagates.
/// The title gives the mode, its period T = 2 pi / sqrt(lambda) in s and its
/// dominant direction ("X", "Y" or "Torsión"). Throws std::invalid_argument for mode < 1.
/// `direction`, when given, names the mode's direction in the title in
/// place of the guess from the shape (the analysis knows it from the modal masses).
Drawing plot_modeshape(fe::Engine& engine, const ModelGeometry& geometry, int mode, double scale,
                       const QString& direction = {});

/// A figure without axes that shows `text` (why a drawing is missing).
Drawing plot_message(const QString& text);

/// A static step's displaced state over the model the engine holds, titled
/// "Deformada": `state` holds every node's six motions (m, rad) in ascending tag
/// order, as engine.nodeDisplacements() gave them after the step. The engine's
/// own displacements are not read, so a state kept from any step draws the same.
/// redraw() draws it magnified over the undeformed model drawn faintly.
/// Throws std::invalid_argument when `state` has another count of nodes.
std::shared_ptr<const ShapeSource> static_state(const fe::Engine& engine, const std::vector<Motion6>& state);

/// The magnification that draws the largest translation of `source` as a readable share of
/// the model: 15 % of its largest dimension, rounded down to 1, 1.2, 1.5, 2, 2.5, 3, 4, 5,
/// 6 or 8 times a power of ten, so between 11 % and 15 % and a round factor to read. 1 for
/// a model at rest.
double readable_scale(const ShapeSource& source);

/// The drawing `from` describes, its origin kept with its figure: the whole model, or one
/// frame line seen square on, titled "Elevación eje A · " and the whole drawing's title.
/// A deformed shape's title gives its magnification, "Deformada (escala ×40)".
Drawing redraw(const DrawnFrom& from);

/// A figure that paints `plan` over its whole area, without axes.
Drawing plot_plan(const PlanView& plan);

}  // namespace plot
