#include "irregularity_lists.h"

#include <QStringList>

namespace app {

using Kind = analysis::IrregularityKind;

const std::vector<IrregularityEntry>& height_entries()
{
    static const std::vector<IrregularityEntry> entries = {
        {"Regular en altura", std::nullopt, ModelCheck::None, false},
        {"Piso blando", Kind::SoftStorey, ModelCheck::SoftStorey, false},
        {"Irregularidad extrema de rigidez", Kind::ExtremeStiffness, ModelCheck::ExtremeStiffness, true},
        {"Piso débil (resistencia)", Kind::WeakStorey, ModelCheck::None, false},
        {"Irregularidad extrema de resistencia", Kind::ExtremeStrength, ModelCheck::None, true},
        {"Irregularidad de masa o peso", Kind::Mass, ModelCheck::Mass, false},
        {"Irregularidad geométrica vertical", Kind::VerticalGeometry, ModelCheck::None, false},
        {"Discontinuidad en los sistemas resistentes", Kind::Discontinuity, ModelCheck::None, false},
        {"Discontinuidad extrema de los sistemas resistentes", Kind::ExtremeDiscontinuity, ModelCheck::None, true},
    };
    return entries;
}

const std::vector<IrregularityEntry>& plan_entries()
{
    static const std::vector<IrregularityEntry> entries = {
        {"Regular en planta", std::nullopt, ModelCheck::None, false},
        {"Irregularidad torsional", Kind::Torsional, ModelCheck::Torsion, false},
        {"Irregularidad torsional extrema", Kind::ExtremeTorsional, ModelCheck::ExtremeTorsion, true},
        {"Esquinas entrantes", Kind::ReentrantCorners, ModelCheck::None, false},
        {"Discontinuidad del diafragma", Kind::DiaphragmDiscontinuity, ModelCheck::None, false},
        {"Sistemas no paralelos", Kind::NonParallelSystems, ModelCheck::None, false},
    };
    return entries;
}

QString entry_text(const IrregularityEntry& e, const QString& symbol)
{
    return QString("%1 (%2 = %3)").arg(QString::fromUtf8(e.name), symbol, QString::number(e.factor(), 'f', 2));
}

QString model_verdict(const IrregularityEntry& e, const analysis::SeismicCheck& check)
{
    if (e.check == ModelCheck::None)
        return {};
    if (e.check == ModelCheck::Mass)
        return check.regularity.mass != analysis::Irregularity::None ? QStringLiteral("el modelo: la tiene")
                                                                     : QStringLiteral("el modelo: no la tiene");
    QStringList where;
    for (int d = 0; d < 2; ++d) {
        const analysis::DirectionRegularity& r = check.irregularities[static_cast<std::size_t>(d)];
        const analysis::Irregularity found =
            e.check == ModelCheck::SoftStorey || e.check == ModelCheck::ExtremeStiffness ? r.soft_storey.verdict
                                                                                         : r.torsion_worst.verdict;
        const bool extreme = e.check == ModelCheck::ExtremeStiffness || e.check == ModelCheck::ExtremeTorsion;
        if (extreme ? found == analysis::Irregularity::Extreme : found != analysis::Irregularity::None)
            where << (d == 0 ? "X" : "Y");
    }
    return where.isEmpty() ? QStringLiteral("el modelo: no la tiene")
                           : "el modelo: la tiene en " + where.join(where.size() == 2 ? " e " : "");
}

}  // namespace app
