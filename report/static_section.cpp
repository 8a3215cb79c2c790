#include "report/static_section.h"

#include "report/number_format.h"
#include "report/section_text.h"

#include "analysis/rules/e030.h"
#include "analysis/model/frame_dimensions.h"
#include "analysis/rules/seismic_weight.h"
#include "analysis/common/units.h"

#include <numeric>

namespace report {
namespace {

using analysis::Direction;

double sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }


}  // namespace

ReportSection static_section(const analysis::ModelInputs& in, const analysis::ModalResult& modal,
                             const analysis::StaticMethodResult& r)
{
    const analysis::SeismicInputs& z = r.seismic;
    const QString dir = direction_name(z.direction);
    const double total_weight = sum(modal.P);
    const double V = sum(r.F_design);
    const analysis::ForceUnits& units = z.force_units;
    const QString force = units.force_label();
    const QString minimum = trimmed(analysis::minimum_C_over_R);
    ReportSection s;
    s.heading = "Método estático (E.030 art. 28), dirección " + dir;
    s.short_title = "Estático " + dir;
    const QString combination = QString::fromStdString(analysis::combination_caption(in.U));
    s.paragraphs
        << "1. Peso de cada nivel P_{i}: la masa de su diafragma en la matriz de masas (" +
               combination.mid(combination.indexOf("100")) + ") por g = " + trimmed(analysis::units::g, 5) + " m/s²."
        << QString("2. Periodo de la dirección %1: el del modo con la mayor masa efectiva en %1 (modo %2, T modal = "
                   "%3 s); el método estático toma T = %4 × %3 s = %5 s, porque el modelo no incluye los elementos no "
                   "estructurales (E.030 28.4.3). El análisis modal conserva los periodos modales.")
               .arg(dir)
               .arg(r.used.mode + 1)
               .arg(fixed(r.used.period, 4), trimmed(analysis::static_period_ratio), fixed(r.used.period_static, 4))
        << QString("3. Factor de amplificación sísmica: C = %1 si T < T_{P}; C = %1·T_{P}/T si T_{P} ≤ T < T_{L}; "
                   "C = %1·T_{P}·T_{L}/T^{2} si T ≥ T_{L}.")
               .arg(trimmed(analysis::amplification_plateau))
        << QString("4. Exponente k = 1 si T ≤ %1 s; %2 + %3·T, a lo más %4, si T > %1 s (E.030 28.3).")
               .arg(trimmed(analysis::height_exponent_period), trimmed(analysis::height_exponent_intercept),
                    trimmed(analysis::height_exponent_slope), trimmed(analysis::height_exponent_cap))
        << "5. Cortante basal V = (Z·U·C·S/R)·ΣP_{i}, con C/R ≥ " + minimum + " (E.030 28.2.1)."
        << "6. Fuerza del nivel i: F_{i} = α_{i}·V, con α_{i} = P_{i}·h_{i}^{k} / Σ P_{j}·h_{j}^{k} (h_{i}: altura del "
           "nivel sobre la base); cortante del piso i: V_{i} = Σ F_{j} de los niveles j = i a n."
        << QString(
               "Las fuerzas se aplican en los centros de masa con el momento torsor de la excentricidad accidental "
               "e = %1 × %2 m = %3 m. El paso estático aplica F sin el mínimo de C/R (los desplazamientos no lo "
               "llevan, E.030 31.1); las cortantes de diseño sí.")
               .arg(trimmed(analysis::accidental_eccentricity_ratio),
                    fixed(analysis::plan_dimension_across(in, z.direction), 2), fixed(r.eccentricity, 3));

    ReportTable c;
    c.title = "Coeficientes de la dirección " + dir;
    c.columns = QStringList{"Magnitud", "Valor", "Unidad"};
    c.add_row({"Modo de la dirección", QString::number(r.used.mode + 1), "—"});
    c.add_row({"Periodo modal de la dirección", fixed(r.used.period, 4), "s"});
    c.add_row({"Periodo T del método estático (" + trimmed(analysis::static_period_ratio) + " × modal)",
               fixed(r.used.period_static, 4), "s"});
    c.add_row({"Factor de amplificación C", fixed(r.used.C, 4), "—"});
    c.add_row({"C/R", fixed(r.used.C_over_R, 4), "—"});
    c.add_row({"C/R de diseño (≥ " + minimum + ")", fixed(r.used.C_over_R_design, 4), "—"});
    c.add_row({"Z·U·C·S/R", fixed(r.used.coefficient, 5), "—"});
    c.add_row({"Z·U·S·(C/R de diseño)", fixed(r.used.design_coefficient, 5), "—"});
    c.add_row({"Exponente k", fixed(r.k, 4), "—"});
    c.add_row({"Peso total ΣP", fixed(units.force(total_weight), 2), force});
    c.add_row({"Cortante basal V", fixed(units.force(V), 2), force});
    s.tables.push_back(c);

    ReportTable f;
    f.title = "Fuerzas y cortantes por nivel" + of(z.direction);
    f.columns = QStringList{"Nivel",
                            "h (m)",
                            in_unit("P", force),
                            "α",
                            in_unit("F aplicada", force),
                            in_unit("F de diseño", force),
                            in_unit("Cortante V", force)};
    for (std::size_t j = 0; j < modal.P.size(); ++j) {
        f.add_row({QString::number(j + 1), fixed(modal.H[j], 2), fixed(units.force(modal.P[j]), 2),
                   fixed(r.alpha[j], 4), fixed(units.force(r.F[j]), 2), fixed(units.force(r.F_design[j]), 2),
                   fixed(units.force(r.VS[j]), 2)});
    }
    s.tables.push_back(f);
    return s;
}

}  // namespace report
