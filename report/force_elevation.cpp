/*
 * Turns analysis results into the elevation drawing of one frame line, and supplies the Spanish
 * names, units and sign texts that go with it. force_elevation samples each member of the line at
 * its diagram points, converts the ordinates to the display unit and then picks the values to
 * label. An empty lower curve marks a single load case, while an envelope fills both curves.
 * most_loaded_line chooses a line by its beam moments, and the naming functions also serve the
 * report tables.
 */
#include "report/force_elevation.h"

#include "analysis/model/frame_dimensions.h"
#include "plot/grid_axes.h"

#include <algorithm>
#include <cmath>

namespace report {
namespace {

using analysis::ForceQuantity;
using analysis::MemberKind;

// Works on its own copy, so callers that move a vector in have it converted in place and returned.
std::vector<double> converted(std::vector<double> v, ForceQuantity q, analysis::ForceUnits units)
{
    for (double& x : v)
        x = in_units(x, q, units);
    return v;
}

/// The interior ordinate of largest magnitude (1 .. n-2), or -1.
int largest_interior(const std::vector<double>& v, bool positive_only)
{
    int best = -1;
    // Written as k + 1 < size because size - 1 would wrap round on an empty vector. Fewer than
    // three ordinates leave no interior, and the result stays -1.
    for (std::size_t k = 1; k + 1 < v.size(); ++k) {
        // With positive_only the signed values are compared. For {-5, 2, -7, 3, -4} that picks
        // index 3, while by magnitude it is index 2. If the interior is wholly negative, the one
        // nearest zero is returned.
        const double x = positive_only ? v[k] : std::abs(v[k]);
        if (best < 0 || x > (positive_only ? v[static_cast<std::size_t>(best)]
                                           : std::abs(v[static_cast<std::size_t>(best)])))
            best = static_cast<int>(k);
    }
    return best;
}

// Labels both ends, and for beam moments one interior point too. The ordinates must already be in
// display units, as they are copied into the labels unchanged.
std::vector<plot::ElevationLabel> labels_of(const plot::ElevationMember& m, ForceQuantity q)
{
    std::vector<plot::ElevationLabel> out;
    // Needs at least one fraction; with none, the subtraction would wrap round.
    const std::size_t last = m.fractions.size() - 1;
    const bool envelope = !m.lower.empty();
    const bool beam_moment = !m.column && q == ForceQuantity::Moment;
    if (!m.column && q == ForceQuantity::Axial)
        return out;  // nought under the rigid diaphragm
    for (std::size_t end : {std::size_t{0}, last}) {
        bool lower = false;
        // Picks the curve to label in an envelope. Beam moments use the lower curve at both ends,
        // where hogging governs; beam shear uses the upper curve at the first end and the lower at
        // the last; columns use the larger magnitude, so -30 against 12 labels the lower. For a
        // single case, lower stays false and the empty curve is never indexed.
        if (envelope)
            lower = beam_moment || (!m.column && q == ForceQuantity::Shear && end == last) ||
                    (m.column && std::abs(m.lower[end]) > std::abs(m.upper[end]));
        out.push_back({m.fractions[end], (lower ? m.lower : m.upper)[end], lower});
    }
    if (beam_moment) {
        // An envelope seeks the largest sagging value on its upper curve; a single case has one
        // curve of either sign, so magnitude decides.
        const int k = largest_interior(m.upper, envelope);
        if (k > 0)
            out.push_back({m.fractions[static_cast<std::size_t>(k)], m.upper[static_cast<std::size_t>(k)], false});
    }
    return out;
}

}  // namespace

// A line running along X lies at a constant y, so it takes its name from the y axis, and the
// reverse for Y.
QString line_name(const analysis::FrameLine& line)
{
    return line.along == analysis::Direction::X ? plot::y_axis_label(line.index) : plot::x_axis_label(line.index);
}

QString line_title(const analysis::FrameLine& line)
{
    return QString("Eje %1 (%2)").arg(line_name(line), line.along == analysis::Direction::X ? "X" : "Y");
}

QString member_kind_text(MemberKind kind)
{
    switch (kind) {
    case MemberKind::Column: return QStringLiteral("Columna");
    case MemberKind::BeamX: return QStringLiteral("Viga X");
    case MemberKind::BeamY: return QStringLiteral("Viga Y");
    }
    return {};
}

// The grid indices are those of the member's starting node. A beam along X at k = 0, j = 1 is
// named by y axis 1 and spans x axes 0 to 1; a column needs just its two axes.
QString member_place(const analysis::FrameMember& m)
{
    const int k = m.grid[0], j = m.grid[1];
    switch (m.kind) {
    case MemberKind::Column: return plot::x_axis_label(k) + '-' + plot::y_axis_label(j);
    case MemberKind::BeamX:
        return QString("%1 (%2–%3)").arg(plot::y_axis_label(j), plot::x_axis_label(k), plot::x_axis_label(k + 1));
    case MemberKind::BeamY:
        return QString("%1 (%2–%3)").arg(plot::x_axis_label(k), plot::y_axis_label(j), plot::y_axis_label(j + 1));
    }
    return {};
}

QString quantity_name(ForceQuantity q)
{
    switch (q) {
    case ForceQuantity::Moment: return QStringLiteral("Momento flector");
    case ForceQuantity::Shear: return QStringLiteral("Fuerza cortante");
    case ForceQuantity::Axial: return QStringLiteral("Fuerza axial");
    }
    return {};
}

// Shear and axial force share the force unit; in_units splits the quantities the same way, so
// labels and values stay in step.
QString quantity_unit(ForceQuantity q, analysis::ForceUnits units)
{
    return QString::fromUtf8(q == ForceQuantity::Moment ? units.moment_label() : units.force_label());
}

double in_units(double value, ForceQuantity q, analysis::ForceUnits units)
{
    return q == ForceQuantity::Moment ? units.moment(value) : units.force(value);
}

QString case_text(const analysis::ForceCase& c)
{
    using K = analysis::ForceCase::Kind;
    const QString name = QString::fromStdString(c.name);
    switch (c.kind) {
    case K::CM: return QStringLiteral("CM (carga muerta)");
    case K::CV: return QStringLiteral("CV (carga viva)");
    case K::StaticPlus: return QString("%1 (método estático, +e)").arg(name);
    case K::StaticMinus: return QString("%1 (método estático, −e)").arg(name);
    case K::CS: return QString("%1 (sismo de diseño)").arg(name);
    // Rebuilds the expression from the name: the last character gives the seismic direction and
    // the second selects the factors. "U5Y" becomes "U5Y = 0.9 CM − CS_Y". The section on design
    // forces cuts this text at the equals sign, so " = " must stay.
    case K::Combination: {
        const QString cs = "CS_" + name.right(1);
        // Handled before the second character is read, since U1 has no seismic term and its last
        // character is no direction.
        if (name == QLatin1String("U1"))
            return QStringLiteral("U1 = 1.4 CM + 1.7 CV");
        const QChar n = name.at(1);
        const QString expr = n == '2' ? "1.25 (CM + CV) + " : n == '3' ? "1.25 (CM + CV) − " : n == '4' ? "0.9 CM + "
                                                                                                      : "0.9 CM − ";
        return QString("%1 = %2%3").arg(name, expr, cs);
    }
    case K::Envelope: return QStringLiteral("Envolvente de las combinaciones");
    }
    return name;
}

QString sign_convention(ForceQuantity q, analysis::ForceUnits units)
{
    const QString unit = quantity_unit(q, units);
    switch (q) {
    case ForceQuantity::Moment:
        return QString("M en %1, positivo con tracción abajo en las vigas (y en la cara derecha de las "
                       "columnas); dibujado del lado traccionado")
            .arg(unit);
    case ForceQuantity::Shear: return QString("V en %1, V = dM/dx desde el nudo i (izquierdo o inferior)").arg(unit);
    case ForceQuantity::Axial: return QString("N en %1, positivo en tracción").arg(unit);
    }
    return {};
}

plot::ElevationView force_elevation(const analysis::ModelInputs& in, const analysis::DesignForces& d,
                                    const analysis::FrameLine& line, ForceQuantity q,
                                    const analysis::CaseValues& values, const QString& title,
                                    analysis::ForceUnits units)
{
    const analysis::GridLines grid = analysis::grid_lines(in);
    const bool along_x = line.along == analysis::Direction::X;
    plot::ElevationView v;
    v.title = title;
    v.legend = sign_convention(q, units);
    v.lines = along_x ? grid.x : grid.y;
    for (std::size_t k = 0; k < v.lines.size(); ++k) {
        const int i = static_cast<int>(k);
        v.line_names << (along_x ? plot::x_axis_label(i) : plot::y_axis_label(i));
    }
    v.levels = grid.z;
    // The indices point into d.members and equally into the case values, so both must keep the
    // same member order.
    for (std::size_t i : analysis::line_members(d.members, line)) {
        const analysis::FrameMember& fm = d.members[i];
        const analysis::ElevationEnds e = analysis::elevation_ends(fm, line, grid);
        plot::ElevationMember m;
        m.i = {e.s_i, e.z_i};
        m.j = {e.s_j, e.z_j};
        m.column = fm.kind == MemberKind::Column;
        const std::vector<analysis::DiagramPoint> points = analysis::diagram_points(fm, line.along, q);
        for (const analysis::DiagramPoint& p : points)
            m.fractions.push_back(p.fraction);
        if (values.envelope()) {
            analysis::DiagramBounds b = analysis::diagram_bounds(points, values.upper[i], values.lower[i]);
            m.upper = converted(std::move(b.upper), q, units);
            m.lower = converted(std::move(b.lower), q, units);
        } else {
            // Leaves lower empty, which labels_of takes as the sign of a single case.
            m.upper = converted(analysis::diagram_values(points, values.upper[i]), q, units);
        }
        // Comes after the conversion, so that the label figures match the drawn curve and the unit
        // in the legend.
        m.labels = labels_of(m, q);
        v.members.push_back(std::move(m));
    }
    return v;
}

// Picks the line in the given direction with the largest beam moment, by magnitude, in the
// envelope. On a tie the earlier line stays.
analysis::FrameLine most_loaded_line(const analysis::ModelInputs& in, const analysis::DesignForces& d,
                                     analysis::Direction along)
{
    analysis::FrameLine best{along, 0};
    // Starts below zero so that the first line in this direction is accepted even if its moments
    // are nil; with no such line, index 0 is returned.
    double largest = -1;
    for (const analysis::FrameLine& line : analysis::frame_lines(in)) {
        if (line.along != along)
            continue;
        double m = 0;
        for (std::size_t i : analysis::line_members(d.members, line)) {
            if (d.members[i].kind == MemberKind::Column)
                continue;
            // Stops at the number of station fractions, which covers the moments alone, as the
            // shears follow them in the same array.
            for (std::size_t s = 0; s < analysis::station_fractions.size(); ++s)
                m = std::max({m, std::abs(d.envelope.max[i].stations[s]), std::abs(d.envelope.min[i].stations[s])});
        }
        if (m > largest) {
            largest = m;
            best = line;
        }
    }
    return best;
}

}  // namespace report
