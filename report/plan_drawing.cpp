/*
 * Builds the plan view of one level from the model's geometry: grid lines, centre of mass and
 * accidental eccentricities. One overload estimates the eccentricities from the grid; the other
 * starts from that plan and replaces them with values from the model inputs.
 */
#include "report/plan_drawing.h"

#include "analysis/rules/e030.h"
#include "analysis/model/frame_dimensions.h"
#include "plot/grid_axes.h"
#include "plot/model_geometry.h"

#include <stdexcept>
#include <string>

namespace report {

plot::PlanView level_plan(const plot::ModelGeometry& g, int level)
{
    // Levels count from 1 and masters from 0. The lower bound is tested first, since a negative
    // level cast to size_t would become huge.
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
    const auto span = [](const std::vector<double>& v) { return v.size() < 2 ? 0.0 : v.back() - v.front(); };
    // The width is last line minus first, so the lines must ascend. Lines from 0 to 20 and a ratio
    // of 0.05 would give 1.
    plan.ex = span(lines.x) * analysis::accidental_eccentricity_ratio;
    plan.ey = span(lines.y) * analysis::accidental_eccentricity_ratio;
    return plan;
}

plot::PlanView level_plan(const fe::Engine& engine, const analysis::ModelInputs& in, int level)
{
    plot::PlanView plan = level_plan(plot::read_geometry(engine), level);
    plan.ex = analysis::eccentricity(in, analysis::Direction::Y);
    plan.ey = analysis::eccentricity(in, analysis::Direction::X);
    return plan;
}

}  // namespace report
