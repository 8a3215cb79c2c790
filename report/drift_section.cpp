/*
 * Writes the drift section for one analysis direction from the static-method result and its
 * checks. A paragraph states the inelastic factor and the drift limit, then a table sets out the
 * rows of the drift table. The verdicts are held in a separate list and matched to those rows by
 * position, so the two must keep the same storey order.
 */
#include "report/drift_section.h"

#include "report/number_format.h"
#include "report/section_text.h"

#include "analysis/check/drift_table.h"
#include "analysis/common/units.h"

namespace report {
namespace {

using analysis::DirectionCheck;
namespace u = analysis::units;


}  // namespace

ReportSection drift_section(const analysis::ModelInputs& in, const DirectionCheck& dc)
{
    const analysis::StaticMethodResult& r = dc.static_method;
    const analysis::SeismicInputs& z = r.seismic;
    ReportSection s;
    s.heading = "Desplazamientos y derivas (método estático), dirección " + direction_name(z.direction);
    s.short_title = "Derivas " + direction_name(z.direction);
    // The placeholders are numbered by argument and not by place in the text: the formula is the
    // third argument but appears first, just before its value.
    s.paragraphs << QString(
                        "Desplazamientos inelásticos: los elásticos del paso estático por %3 = %1, en el borde "
                        "de la planta más alejado del centro de masa (traslación del centro de masa más su giro "
                        "por la distancia a ese borde), con la torsión accidental. Derivas en ‰ %4; límite %2 ‰ "
                        "(concreto armado, E.030 Tabla 11).")
                        .arg(trimmed(r.inelastic_factor), trimmed(dc.checks.drift_limit_permille), inelastic_formula(r),
                             over_storey_height(in));
    ReportTable t;
    t.title = "Tabla de resultados" + of(z.direction);
    const QString dir = direction_name(z.direction);
    const analysis::ForceUnits& units = z.force_units;
    t.columns = QStringList{"Nivel",
                            in_unit("V", units.force_label()),
                            "Ux máx (cm)",
                            "Uy máx (cm)",
                            "Deriva X (‰)",
                            "Deriva Y (‰)",
                            "Deriva " + dir + " ≤ " + trimmed(dc.checks.drift_limit_permille) + " ‰"};
    const auto& ok = dc.checks.storey_drift_ok;
    for (std::size_t j = 0; j < r.table.rows().size(); ++j) {
        const analysis::DriftTable::Row& row = r.table.rows()[j];
        // A row beyond the end of the verdict list counts as passing: with three verdicts, a
        // fourth row is not marked.
        const bool pass = j < ok.size() ? ok[j] : true;
        // The shear is multiplied by kN first because the conversion expects the base force unit.
        // The verdict text and the row mark both follow from pass, so they cannot disagree.
        t.add_row({QString::number(row.nivel), fixed(units.force(row.vx * u::kN), 2), fixed(row.ux_max, 3),
                   fixed(row.uy_max, 3), fixed(row.drift_x, 2), fixed(row.drift_y, 2), verdict(pass)},
                  pass ? RowMark::None : RowMark::Failure);
    }
    t.note = "V: cortante de diseño en la dirección de análisis. Desplazamientos inelásticos (" + inelastic_formula(r) +
             ").";
    s.tables.push_back(t);
    return s;
}

}  // namespace report
