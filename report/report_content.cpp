#include "report/report_content.h"

#include "report/regularity_section.h"

#include "report/mode_kind.h"
#include "report/number_format.h"
#include "report/parameters_section.h"
#include "report/unusual_values.h"

#include "analysis/drift_table.h"
#include "analysis/e030.h"
#include "analysis/e030_tables.h"
#include "analysis/frame_dimensions.h"
#include "analysis/seismic_weight.h"
#include "analysis/units.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace report {
namespace {

using analysis::Direction;
using analysis::DirectionCheck;
using analysis::ModalAxis;
using analysis::SeismicCheck;
namespace u = analysis::units;

constexpr double cm4 = 1e-8;  // m^4

/// "P (kN)": a column's name with the unit of its figures.
QString in_unit(const QString& name, const QString& unit) { return name + " (" + unit + ")"; }

ReportTable key_values(const QString& title)
{
    ReportTable t;
    t.title = title;
    t.columns = QStringList{"Dato", "Valor", "Unidad"};
    return t;
}

double sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

std::size_t axis_index(Direction d) { return static_cast<std::size_t>(analysis::axis_of(d)); }

/// The drifts of the static table along the direction of analysis, ‰.
std::vector<double> static_drifts(const analysis::StaticMethodResult& st)
{
    std::vector<double> out;
    for (const analysis::DriftTable::Row& row : st.table.rows())
        out.push_back(st.seismic.direction == Direction::Y ? row.drift_y : row.drift_x);
    return out;
}

/// " (X)": a direction's mark on a title, which the window also names its table by.
QString of(Direction d) { return " (" + direction_name(d) + ")"; }

QString text_of(const std::string& s) { return QString::fromStdString(s); }

QString category_name(const SeismicCheck& check) { return text_of(analysis::category_name(check.category.category)); }

QString design_method_text(const SeismicCheck& check)
{
    return check.seismic.design_method == analysis::DesignMethod::Modal
               ? QStringLiteral("análisis modal espectral (E.030 29); las derivas del método estático se muestran "
                                "como información")
               : QStringLiteral("método estático (E.030 28); las derivas del análisis modal espectral se muestran "
                                "como información");
}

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

/// "0.75·R": the inelastic ratio of the drifts as a formula.
/// "0.75·R" for a regular structure, "0.85·R" for an irregular one: the factor the results took.
QString inelastic_formula(const analysis::StaticMethodResult& st)
{
    return trimmed(st.inelastic_factor / st.seismic.R) + "·R";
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

/// A length typed one by one, as "4.00 6.00 5.00"; a single value as itself.
QString lengths(const std::vector<double>& list, double single)
{
    if (list.empty())
        return fixed(single, 2);
    QStringList out;
    for (double v : list)
        out << fixed(v, 2);
    return out.join(' ');
}

/// The column sections storey by storey, for a side typed per storey.
ReportTable column_table(const analysis::ModelInputs& in)
{
    ReportTable t;
    t.title = "Columnas por piso";
    t.columns = QStringList{"Piso", "Lado (m)", "Área (m²)", "Iy = Iz (cm⁴)", "J (cm⁴)", "Masa por metro (kg/m)"};
    for (int j = 1; j <= in.nz; ++j) {
        const double side = analysis::column_side(in, j);
        const analysis::ColumnSection c = analysis::column_section(side);
        t.add_row({QString::number(j), fixed(side, 2), fixed(c.A, 4), fixed(c.Iz / cm4, 1), fixed(c.J / cm4, 1),
                   fixed(in.rho * c.A, 1)});
    }
    return t;
}

/// "de la altura de piso (3.00 m)"; with storeys of several heights "de la altura
/// de su piso (4.50 3.00 3.00 m, el piso 1 primero)": each drift is over its own storey.
QString over_storey_height(const analysis::ModelInputs& in)
{
    const std::vector<double> h = analysis::storey_heights(in);
    if (std::adjacent_find(h.begin(), h.end(), std::not_equal_to<>()) == h.end())
        return "de la altura de piso (" + fixed(h.empty() ? in.dz : h.front(), 2) + " m)";
    return "de la altura de su piso (" + lengths(h, in.dz) + " m, el piso 1 primero)";
}

double max_of(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

ReportSection model_section(const analysis::ModelInputs& in, const SeismicCheck& r)
{
    ReportSection s;
    s.heading = "Datos del modelo";
    s.short_title = "Datos";
    s.paragraphs << "Pórtico de concreto armado en una grilla rectangular, con un diafragma rígido por piso "
                    "y la base empotrada. Unidades del formulario: kg, m, s.";

    ReportTable grid = key_values("Geometría");
    grid.add_row({"Vanos en X", QString::number(in.nx), "—"});
    grid.add_row(
        {in.bays_x.empty() ? QString("Longitud de vano en X") : QString("Longitudes de vano en X, desde x = 0"),
         lengths(in.bays_x, in.dx), "m"});
    grid.add_row({"Vanos en Y", QString::number(in.ny), "—"});
    grid.add_row(
        {in.bays_y.empty() ? QString("Longitud de vano en Y") : QString("Longitudes de vano en Y, desde y = 0"),
         lengths(in.bays_y, in.dy), "m"});
    grid.add_row({"Pisos", QString::number(in.nz), "—"});
    grid.add_row({in.storeys.empty() ? QString("Altura de piso") : QString("Alturas de piso, el piso 1 primero"),
                  lengths(in.storeys, in.dz), "m"});
    grid.add_row({"Largo de la planta en X, L_{x}", fixed(analysis::plan_length_x(in), 2), "m"});
    grid.add_row({"Largo de la planta en Y, L_{y}", fixed(analysis::plan_length_y(in), 2), "m"});
    grid.add_row({"Altura total", fixed(analysis::building_height(in), 2), "m"});
    s.tables.push_back(grid);

    ReportTable mat = key_values("Concreto y secciones");
    mat.add_row({"f'c", trimmed(in.fc, 2), "kgf/cm²"});
    mat.add_row({"Densidad", trimmed(in.rho, 2), "kg/m³"});
    mat.add_row({"Módulo de elasticidad E = 15100 √f'c (kgf/cm²)", fixed(in.E / u::MPa, 1), "MPa"});
    mat.add_row({"Módulo de corte G = E / (2 (1 + 0.2))", fixed(in.G / u::MPa, 1), "MPa"});
    mat.add_row({"Viga: base × altura", fixed(in.b, 2) + " × " + fixed(in.h, 2), "m"});
    mat.add_row({"Viga: área", fixed(in.Av, 4), "m²"});
    mat.add_row({"Viga: inercia Iz (flexión en el plano de la altura)", fixed(in.Izv / cm4, 1), "cm⁴"});
    mat.add_row({"Viga: inercia Iy", fixed(in.Iyv / cm4, 1), "cm⁴"});
    mat.add_row({"Viga: constante de torsión J", fixed(in.Jxxv / cm4, 1), "cm⁴"});
    mat.add_row({"Viga: masa por metro", fixed(in.beam_mass_per_length(), 1), "kg/m"});
    if (in.column_sides.empty()) {
        mat.add_row({"Columna: lado", fixed(in.a, 2), "m"});
        mat.add_row({"Columna: área", fixed(in.Ac, 4), "m²"});
        mat.add_row({"Columna: inercia Iy = Iz", fixed(in.Izc / cm4, 1), "cm⁴"});
        mat.add_row({"Columna: constante de torsión J", fixed(in.Jxxc / cm4, 1), "cm⁴"});
        mat.add_row({"Columna: masa por metro", fixed(in.column_mass_per_length(), 1), "kg/m"});
    }
    s.tables.push_back(mat);
    if (!in.column_sides.empty())
        s.tables.push_back(column_table(in));

    ReportTable loads = key_values("Cargas de piso");
    loads.add_row({"Losa", trimmed(in.wLosa, 2), "kg/m²"});
    loads.add_row({"Acabados", trimmed(in.wAcab, 2), "kg/m²"});
    loads.add_row({"Tabiquería", trimmed(in.wTabi, 2), "kg/m²"});
    loads.add_row({"Viva", trimmed(in.wLive, 2), "kg/m²"});
    const QString combination = QString::fromStdString(analysis::combination_caption(in.U));
    loads.add_row({"Peso sísmico (E.030 26): " + combination.mid(combination.indexOf("100")), "—", "—"});
    const bool one_load = analysis::floor_load(in, 1) == analysis::floor_load(in, in.nz);
    const QString bay = QString("%1 m × %2 m").arg(fixed(in.dx, 2), fixed(in.dy, 2));
    // Bays of several sizes have no one bay mass: the floor load per m² stands for them.
    const bool one_bay = in.bays_x.empty() && in.bays_y.empty();
    if (!one_load) {
        loads.add_row({"Carga de los pisos para el peso sísmico", fixed(analysis::floor_load(in, 1), 1), "kg/m²"});
        if (one_bay)
            loads.add_row(
                {"Masa de un paño de " + bay + " de los pisos", fixed(analysis::bay_floor_mass(in, 1), 1), "kg"});
    }
    loads.add_row(
        {one_load ? QString("Carga de piso para el peso sísmico") : QString("Carga de la azotea para el peso sísmico"),
         fixed(analysis::floor_load(in, in.nz), 1), "kg/m²"});
    if (one_bay)
        loads.add_row({"Masa de un paño de " + bay + (one_load ? QString() : QString(" de la azotea")),
                       fixed(analysis::bay_floor_mass(in, in.nz), 1), "kg"});
    s.tables.push_back(loads);

    const std::vector<UnusualValue> unusual = unusual_values(in);
    if (!unusual.empty()) {
        ReportTable odd;
        odd.title = "Valores propios de otras unidades";
        odd.columns = QStringList{"Dato", "Valor", "Unidad del formulario", "Parece un valor en"};
        for (const UnusualValue& v : unusual)
            odd.add_row({QString::fromStdString(analysis::caption(v.field)), trimmed(v.value, 4), v.unit, v.usual},
                        RowMark::Failure);
        odd.note = "Se analizaron tal como se escribieron, en las unidades del formulario.";
        s.tables.push_back(odd);
    }

    const analysis::SeismicInputs& z = r.seismic;
    ReportTable seismic = key_values("Parámetros sísmicos (E.030)");
    seismic.add_row({"Z (factor de zona)", trimmed(z.Z), "—"});
    seismic.add_row({"U (factor de uso)", trimmed(z.U), "—"});
    seismic.add_row({"S (factor de suelo)", trimmed(z.S), "—"});
    seismic.add_row({"T_{P} (fin de la plataforma del espectro)", trimmed(z.Tp), "s"});
    seismic.add_row({"T_{L} (inicio del tramo de desplazamiento constante)", trimmed(z.Tl), "s"});
    seismic.add_row({"R (coeficiente de reducción)", trimmed(z.R), "—"});
    seismic.add_row({"Direcciones verificadas", "X e Y", "—"});
    s.tables.push_back(seismic);
    return s;
}

ReportSection modes_section(const analysis::ModalResult& modal)
{
    const analysis::ModalParticipation& p = modal.participation;
    const QString required = percent(analysis::required_mass_participation, 0);
    ReportSection s;
    s.heading = "Modos de vibración y participación de masa";
    s.short_title = "Modos";
    s.paragraphs << QString(
                        "Modelo de %1 ecuaciones; %2 modos calculados. Masa de los pisos (nudos maestros): "
                        "%3 kg en X, %4 kg en Y y %5 kg·m² en RZ.")
                        .arg(modal.N)
                        .arg(p.mode_count())
                        .arg(fixed(p.total[0], 0), fixed(p.total[1], 0), fixed(p.total[2], 0));
    for (const Direction direction : {Direction::X, Direction::Y}) {
        const QString dir = direction_name(direction);
        const int first = analysis::first_mode_reaching_required(p, direction);
        const double reached = p.mode_count() > 0 ? p.cumulative[axis_index(direction)].back() : 0.0;
        s.paragraphs << (first >= 0
                             ? QString("La masa efectiva acumulada en %1 alcanza el %2 % en el modo %3 (E.030 29.1.2).")
                                   .arg(dir, required)
                                   .arg(first + 1)
                             : QString("Con los %1 modos calculados la masa efectiva acumulada en %2 llega al %3 %: "
                                       "no alcanza el %4 % de E.030 29.1.2.")
                                   .arg(p.mode_count())
                                   .arg(dir, percent(reached, 1), required));
    }

    ReportTable t;
    t.title = "Periodos y fracciones de masa efectiva";
    t.columns = QStringList{"Modo",
                            "T (s)",
                            "Tipo",
                            "X (%)",
                            "Y (%)",
                            "RZ (%)",
                            "ΣX (%)",
                            "ΣY (%)",
                            "ΣRZ (%)",
                            "ΣX ≥ " + required + " %",
                            "ΣY ≥ " + required + " %"};
    for (int n = 0; n < p.mode_count(); ++n) {
        const auto i = static_cast<std::size_t>(n);
        const bool x = analysis::reaches_required(p, Direction::X, n);
        const bool y = analysis::reaches_required(p, Direction::Y, n);
        t.add_row(
            {QString::number(n + 1), fixed(modal.modes.periods[i], 4), mode_kind(modal, n), percent(p.fraction[0][i]),
             percent(p.fraction[1][i]), percent(p.fraction[2][i]), percent(p.cumulative[0][i]),
             percent(p.cumulative[1][i]), percent(p.cumulative[2][i]), x ? "sí" : "", y ? "sí" : ""},
            x && y ? RowMark::Highlight : RowMark::None);
    }
    t.note =
        "Fracción de la masa de los pisos que mueve cada modo (masa efectiva / masa total) y su suma acumulada por "
        "eje; las filas marcadas son los modos con los que ya se alcanza el " +
        required + " % en las dos direcciones.";
    s.tables.push_back(t);
    return s;
}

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

ReportSection drift_section(const analysis::ModelInputs& in, const DirectionCheck& dc)
{
    const analysis::StaticMethodResult& r = dc.static_method;
    const analysis::SeismicInputs& z = r.seismic;
    ReportSection s;
    s.heading = "Desplazamientos y derivas (método estático), dirección " + direction_name(z.direction);
    s.short_title = "Derivas " + direction_name(z.direction);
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
        const bool pass = j < ok.size() ? ok[j] : true;
        t.add_row({QString::number(row.nivel), fixed(units.force(row.vx * u::kN), 2), fixed(row.ux_max, 3),
                   fixed(row.uy_max, 3), fixed(row.drift_x, 2), fixed(row.drift_y, 2), verdict(pass)},
                  pass ? RowMark::None : RowMark::Failure);
    }
    t.note = "V: cortante de diseño en la dirección de análisis. Desplazamientos inelásticos (" + inelastic_formula(r) +
             ").";
    s.tables.push_back(t);
    return s;
}

ReportSection spectral_section(const analysis::ModelInputs& in, const analysis::ModalResult& modal,
                               const DirectionCheck& r)
{
    const analysis::SpectralResult& sp = r.spectral;
    const analysis::SeismicInputs& z = r.static_method.seismic;
    const QString dir = direction_name(z.direction);
    const analysis::ForceUnits& units = z.force_units;
    const QString force = units.force_label();
    ReportSection s;
    s.heading = "Análisis modal espectral (E.030 art. 29), dirección " + dir;
    s.short_title = "Espectral " + dir;
    s.paragraphs << QString(
                        "Espectro de diseño Sa = Z·U·C·S/R·g (sin el mínimo de C/R), en la dirección %1, con los "
                        "%2 modos calculados, combinados por CQC con 5 % de amortiguamiento. Cortantes y "
                        "desplazamientos en los centros de masa (nudos maestros); las derivas de diseño, en los dos "
                        "bordes de la planta con la excentricidad accidental (E.030 29.5).")
                        .arg(dir)
                        .arg(sp.Sa.size());

    ReportTable modes;
    modes.title = "Aceleración espectral por modo" + of(z.direction);
    modes.columns = QStringList{"Modo", "T (s)", "C", "Sa (m/s²)", "Γ"};
    for (std::size_t n = 0; n < sp.Sa.size(); ++n) {
        modes.add_row({QString::number(n + 1), fixed(modal.modes.periods[n], 4), fixed(sp.C[n], 4), fixed(sp.Sa[n], 4),
                       fixed(sp.Gamma[n], 3)});
    }
    modes.note =
        "Γ = φ^{T}·M·ι: factor de participación en la dirección de análisis de cada modo φ normalizado a la masa "
        "(φ^{T}·M·φ = 1, M en kg); Γ^{2} es la masa efectiva del modo en kg.";
    s.tables.push_back(modes);

    ReportTable base;
    base.title = "Cortante basal mínima (E.030 29.4)" + of(z.direction);
    base.columns = QStringList{"Magnitud", "Valor", "Unidad"};
    base.add_row({"Cortante basal estática de diseño", fixed(units.force(sp.V_static), 2), force});
    base.add_row({"Cortante basal dinámica (CQC)", fixed(units.force(sp.base_shear), 2), force});
    base.add_row({"Dinámica / estática", sp.V_static > 0 ? percent(sp.base_shear / sp.V_static, 1) : "—", "%"});
    base.add_row({"Mínimo exigido (" + QString(sp.irregular ? "estructura irregular" : "estructura regular") + ")",
                  percent(sp.minimum_ratio, 0), "%"});
    base.add_row({"Factor de escala de fuerzas y cortantes", fixed(sp.scale_factor, 4), "—"});
    base.note = "El factor de escala se aplica a las fuerzas y cortantes, no a los desplazamientos ni a las derivas.";
    s.tables.push_back(base);

    ReportTable storeys;
    storeys.title = "Resultados por nivel (combinación CQC)" + of(z.direction);
    storeys.columns = QStringList{"Nivel", in_unit("V dinámica", force), in_unit("V escalada", force),
                                  "Desplazamiento elástico (cm)", "Deriva en el centro de masa (‰)"};
    for (std::size_t j = 0; j < sp.storey_shears.size(); ++j)
        storeys.add_row({QString::number(j + 1), fixed(units.force(sp.storey_shears[j]), 2),
                         fixed(units.force(sp.design_storey_shears[j]), 2), fixed(sp.displacements[j] / u::cm, 3),
                         fixed(sp.drifts_permille[j], 2)});
    storeys.note = QString("Desplazamientos elásticos de los centros de masa; derivas inelásticas (× %2) en ‰ %1.")
                       .arg(over_storey_height(in), inelastic_formula(r.static_method));
    s.tables.push_back(storeys);

    const analysis::ModalTorsion& t = r.modal_torsion;
    const QString limit = trimmed(r.checks.drift_limit_permille);
    const QString axis = z.direction == Direction::X ? "y" : "x";
    ReportTable edges;
    edges.title = "Excentricidad accidental y derivas en los bordes" + of(z.direction);
    edges.columns = QStringList{"Nivel",
                                in_unit("F", units.force_label()),
                                in_unit("F·e", units.moment_label()),
                                "Borde " + axis + " = 0 (‰)",
                                "Borde " + axis + " = " + trimmed(t.edge_lines[1], 2) + " m (‰)",
                                "Deriva de diseño (‰)",
                                "≤ " + limit + " ‰"};
    const auto& ok = r.checks.spectral_storey_drift_ok;
    for (std::size_t j = 0; j < t.governing_drifts_permille.size(); ++j) {
        const bool pass = j < ok.size() ? ok[j] : true;
        edges.add_row({QString::number(j + 1), fixed(units.force(t.floor_forces[j]), 2),
                       fixed(units.moment(t.moments[j]), 2), fixed(t.edge_drifts_permille[j][0], 2),
                       fixed(t.edge_drifts_permille[j][1], 2), fixed(t.governing_drifts_permille[j], 2), verdict(pass)},
                      pass ? RowMark::None : RowMark::Failure);
    }
    edges.note =
        QString(
            "F: fuerzas de piso de las cortantes combinadas sin escalar, F_{i} = V_{i} − V_{i+1}; sus momentos "
            "con e = %1 m se aplican solos en un paso estático. En cada borde, la deriva de los modos "
            "combinada por CQC más el valor absoluto de la del paso de torsión, por %2; la de diseño es la "
            "mayor de los dos bordes.")
            .arg(fixed(t.eccentricity, 3), inelastic_formula(r.static_method));
    s.tables.push_back(edges);
    s.chart = SectionChart::Spectrum;
    return s;
}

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

}  // namespace

QString verdict(bool ok) { return ok ? QStringLiteral("Cumple") : QStringLiteral("No cumple"); }

QString direction_name(Direction d)
{
    switch (d) {
    case Direction::X: return QStringLiteral("X");
    case Direction::Y: return QStringLiteral("Y");
    case Direction::None: break;
    }
    return QStringLiteral("—");
}

std::vector<ReportSection> report_sections(const analysis::ModelInputs& in, const SeismicCheck& r)
{
    // The standard's parameters have their part first, before the model's data.
    std::vector<ReportSection> sections{parameters_section(r), model_section(in, r), modes_section(r.modal)};
    for (const DirectionCheck& d : r.directions) {
        sections.push_back(static_section(in, r.modal, d.static_method));
        sections.push_back(drift_section(in, d));
        sections.push_back(spectral_section(in, r.modal, d));
    }
    sections.push_back(regularity_section(QStringLiteral("Regularidad (E.030 Tablas 8 y 9)"), r.regularity,
                                          r.irregularities, r.seismic.force_units));
    sections.push_back(checks_section(r));
    for (std::size_t i = 0; i < sections.size(); ++i)
        sections[i].heading = QString::number(i + 1) + ". " + sections[i].heading;
    return sections;
}

namespace {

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

QStringList verdict_lines(const SeismicCheck& check)
{
    QString first = "Verificación E.030: " + verdict(check.passes());
    if (!check.verdict.failed.empty()) {
        QStringList failed;
        for (analysis::VerdictItem item : check.verdict.failed)
            failed << text_of(analysis::verdict_label(item));
        first += " (falla: " + failed.join("; ") + ")";
    }
    QStringList lines{first + "."};
    lines << "Método de diseño: " + design_method_text(check) + ".";
    lines << "Categoría " + text_of(check.category.text) + ". Tabla 6: " + text_of(check.system.rule) + ": " +
                 verdict(check.system.allowed) + ". Tabla 10: " + text_of(check.table_10.rule) + ": " +
                 verdict(check.table_10.allowed) + ".";
    lines << parameters_verdict_line(check);
    for (const DirectionCheck& r : check.directions)
        lines << direction_lines(r, modal_design(check));
    lines << "Método estático (28.1): " + QString(check.static_method.applicable ? "aplicable" : "no aplicable") +
                 ". " + text_of(check.static_method.reason);
    lines << regularity_verdict_line(check.regularity, check.irregularities);
    return lines;
}

QStringList result_notes(const SeismicCheck& check)
{
    if (check.directions.empty())
        return {};
    const analysis::StaticMethodResult& st = check.directions.front().static_method;
    const analysis::ForceUnits& units = check.seismic.force_units;
    QString unit_note = QString("Fuerzas en %1, momentos en %2").arg(units.force_label(), units.moment_label());
    if (units.unit() == analysis::ForceUnit::tf)
        unit_note += " (1 tf = " + trimmed(u::tonf / u::kN, 5) + " kN)";
    return {QString("Los desplazamientos de las tablas de resultados son inelásticos: los elásticos por %1 = %2.")
                .arg(inelastic_formula(st), trimmed(st.inelastic_factor)),
            unit_note + "."};
}

}  // namespace report
