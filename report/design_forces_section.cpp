/*
 * Builds the design-forces section of the report and its member-by-member annex from finished
 * analysis results. beam_governing and column_governing reduce the members to one record per
 * group, keeping each extreme beside the index of the member that gave it, and
 * design_forces_section turns those indices into tags, grid places and combination names.
 * Comparisons run on unconverted analysis values; Written converts a figure only when its cell
 * text is made, so the governing member does not depend on the display unit. The annex skips the
 * reduction and reads the envelope directly.
 */
#include "report/design_forces_section.h"

#include "report/force_elevation.h"
#include "report/number_format.h"

#include <algorithm>
#include <cmath>

namespace report {
namespace {

using analysis::MemberKind;

// End forces: N, Vy, Vz, T, My, Mz at node i, then at node j.
constexpr std::size_t kAxial = 0, kVy = 1, kVz = 2, kMy = 4, kMz = 5, kEnd2 = 6;

/// The part's figures and column names in the unit chosen.
struct Written {
    // Must be the same units that label the column heads, since the cells themselves carry bare
    // numbers.
    analysis::ForceUnits units;

    // Takes newtons, converts, then rounds to two decimals; the rounding touches the text and not
    // the stored value.
    QString force(double newtons) const { return fixed(units.force(newtons), 2); }
    QString moment(double newton_metres) const { return fixed(units.moment(newton_metres), 2); }
    /// "V máx. (tf)", and of a moment "M tramo (tf·m)".
    QString force_column(const char* name) const { return QString("%1 (%2)").arg(name, units.force_label()); }
    QString moment_column(const char* name) const { return QString("%1 (%2)").arg(name, units.moment_label()); }
};

// The index must refer to d.members, which is why the governing records store positions there and
// not tags.
QString member_text(const analysis::DesignForces& d, std::size_t i)
{
    return QString("%1 · %2").arg(d.members[i].tag).arg(member_place(d.members[i]));
}

// Takes the largest magnitude among both bending planes at both ends, entries 4, 5, 10 and 11 of
// the end forces. Torsion, at 3 and 9, stays out. The two planes are compared and not combined: 30
// and -40 give 40.
double largest_end_moment(const analysis::MemberResponse& r)
{
    return std::max({std::abs(r.end[kMy]), std::abs(r.end[kMz]), std::abs(r.end[kMy + kEnd2]),
                     std::abs(r.end[kMz + kEnd2])});
}

// Same reduction for the transverse forces, entries 1, 2, 7 and 8; the sign is lost, so the result
// is never negative.
double largest_end_shear(const analysis::MemberResponse& r)
{
    return std::max({std::abs(r.end[kVy]), std::abs(r.end[kVz]), std::abs(r.end[kVy + kEnd2]),
                     std::abs(r.end[kVz + kEnd2])});
}

// Highest storey number in use, or 0 without members, which leaves the loops over storeys with
// nothing to do. Storeys count from 1.
int storeys(const analysis::DesignForces& d)
{
    int n = 0;
    for (const analysis::FrameMember& m : d.members)
        n = std::max(n, m.storey);
    return n;
}

}  // namespace

// Scans the members once for each storey and beam direction. Station values hold five moments
// along the beam (0 to 4) followed by the five shears at the same points (5 to 9). The three
// extremes are tracked separately, so they may come from three different beams.
std::vector<BeamGoverning> beam_governing(const analysis::DesignForces& d)
{
    std::vector<BeamGoverning> out;
    const analysis::Envelope& e = d.envelope;
    for (int s = 1; s <= storeys(d); ++s)
        for (MemberKind kind : {MemberKind::BeamX, MemberKind::BeamY}) {
            BeamGoverning g;
            g.storey = s;
            g.kind = kind;
            // Tells whether the group has a beam yet; the first one is accepted whatever its
            // values, so the starting contents of the record never compete.
            bool any = false;
            for (std::size_t i = 0; i < d.members.size(); ++i) {
                if (d.members[i].kind != kind || d.members[i].storey != s)
                    continue;
                const analysis::StationValues& lo = e.min[i].stations;
                const analysis::StationValues& hi = e.max[i].stations;
                // Support moments are hogging, hence negative, so the governing one is the minimum
                // of the lower bound at the two ends: -80 and -95 give -95.
                const double support = std::min(lo[0], lo[4]);
                // Only the quarter points and midspan count here, from the upper bound, because
                // sagging is positive.
                const double span = std::max({hi[1], hi[2], hi[3]});
                double shear = 0;
                // Both bounds are read because the largest shear may be negative: bounds of -120
                // and 90 give 120.
                for (std::size_t k = 5; k < 10; ++k)
                    shear = std::max({shear, std::abs(lo[k]), std::abs(hi[k])});
                // The strict comparison keeps the earlier beam on a tie, so the member named in
                // the table follows the member order.
                if (!any || support < g.support_moment) {
                    g.support_moment = support;
                    g.support_member = i;
                }
                if (!any || span > g.span_moment) {
                    g.span_moment = span;
                    g.span_member = i;
                }
                if (!any || shear > g.shear) {
                    g.shear = shear;
                    g.shear_member = i;
                }
                any = true;
            }
            // A storey without beams in this direction yields no record, and so no table row.
            if (any)
                out.push_back(g);
        }
    return out;
}

// Finds the extreme axial forces by walking the combinations, because the moment reported beside N
// has to act together with it; an envelope would have lost that pairing. The largest moment and
// shear stand alone and do come from the envelope.
std::vector<ColumnGoverning> column_governing(const analysis::DesignForces& d)
{
    const int n = storeys(d);
    // One slot per storey, storey s at position s - 1, so columns can be met in any order.
    std::vector<ColumnGoverning> out(static_cast<std::size_t>(n));
    std::vector<bool> seen(out.size(), false);
    for (int s = 1; s <= n; ++s)
        out[static_cast<std::size_t>(s - 1)].storey = s;
    // Combinations form the outer loop so that the response of the whole frame is built once per
    // combination and not again for each column.
    for (std::size_t u = 0; u < d.combinations.size(); ++u) {
        const analysis::CaseResponse r = d.combination(d.combinations[u]);
        for (std::size_t i = 0; i < d.members.size(); ++i) {
            if (d.members[i].kind != MemberKind::Column)
                continue;
            // Relies on storeys starting at 1; a storey of 0 would wrap round to a huge index.
            const auto s = static_cast<std::size_t>(d.members[i].storey - 1);
            ColumnGoverning& g = out[s];
            // The end force at node i has the opposite sign to the internal force: 500 at the foot
            // is a compression, N = -500. N_min is therefore the greatest compression, when there
            // is any.
            const double N = -r[i].end[kAxial];  // at the foot, tension +
            const double M = largest_end_moment(r[i]);
            if (!seen[s] || N > g.N_max)
                g.N_max = N, g.M_at_N_max = M, g.N_max_member = i, g.N_max_combination = u;
            if (!seen[s] || N < g.N_min)
                g.N_min = N, g.M_at_N_min = M, g.N_min_member = i, g.N_min_combination = u;
            // The envelope does not vary with the combination, so one pass is enough. It has to be
            // the first: seen is still false there for a storey's first column, which sets the
            // starting values.
            if (u == 0) {
                // Either bound can hold the greatest magnitude, so both are reduced and compared.
                const double moment = std::max(largest_end_moment(d.envelope.max[i]), largest_end_moment(d.envelope.min[i]));
                const double shear = std::max(largest_end_shear(d.envelope.max[i]), largest_end_shear(d.envelope.min[i]));
                if (!seen[s] || moment > g.moment)
                    g.moment = moment, g.moment_member = i;
                if (!seen[s] || shear > g.shear)
                    g.shear = shear, g.shear_member = i;
            }
            // Set after all four comparisons; any earlier and the first column would be measured
            // against the record's initial values.
            seen[s] = true;
        }
    }
    // Drops storeys without columns. The test goes by the stored storey number and not by
    // position, since remove_if shifts records while it works.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](const ColumnGoverning& g) { return !seen[static_cast<std::size_t>(g.storey - 1)]; }),
              out.end());
    return out;
}

