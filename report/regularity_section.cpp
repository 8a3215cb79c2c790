#include "report/regularity_section.h"

#include "report/number_format.h"

#include "analysis/rules/e030.h"

namespace report {
namespace {

QString irregularity_text(analysis::Irregularity i, const QString& irregular, const QString& extreme)
{
    switch (i) {
    case analysis::Irregularity::Irregular: return irregular;
    case analysis::Irregularity::Extreme: return extreme;
    case analysis::Irregularity::None: break;
    }
    return QStringLiteral("Regular");
}

QString optional_ratio(const std::optional<double>& r) { return r ? fixed(*r, 3) : QStringLiteral("—"); }

ReportTable soft_storey_table(const QString& direction, const analysis::SoftStoreyCheck& s, analysis::ForceUnits units)
{
    ReportTable t;
    t.title = "Rigidez lateral de entrepiso, sismo en " + direction;
    t.columns = QStringList{"Entrepiso", "K (" + QString(units.stiffness_label()) + ")", "K / K superior",
                            "K / promedio de los 3 superiores", "Resultado"};
    for (std::size_t i = 0; i < s.stiffness.size(); ++i) {
        const std::optional<analysis::Irregularity>& v = s.storey[i];
        const QString result =
            v ? irregularity_text(*v, "Piso blando", "Piso blando extremo") : QStringLiteral("No se verifica");
        t.add_row({QString::number(i + 1), fixed(units.stiffness(s.stiffness[i]), 0),
                   optional_ratio(s.ratio_to_storey_above[i]), optional_ratio(s.ratio_to_mean_of_3_above[i]), result},
                  v && *v != analysis::Irregularity::None ? RowMark::Failure : RowMark::None);
    }
    t.note = QString(
                 "K = V / (deriva del centro de masas) del paso estático con +e. Piso blando si K < %1 del "
                 "entrepiso superior o < %2 del promedio de los tres superiores; extremo por debajo de %3 y %4. "
                 "El último entrepiso no tiene con qué compararse.")
                 .arg(fixed(analysis::soft_storey_ratio_above, 2), fixed(analysis::soft_storey_ratio_mean_of_3, 2),
                      fixed(analysis::soft_storey_extreme_ratio_above, 2),
                      fixed(analysis::soft_storey_extreme_ratio_mean_of_3, 2));
    return t;
}

}  // namespace

ReportSection regularity_section(const QString& heading, const analysis::Regularity& regularity,
                                 const std::array<analysis::DirectionRegularity, 2>& directions,
                                 analysis::ForceUnits units)
{
    ReportSection s;
    s.heading = heading;
    s.short_title = QStringLiteral("Regularidad");
    const analysis::Regularity& r = regularity;
    s.paragraphs << QString(
                        "Ia = %1 (irregularidad en altura), Ip = %2 (en planta), el menor de ambas direcciones. "
                        "R0 · Ia · Ip = %3 × %1 × %2 = %4; R usado = %5: %6.")
                        .arg(trimmed(r.Ia, 2), trimmed(r.Ip, 2), trimmed(r.R0, 2), trimmed(r.R_required, 2),
                             trimmed(r.R_typed, 2),
                             r.R_ok ? QStringLiteral("Cumple")
                                    : "No cumple (la norma admite a lo más R = " + trimmed(r.R_required, 2) + ")");
    QString effect = QString(
                         "Estructura %1: desplazamientos y derivas con %2 R; el cortante basal del análisis "
                         "espectral es al menos el %3 % del estático.")
                         .arg(r.regular ? "regular" : "irregular", trimmed(r.drift_factor, 2),
                              percent(r.min_spectral_shear_fraction, 0));
    s.paragraphs << effect;
    s.paragraphs << QString("Irregularidad de masa (Tabla 8): %1. La irregularidad torsional cuenta los entrepisos "
                            "cuya deriva de borde, con %2 R, supera %3 ‰: %2 porque %4 (E.030 31).")
                        .arg(r.mass == analysis::Irregularity::None
                                 ? QStringLiteral("ningún piso pesa más de %1 veces uno adyacente (salvo la azotea)")
                                       .arg(trimmed(analysis::mass_irregularity_ratio, 2))
                                 : QStringLiteral("un piso pesa más de %1 veces uno adyacente, Ia = %2")
                                       .arg(trimmed(analysis::mass_irregularity_ratio, 2),
                                            trimmed(analysis::mass_irregularity_factor(r.mass), 2)),
                             trimmed(r.torsion_counting_factor, 2),
                             trimmed(analysis::torsion_counting_drift_permille, 2),
                             r.height_irregular ? QStringLiteral("una irregularidad en altura ya hace irregular la "
                                                                 "estructura")
                                                : QStringLiteral("no hay irregularidad en altura"));

    ReportTable found;
    found.title = QStringLiteral("Irregularidades verificadas");
    found.columns = QStringList{"Dirección", "Piso blando", "Torsional", "Razón torsional máxima", "Signo de e"};
    for (int d = 0; d < 2; ++d) {
        const analysis::DirectionRegularity& dr = directions[static_cast<std::size_t>(d)];
        const analysis::TorsionOverSigns& t = dr.torsion_worst;
        const bool irregular =
            dr.soft_storey.verdict != analysis::Irregularity::None || t.verdict != analysis::Irregularity::None;
        found.add_row({d == 0 ? "X" : "Y", irregularity_text(dr.soft_storey.verdict, "Irregular", "Extrema"),
                       irregularity_text(t.verdict, "Irregular", "Extrema"),
                       t.worst_ratio ? fixed(*t.worst_ratio, 3) + " (entrepiso " + QString::number(t.worst_storey) + ")"
                                     : QStringLiteral("—"),
                       t.worst_ratio ? (t.worst_sign == 1 ? "+e" : "−e") : QStringLiteral("—")},
                      irregular ? RowMark::Failure : RowMark::None);
    }
    found.note = QString(
                     "Torsional: deriva de los bordes de la planta sobre su promedio, en los entrepisos cuya "
                     "deriva mayor, con %4 R, supera %1 ‰ (irregular > %2, extrema > %3), con ambos signos de la "
                     "excentricidad accidental.")
                     .arg(trimmed(analysis::torsion_counting_drift_permille, 2),
                          trimmed(analysis::torsion_irregular_ratio, 2), trimmed(analysis::torsion_extreme_ratio, 2),
                          trimmed(r.torsion_counting_factor, 2));
    s.tables.push_back(found);
    s.tables.push_back(soft_storey_table("X", directions[0].soft_storey, units));
    s.tables.push_back(soft_storey_table("Y", directions[1].soft_storey, units));

    for (int table : {8, 9}) {
        ReportTable scope;
        scope.title = table == 8 ? QStringLiteral("Irregularidades en altura (E.030 Tabla 8)")
                                 : QStringLiteral("Irregularidades en planta (E.030 Tabla 9)");
        scope.columns = QStringList{"Irregularidad", "Verificada", "Cómo, o por qué no"};
        for (const analysis::IrregularityScope& i : analysis::irregularity_scope())
            if (i.table == table)
                scope.add_row({QString::fromStdString(i.name),
                               i.checked ? QStringLiteral("Sí") : QStringLiteral("No verificable en este modelo"),
                               QString::fromStdString(i.note)});
        s.tables.push_back(scope);
    }
    return s;
}

QString regularity_verdict_line(const analysis::Regularity& regularity,
                                const std::array<analysis::DirectionRegularity, 2>& directions)
{
    QStringList found;
    for (int d = 0; d < 2; ++d) {
        const analysis::DirectionRegularity& dr = directions[static_cast<std::size_t>(d)];
        const QString axis = d == 0 ? "X" : "Y";
        if (dr.soft_storey.verdict != analysis::Irregularity::None)
            found << irregularity_text(dr.soft_storey.verdict, "piso blando", "piso blando extremo") + " en " + axis;
        if (dr.torsion_worst.verdict != analysis::Irregularity::None)
            found << irregularity_text(dr.torsion_worst.verdict, "irregularidad torsional",
                                       "irregularidad torsional extrema") +
                         " en " + axis;
    }
    if (regularity.mass != analysis::Irregularity::None)
        found << QStringLiteral("irregularidad de masa");
    const QString what = found.isEmpty() ? QStringLiteral("regular") : "irregular (" + found.join(", ") + ")";
    return "Regularidad (E.030 Tablas 8 y 9): " + what + "; R = " + trimmed(regularity.R_typed, 2) +
           " frente a R0·Ia·Ip = " + trimmed(regularity.R_required, 2) + ": " + verdict(regularity.R_ok);
}

}  // namespace report
