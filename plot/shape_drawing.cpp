#include "plot/drawing_style.h"
#include "plot/drawings.h"
#include "plot/vec3.h"
#include "plot/member_curve.h"
#include "plot/model_geometry.h"
#include "shape_parts.h"

#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace plot {

namespace {

/// Each node's six motions, in the order of g.nodes; motion_of(tag) gives a node's six.
template <class MotionOf>
std::vector<Motion6> read_motion(const ModelGeometry& g, const MotionOf& motion_of)
{
    std::vector<Motion6> motion;
    motion.reserve(g.nodes.size());
    for (int tag : g.nodes)
        motion.push_back(motion_of(tag));
    return motion;
}

/// Where `tag` stands in g.nodes (ascending).
std::size_t node_index(const ModelGeometry& g, int tag)
{
    const auto it = std::lower_bound(g.nodes.begin(), g.nodes.end(), tag);
    if (it == g.nodes.end() || *it != tag)
        throw std::out_of_range("no node " + std::to_string(tag) + " in the model's geometry");
    return std::size_t(it - g.nodes.begin());
}

Point3 displaced(const Point3& x, const Motion6& m, double scale)
{
    return {x[0] + scale * m[0], x[1] + scale * m[1], x[2] + scale * m[2]};
}

/// "X", "Y" or "Torsión": the largest of the masters' summed |UX|, |UY| and
/// |RZ| times the plan's radius of gyration, so that a rotation is weighed
/// by the displacement it causes at the typical distance from the centre.
QString dominant_direction(const ModelGeometry& g, const std::vector<Motion6>& motion)
{
    std::vector<int> masters = g.masters;
    const bool have_masters = !masters.empty();
    if (!have_masters)
        masters = g.nodes;

    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (int tag : g.nodes) {
        const Point3& c = g.coords.at(tag);
        x0 = std::min(x0, c[0]);
        x1 = std::max(x1, c[0]);
        y0 = std::min(y0, c[1]);
        y1 = std::max(y1, c[1]);
    }
    // Radius of gyration of a uniform rectangle about its centre.
    const double radius = g.nodes.empty() ? 0.0 : std::sqrt(((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)) / 12.0);
    double ux = 0, uy = 0, rz = 0;
    for (int tag : masters) {
        const Motion6& m = motion[node_index(g, tag)];
        ux += std::abs(m[0]);
        uy += std::abs(m[1]);
        rz += std::abs(m[5]) * radius;
    }
    if (have_masters && rz > ux && rz > uy)
        return QStringLiteral("Torsión");
    return uy > ux ? QStringLiteral("Y") : QStringLiteral("X");
}

}  // namespace

void draw_shape(Axes3D& axes, const ModelGeometry& g, const std::vector<Motion6>& motion, double scale)
{
    const std::vector<Point3>& coords = g.positions;
    for (const auto& [i, j] : g.member_ends)
        axes.add_line({{coords[i], coords[j]}, style::kUndeformed, 0.8, Qt::SolidLine, style::kUndeformedAlpha});
    const double width = g.members.size() <= style::kBoldMembersUpTo ? style::kDisplacedWidth : style::kMemberWidth;
    for (const auto& [i, j] : g.member_ends)
        axes.add_line({member_curve(coords[i], coords[j], motion[i], motion[j], scale, style::kCurveSegments),
                       style::kDisplaced, width});
    for (std::size_t n = 0; n < g.nodes.size(); ++n) {
        const bool free = std::binary_search(g.free_nodes.begin(), g.free_nodes.end(), g.nodes[n]);
        const Point3 p = displaced(coords[n], motion[n], scale);
        if (free)
            axes.add_point({p, style::kMaster, 5.5, MarkerShape::Diamond});
        else
            axes.add_point({p, style::kDisplaced, 3.0, MarkerShape::Circle});
    }
}

Drawing plot_modeshape(fe::Engine& engine, const ModelGeometry& g, int mode, double scale, const QString& direction)
{
    if (mode < 1)
        throw std::invalid_argument("plot_modeshape: the mode number must be 1 or more, got " + std::to_string(mode));
    const std::vector<double> eigenvalues = engine.eigen(mode);
    if (int(eigenvalues.size()) < mode)
        throw std::runtime_error("plot_modeshape: the engine returned " + std::to_string(eigenvalues.size()) +
                                 " eigenvalues, mode " + std::to_string(mode) + " was asked for");
    const double lambda = eigenvalues[std::size_t(mode - 1)];
    const auto motion = read_motion(g, [&](int tag) { return engine.nodeEigenvector(tag, mode); });

    QString title = QStringLiteral("Modo %1").arg(mode);
    if (lambda > 0)
        title += QStringLiteral(" · T = %1 s").arg(2 * pi / std::sqrt(lambda), 0, 'f', 4);
    title += QStringLiteral(" · ") + (direction.isEmpty() ? dominant_direction(g, motion) : direction);
    auto source = std::make_shared<ShapeSource>();
    source->geometry = g;
    source->motion = motion;
    source->title = title;
    return redraw({source, scale, std::nullopt});
}

Drawing plot_message(const QString& text)
{
    auto figure = std::make_shared<Figure>();
    figure->set_message(text);
    return {figure, nullptr};
}

std::shared_ptr<const ShapeSource> static_state(const fe::Engine& engine, const std::vector<Motion6>& state)
{
    auto source = std::make_shared<ShapeSource>();
    source->geometry = read_geometry(engine);
    if (state.size() != source->geometry.nodes.size())
        throw std::invalid_argument("static_state: " + std::to_string(state.size()) +
                                    " nodes' motions for a model of " + std::to_string(source->geometry.nodes.size()) +
                                    " nodes");
    source->motion = state;
    source->title = QStringLiteral("Deformada");
    source->deformed = true;
    return source;
}

}  // namespace plot