// Tables are appended in reading order: load cases, combinations, beams, column axial forces,
// column bending. The units reach both headings and cells through one Written.
ReportSection design_forces_section(const analysis::DesignForces& d, analysis::ForceUnits units)
{
    const Written w{units};
    ReportSection s;
    s.heading = QStringLiteral("Fuerzas de diseño (E.060 art. 9.2)");
    s.short_title = QStringLiteral("Fuerzas");
    s.paragraphs
        << QStringLiteral(
               "Cada caso es un análisis estático lineal de primer orden del mismo modelo, desde el modelo sin "
               "cargas. La carga de piso llega a las vigas por la regla de 45°: cada paño de un vano por un vano "
               "da a cada una de sus cuatro vigas de borde el trapecio o el triángulo que limitan las rectas a 45° "
               "desde sus esquinas, y cada viga recibe los paños de sus dos lados; sin vanos en una dirección, "
               "cada viga de la otra toma una franja de medio vano, y sin vanos en ninguna la carga queda en el "
               "nudo. CM suma el peso propio de las vigas a lo largo de ellas y el de las columnas según su eje.")
        << QStringLiteral("El caso sísmico CS de cada dirección es la combinación CQC de las fuerzas de los modos "
                          "(sumados antes los de igual periodo), más las fuerzas de la torsión accidental en valor "
                          "absoluto (E.030 29.5), por el factor de escala de la cortante mínima (E.030 29.4); no "
                          "tiene signo, y cada combinación lo suma y lo resta.")
        << QStringLiteral("Momentos de vigas positivos con tracción abajo; fuerza axial positiva en tracción. Los "
                          "valores de las columnas toman el mayor de sus dos planos de flexión.");

    ReportTable loads;
    loads.title = QStringLiteral("Casos de carga");
    loads.columns = QStringList{QStringLiteral("Caso"), QStringLiteral("Carga"),
                                QString("Por área (%1/m²)").arg(units.force_label()),
                                QString("Por longitud (%1/m)").arg(units.force_label())};
    // Fills the cell that does not apply: a load is given per area or per length, and the seismic
    // rows have neither.
    const QString none = QStringLiteral("—");
    loads.add_row({QStringLiteral("CM"), QStringLiteral("Losa, acabados y tabiquería"), w.force(d.loads.wD), none});
    loads.add_row({QStringLiteral("CM"), QStringLiteral("Peso propio de las vigas (ρ b h g)"), none,
                   w.force(d.loads.beam_self_weight)});
    // Merges runs of consecutive storeys with equal column weight into one row. Weights {a, a, b}
    // give "pisos 1 a 2" and then "piso 3"; {a, b, a} gives three rows, since only neighbours are
    // joined.
    for (std::size_t j = 0; j < d.loads.column_self_weight.size(); ++j) {
        std::size_t last = j;
        while (last + 1 < d.loads.column_self_weight.size() &&
               d.loads.column_self_weight[last + 1] == d.loads.column_self_weight[j])
            ++last;
        const QString storeys_text = last == j ? QString("piso %1").arg(j + 1)
                                               : QString("pisos %1 a %2").arg(j + 1).arg(last + 1);
        loads.add_row({QStringLiteral("CM"), QString("Peso propio de las columnas (ρ a² g), %1").arg(storeys_text),
                       none, w.force(d.loads.column_self_weight[j])});
        // Jumps to the end of the run, and the loop's own increment then moves to the first storey
        // after it.
        j = last;
    }
    loads.add_row({QStringLiteral("CV"), QStringLiteral("Carga viva"), w.force(d.loads.wL), none});
    for (const analysis::DirectionForces& f : d.directions)
        loads.add_row({"CS_" + direction_name(f.direction),
                       QString("Sismo de diseño, factor de escala %1").arg(fixed(f.inputs.scale_factor, 4)), none,
                       none});
    s.tables.push_back(loads);

    ReportTable combos;
    combos.title = QStringLiteral("Combinaciones de carga (E.060 9.2)");
    combos.columns = QStringList{QStringLiteral("Combinación"), QStringLiteral("Expresión")};
    for (std::size_t u = 0; u < d.combinations.size(); ++u) {
        // case_text returns name and expression together; the cut after "= " leaves the
        // expression, as the name has its own column. "U1 = 1.4 CM + 1.7 CV" has its sign at
        // position 3, so the text is taken from position 5.
        const QString text = case_text({analysis::ForceCase::Kind::Combination, u, d.combinations[u].name});
        combos.add_row({QString::fromStdString(d.combinations[u].name), text.mid(text.indexOf('=') + 2)});
    }
    s.tables.push_back(combos);

    ReportTable beams;
    beams.title = QStringLiteral("Vigas: valores de diseño por piso (envolvente)");
    const QString member = QStringLiteral("Elemento · eje");
    beams.columns = QStringList{QStringLiteral("Piso"),       QStringLiteral("Tipo"), w.moment_column("M apoyo"),
                                member,                       w.moment_column("M tramo"), member,
                                w.force_column("V máx."), member};
    for (const BeamGoverning& g : beam_governing(d))
        beams.add_row({QString::number(g.storey), member_kind_text(g.kind), w.moment(g.support_moment),
                       member_text(d, g.support_member), w.moment(g.span_moment), member_text(d, g.span_member),
                       w.force(g.shear), member_text(d, g.shear_member)});
    beams.note = QStringLiteral("M apoyo: el menor (negativo) en los extremos; M tramo: el mayor en L/4, L/2 y 3L/4.");
    s.tables.push_back(beams);

    // Computed once and shared by the two column tables, as it goes through the combinations.
    const std::vector<ColumnGoverning> columns = column_governing(d);
    const auto combination = [&d](std::size_t u) { return QString::fromStdString(d.combinations[u].name); };
    ReportTable axial;
    axial.title = QStringLiteral("Columnas: fuerza axial en el pie y su momento, por piso");
    const QString member_case = QStringLiteral("Elemento · eje · U");
    axial.columns = QStringList{QStringLiteral("Piso"),    w.force_column("N máx."), w.moment_column("M"),
                                member_case,               w.force_column("N mín."), w.moment_column("M"),
                                member_case};
    // Each axial force is followed by the moment of the same column and combination, which the
    // last cell of the group names.
    for (const ColumnGoverning& g : columns)
        axial.add_row({QString::number(g.storey), w.force(g.N_max), w.moment(g.M_at_N_max),
                       member_text(d, g.N_max_member) + " · " + combination(g.N_max_combination), w.force(g.N_min),
                       w.moment(g.M_at_N_min), member_text(d, g.N_min_member) + " · " + combination(g.N_min_combination)});
    axial.note = QStringLiteral("N positiva en tracción; M: el mayor momento de extremo de la misma combinación.");
    s.tables.push_back(axial);

    ReportTable bending;
    bending.title = QStringLiteral("Columnas: momento y cortante de diseño por piso (envolvente)");
    bending.columns = QStringList{QStringLiteral("Piso"), w.moment_column("M máx."), member, w.force_column("V máx."),
                                  member};
    // These maxima come from the envelope, so no combination is named, and moment and shear may
    // belong to different columns.
    for (const ColumnGoverning& g : columns)
        bending.add_row({QString::number(g.storey), w.moment(g.moment), member_text(d, g.moment_member),
                         w.force(g.shear), member_text(d, g.shear_member)});
    s.tables.push_back(bending);
    return s;
}

