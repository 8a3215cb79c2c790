#include "report/checks_section.h"

#include "report/number_format.h"
#include "report/section_text.h"

#include "analysis/check/drift_table.h"
#include "analysis/rules/e030.h"
#include "analysis/rules/e030_tables.h"

#include <algorithm>

namespace report {
namespace {

using analysis::Direction;
using analysis::DirectionCheck;
using analysis::SeismicCheck;

/// The drifts of the static table along the direction of analysis, ‰.
std::vector<double> static_drifts(const analysis::StaticMethodResult& st)
{
    std::vector<double> out;
    for (const analysis::DriftTable::Row& row : st.table.rows())
        out.push_back(st.seismic.direction == Direction::Y ? row.drift_y : row.drift_x);
    return out;
}

QString text_of(const std::string& s) { return QString::fromStdString(s); }

QString category_name(const SeismicCheck& check) { return text_of(analysis::category_name(check.category.category)); }

/// The separation from the neighbours along one direction (E.030 33).
QString separation_text(const DirectionCheck& r)
{
    const analysis::Separation& sep = r.separation;
    const QString ratio = trimmed(analysis::separation_height_ratio);
    return QString("Separación de edificios vecinos%1 (E.030 33): s = %2·h = %2 × %3 m ≥ %4 m, s = %5 cm; retiro del "
                   "límite de propiedad: el mayor de 2/3 del desplazamiento inelástico máximo del método de diseño "
                   "(%6 cm) y s/2, %7 cm.")
        .arg(of(r.static_method.seismic.direction), ratio, trimmed(sep.height),
             trimmed(analysis::minimum_separation), fixed(sep.s * 100, 1), fixed(sep.largest_displacement * 100, 2),
             fixed(sep.setback * 100, 1));
}

/// "1, 2 y 3": the levels (1-based) whose flag is false.
QString failing_levels(const std::vector<bool>& ok)
{
    QStringList levels;
    for (std::size_t i = 0; i < ok.size(); ++i)
        if (!ok[i])
            levels << QString::number(i + 1);
    if (levels.size() < 2)
        return levels.join(QString());
    const QString last = levels.takeLast();
    return levels.join(", ") + " y " + last;
}

QString irregularity_text(analysis::TorsionalIrregularity t)
{
    switch (t) {
    case analysis::TorsionalIrregularity::None: return QStringLiteral("sin irregularidad torsional");
    case analysis::TorsionalIrregularity::Irregular: return QStringLiteral("irregularidad torsional");
    case analysis::TorsionalIrregularity::Extreme: return QStringLiteral("irregularidad torsional extrema");
    }
    return {};
}

double max_of(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

bool modal_design(const SeismicCheck& check) { return check.seismic.design_method == analysis::DesignMethod::Modal; }

/// "(diseño)" for the design method's drifts, "(información)" for the other method's.
QString role(bool design) { return design ? QStringLiteral(" (diseño)") : QStringLiteral(" (información)"); }

/// The rows of one direction in the summary: the drifts of both methods (the
/// design method's decide) and the torsional irregularity, which sets Ip.
void add_summary_rows(ReportTable& t, const DirectionCheck& r, bool modal)
{
    const analysis::E030Checks& c = r.checks;
    const QString limit = trimmed(c.drift_limit_permille);
    const QString dir = of(r.static_method.seismic.direction);
    const auto row = [&t](const QString& what, const QString& value, const QString& bound, bool ok, bool decides) {
        t.add_row({what, value, bound, verdict(ok)}, ok || !decides ? RowMark::None : RowMark::Failure);
    };
    row("Deriva máxima, método estático" + dir + role(!modal), fixed(c.max_drift_permille, 2) + " ‰",
        "≤ " + limit + " ‰", c.drift_ok, !modal);
    row("Deriva máxima, análisis espectral en los bordes" + dir + role(modal),
        fixed(c.spectral_max_drift_permille, 2) + " ‰", "≤ " + limit + " ‰", c.spectral_drift_ok, modal);
    t.add_row({"Irregularidad torsional, razón máxima" + dir, fixed(max_of(c.torsion_ratio), 3),
               "≤ " + trimmed(analysis::torsion_irregular_ratio), irregularity_text(c.torsional_irregularity)},
              RowMark::None);
}

ReportTable storey_checks(const DirectionCheck& r)
{
    const analysis::E030Checks& c = r.checks;
    ReportTable per;
    per.title = "Verificación por piso" + of(r.static_method.seismic.direction);
    per.columns = QStringList{"Piso",
                              "Deriva estática (‰)",
                              "Resultado",
                              "Deriva espectral de diseño (‰)",
                              "Resultado",
                              "Razón torsional",
                              "Cuenta para la irregularidad"};
    const std::vector<double> drifts = static_drifts(r.static_method);
    const std::vector<double>& spectral = r.modal_torsion.governing_drifts_permille;
    for (std::size_t j = 0; j < drifts.size(); ++j) {
        const bool st = j < c.storey_drift_ok.size() ? c.storey_drift_ok[j] : true;
        const bool sp = j < c.spectral_storey_drift_ok.size() ? c.spectral_storey_drift_ok[j] : true;
        const bool counted = j < c.torsion_counted.size() && c.torsion_counted[j];
        per.add_row({QString::number(j + 1), fixed(drifts[j], 2), verdict(st),
                     j < spectral.size() ? fixed(spectral[j], 2) : "—", verdict(sp),
                     j < c.torsion_ratio.size() ? fixed(c.torsion_ratio[j], 3) : "—", counted ? "sí" : "no"},
                    st && sp ? RowMark::None : RowMark::Failure);
    }
    per.note = QString(
                   "Razón torsional: deriva máxima de borde / deriva promedio de los dos bordes; se considera donde "
                   "la deriva de borde supera la mitad del límite (%1 ‰). Irregular sobre %2, extrema sobre %3 "
                   "(E.030 Tabla 9).")
                   .arg(trimmed(analysis::torsion_counting_drift_permille), trimmed(analysis::torsion_irregular_ratio),
                        trimmed(analysis::torsion_extreme_ratio));
    return per;
}

QStringList direction_lines(const DirectionCheck& r, bool modal)
{
    const analysis::E030Checks& c = r.checks;
    const QString dir = direction_name(r.static_method.seismic.direction);
    const QString limit = trimmed(c.drift_limit_permille);
    auto drift_line = [&](const QString& what, double max, bool ok, const std::vector<bool>& storeys) {
        QString line =
            QString("%1 · %2: %3 (máxima %4 ‰, límite %5 ‰").arg(dir, what, verdict(ok), fixed(max, 2), limit);
        if (!ok) {
            const int failing = static_cast<int>(std::count(storeys.begin(), storeys.end(), false));
            line += QString(failing == 1 ? "; falla el piso %1" : "; fallan los pisos %1").arg(failing_levels(storeys));
        }
        return line + ")";
    };
    QStringList lines;
    lines << QString("Dirección %1: %2.").arg(dir, verdict(r.design_drift_ok));
    const analysis::ForceUnits& units = r.static_method.seismic.force_units;
    lines << QString("%1 · Cortante basal estática de diseño: %2 %5; dinámica: %3 %5; factor de escala %4.")
                 .arg(dir, fixed(units.force(r.spectral.V_static), 2), fixed(units.force(r.spectral.base_shear), 2),
                      fixed(r.spectral.scale_factor, 4), units.force_label());
    lines << drift_line("Deriva, método estático" + role(!modal), c.max_drift_permille, c.drift_ok, c.storey_drift_ok);
    lines << drift_line("Deriva, análisis espectral en los bordes" + role(modal), c.spectral_max_drift_permille,
                        c.spectral_drift_ok, c.spectral_storey_drift_ok);
    lines << QString("%1 · Torsión: %2 (razón máxima %3).")
                 .arg(dir, irregularity_text(c.torsional_irregularity), fixed(max_of(c.torsion_ratio), 3));
    return lines;
}

}  // namespace

ReportSection checks_section(const SeismicCheck& check)
{
    ReportSection s;
    s.heading = "Verificaciones E.030";
    s.short_title = "Verificaciones";
    ReportTable t;
    t.title = "Resumen";
    t.columns = QStringList{"Verificación", "Valor", "Límite", "Resultado"};
    for (const DirectionCheck& r : check.directions)
        add_summary_rows(t, r, modal_design(check));
    const auto row = [&t](const QString& what, const QString& value, const QString& bound, bool ok) {
        t.add_row({what, value, bound, verdict(ok)}, ok ? RowMark::None : RowMark::Failure);
    };
    const analysis::Regularity& reg = check.regularity;
    row("Sistema estructural (E.030 Tabla 6)", "Pórticos, categoría " + category_name(check), "—",
        check.system.allowed);
    row("Irregularidades (E.030 Tabla 10)", check.regularity.regular ? "Regular" : "Irregular", "—",
        check.table_10.allowed);
    row("R usado frente a R0·Ia·Ip (E.030 Tabla 7)", trimmed(reg.R_typed), "≤ " + trimmed(reg.R_required), reg.R_ok);
    const bool static_decides = !modal_design(check);
    t.add_row({"Método estático aplicable (E.030 28.1)", check.static_method.applicable ? "sí" : "no", "—",
               static_decides ? verdict(check.static_method.applicable) : QStringLiteral("Información")},
              static_decides && !check.static_method.applicable ? RowMark::Failure : RowMark::None);
    row("Resultado global", "—", "—", check.passes());
    s.tables.push_back(t);
    s.paragraphs << "Método de diseño: " + design_method_text(check) + ".";
    s.paragraphs << "Categoría de uso: " + text_of(check.category.text) + ". Tabla 6: " + text_of(check.system.rule) +
                        ". Tabla 10: " + text_of(check.table_10.rule) + ".";
    s.paragraphs << "Aplicabilidad del método estático (E.030 28.1), para la estructura en conjunto: " +
                        text_of(check.static_method.reason);
    for (const DirectionCheck& r : check.directions) {
        s.paragraphs << separation_text(r);
        s.tables.push_back(storey_checks(r));
    }
    return s;
}

QString design_method_text(const SeismicCheck& check)
{
    return check.seismic.design_method == analysis::DesignMethod::Modal
               ? QStringLiteral("análisis modal espectral (E.030 29); las derivas del método estático se muestran "
                                "como información")
               : QStringLiteral("método estático (E.030 28); las derivas del análisis modal espectral se muestran "
                                "como información");
}

QStringList direction_verdict_lines(const SeismicCheck& check)
{
    QStringList lines;
    for (const DirectionCheck& r : check.directions)
        lines << direction_lines(r, modal_design(check));
    return lines;
}

}  // namespace report
