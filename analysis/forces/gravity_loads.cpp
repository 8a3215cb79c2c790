#include "analysis/forces/gravity_loads.h"

#include <algorithm>
#include <cstddef>

#include "analysis/model/frame_dimensions.h"
#include "analysis/common/units.h"

namespace analysis {
namespace {

double at(const std::vector<double>& v, int i) { return v[static_cast<std::size_t>(i)]; }

/// The pieces a panel's edge of length L takes of a floor load w (N/m^2)
/// when the panel's other side is B, appended to `out`: with a = min(L, B)/2
/// and p = w a, 0 -> p over [0, a], p over [a, L - a] (only when L - 2a > 0),
/// p -> 0 over [L - a, L], as local-y intensities -w(s).
void add_panel_edge(std::vector<fe::BeamUniformLoad>& out, double w, double L, double B)
{
    const double a = std::min(L, B) / 2;
    const double p = w * a;
    out.push_back({0.0 - 0.0, 0.0, 0.0, 0.0, a / L, 0.0 - p, 0.0, 0.0});
    if (L - 2 * a > 0)
        out.push_back({0.0 - p, 0.0, 0.0, a / L, (L - a) / L, 0.0 - p, 0.0, 0.0});
    out.push_back({0.0 - p, 0.0, 0.0, (L - a) / L, 1.0, 0.0 - 0.0, 0.0, 0.0});
}

/// The floor's share of one beam: the panels on both its sides, or the
/// strip when there is no bay across it.
void add_floor(std::vector<fe::BeamUniformLoad>& pieces, double w, double L, const std::vector<double>& across,
               int line, double strip_width)
{
    const int bays = static_cast<int>(across.size()) - 1;
    if (bays == 0) {
        pieces.push_back(fe::BeamUniformLoad::uniform(0.0 - w * strip_width, 0.0));
        return;
    }
    for (int panel : {line - 1, line})
        if (panel >= 0 && panel < bays)
            add_panel_edge(pieces, w, L, at(across, panel + 1) - at(across, panel));
}

}  // namespace

GravityLoads gravity_loads(const ModelInputs& in, const FrameTables& t, const std::vector<FrameMember>& members)
{
    GravityLoads g;
    g.wD = (in.wLosa + in.wAcab + in.wTabi) * units::g;
    g.wL = in.wLive * units::g;
    g.beam_self_weight = in.rho * in.Av * units::g;
    for (const ColumnSection& c : column_sections(in))
        g.column_self_weight.push_back(in.rho * c.A * units::g);

    const GridLines lines = grid_lines(in);
    g.CM.members.resize(members.size());
    g.CV.members.resize(members.size());
    for (std::size_t r = 0; r < members.size(); ++r) {
        const FrameMember& m = members[r];
        auto& cm = g.CM.members[r];
        auto& cv = g.CV.members[r];
        // At most three pieces from each of two panels, and the self-weight.
        cm.reserve(m.kind == MemberKind::Column ? 1 : 7);
        cv.reserve(m.kind == MemberKind::Column ? 0 : 6);
        switch (m.kind) {
        case MemberKind::Column:
            cm.push_back(fe::BeamUniformLoad::uniform(0.0, 0.0, 0.0 - at(g.column_self_weight, m.storey - 1)));
            break;
        case MemberKind::BeamX:
        case MemberKind::BeamY: {
            const bool along_x = m.kind == MemberKind::BeamX;
            const std::vector<double>& across = along_x ? lines.y : lines.x;
            const int line = along_x ? m.grid[1] : m.grid[0];
            const double strip = along_x ? tributary_width_y(in, 0) : tributary_width_x(in, 0);
            add_floor(cm, g.wD, m.length, across, line, strip);
            add_floor(cv, g.wL, m.length, across, line, strip);
            cm.push_back(fe::BeamUniformLoad::uniform(0.0 - g.beam_self_weight, 0.0));
            break;
        }
        }
    }

    // No beam at all: each node above the base carries its floor area.
    if (in.nx == 0 && in.ny == 0) {
        const double area = tributary_width_x(in, 0) * tributary_width_y(in, 0);
        for (std::size_t r = 0; r < t.Nodes.rows(); ++r)
            if (t.Nodes(r, 3) > 0.0) {
                const int node = static_cast<int>(t.Nodes(r, 0));
                g.CM.nodal.push_back({node, -(area * g.wD)});
                g.CV.nodal.push_back({node, -(area * g.wL)});
            }
    }
    return g;
}

}  // namespace analysis