// Lists the envelope of each member in member order, split into a beam table and a column table
// because the two kinds report different quantities.
ReportSection member_forces_annex(const analysis::DesignForces& d, analysis::ForceUnits units)
{
    const Written w{units};
    ReportSection s;
    s.heading = QStringLiteral("Anexo: envolvente de cada elemento");
    s.short_title = QStringLiteral("Anexo");
    const analysis::Envelope& e = d.envelope;
    ReportTable beams;
    beams.title = QStringLiteral("Vigas");
    beams.columns = QStringList{QStringLiteral("Elemento"),     QStringLiteral("Tipo"),
                                QStringLiteral("Piso"),         QStringLiteral("Ejes"),
                                w.moment_column("M(0) mín."),   w.moment_column("M(L/2) máx."),
                                w.moment_column("M(L) mín."),   w.force_column("V máx.")};
    ReportTable columns;
    columns.title = QStringLiteral("Columnas");
    columns.columns = QStringList{QStringLiteral("Elemento"),   QStringLiteral("Piso"),   QStringLiteral("Ejes"),
                                  w.force_column("N máx."),     w.force_column("N mín."), w.moment_column("M máx."),
                                  w.force_column("V máx.")};
    for (std::size_t i = 0; i < d.members.size(); ++i) {
        const analysis::FrameMember& m = d.members[i];
        const QString tag = QString::number(m.tag), storey = QString::number(m.storey);
        if (m.kind == MemberKind::Column) {
            // Negating the end force swaps the bounds, so the maximum N comes from the minimum end
            // force. With end forces from 200 to 900, N máx. is -200 and N mín. is -900.
            columns.add_row({tag, storey, member_place(m), w.force(-e.min[i].end[kAxial]), w.force(-e.max[i].end[kAxial]),
                             w.moment(std::max(largest_end_moment(e.max[i]), largest_end_moment(e.min[i]))),
                             w.force(std::max(largest_end_shear(e.max[i]), largest_end_shear(e.min[i])))});
            continue;
        }
        // Largest shear magnitude over the five stations and both bounds, found as in
        // beam_governing, so the storey maxima can be traced to a row here.
        double shear = 0;
        for (std::size_t k = 5; k < 10; ++k)
            shear = std::max({shear, std::abs(e.min[i].stations[k]), std::abs(e.max[i].stations[k])});
        // The span figure is the one at midspan alone, whereas beam_governing also looks at the
        // quarter points; the storey table can therefore show a larger span moment than this row.
        beams.add_row({tag, member_kind_text(m.kind), storey, member_place(m), w.moment(e.min[i].stations[0]),
                       w.moment(e.max[i].stations[2]), w.moment(e.min[i].stations[4]), w.force(shear)});
    }
    s.tables.push_back(beams);
    s.tables.push_back(columns);
    return s;
}

}  // namespace report
