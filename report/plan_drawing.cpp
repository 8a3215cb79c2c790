#include "report/plan_drawing.h"

#include "analysis/frame_dimensions.h"
#include "plot/grid_axes.h"
#include "plot/model_geometry.h"

#include <stdexcept>
#include <string>

namespace report {

plot::PlanView level_plan(const fe::Engine& engine, const analysis::ModelInputs& in, int level)
{
    const plot::ModelGeometry g = plot::read_geometry(engine);
    if (level < 1 || static_cast<std::size_t>(level) > g.masters.size())
        throw std::out_of_range("level_plan: the model has no level " + std::to_string(level));
    const plot::Point3& master = g.coords.at(g.masters[static_cast<std::size_t>(level - 1)]);
    const plot::GridLines lines = plot::grid_lines(g);
    plot::PlanView plan;
    plan.title = QString("Planta del nivel %1").arg(level);
    plan.x_lines = lines.x;
    plan.y_lines = lines.y;
    plan.centre_of_mass = {master[0], master[1]};
    // The static forces along Y act off the centre of mass along X, and those along X along Y.
    plan.ex = analysis::eccentricity(in, analysis::Direction::Y);
    plan.ey = analysis::eccentricity(in, analysis::Direction::X);
    return plan;
}

}  // namespace report
