/*
 * Grades the building's regularity from soft storey, mass and torsion, and derives the R it
 * requires, its drift factor and its minimum spectral shear share. irregularity_factor holds the
 * value for each kind of irregularity, and the height, mass and plan functions translate a grade
 * into one of those kinds. assess_regularity joins the two directions by their worse grade and
 * fills in the result. The scope list at the end builds its Spanish criteria from the named
 * threshold constants, so the numbers in the text follow them.
 */
#include "analysis/rules/regularity.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "analysis/rules/e030.h"

namespace analysis {

double reduction_factor(double Ia, double Ip) { return R0_concrete_frame * Ia * Ip; }

// Covers kinds that assess_regularity does not use, such as weak storeys and reentrant corners.
// With no default case, compilers can warn about a kind left without a factor, and a value outside
// the enumeration throws.
double irregularity_factor(IrregularityKind kind)
{
    switch (kind) {
    case IrregularityKind::SoftStorey: return 0.75;
    case IrregularityKind::ExtremeStiffness: return 0.50;
    case IrregularityKind::WeakStorey: return 0.75;
    case IrregularityKind::ExtremeStrength: return 0.50;
    case IrregularityKind::Mass: return 0.90;
    case IrregularityKind::VerticalGeometry: return 0.90;
    case IrregularityKind::Discontinuity: return 0.80;
    case IrregularityKind::ExtremeDiscontinuity: return 0.60;
    case IrregularityKind::Torsional: return 0.75;
    case IrregularityKind::ExtremeTorsional: return 0.60;
    case IrregularityKind::ReentrantCorners: return 0.90;
    case IrregularityKind::DiaphragmDiscontinuity: return 0.85;
    case IrregularityKind::NonParallelSystems: return 0.90;
    }
    throw std::invalid_argument("irregularity_factor: unknown irregularity");
}

double height_irregularity_factor(Irregularity soft_storey)
{
    switch (soft_storey) {
    case Irregularity::Extreme: return irregularity_factor(IrregularityKind::ExtremeStiffness);
    case Irregularity::Irregular: return irregularity_factor(IrregularityKind::SoftStorey);
    case Irregularity::None: break;
    }
    return 1.0;
}

// Mass has one factor and no extreme one, so Irregular and Extreme both give 0.90.
double mass_irregularity_factor(Irregularity mass)
{
    return mass == Irregularity::None ? 1.0 : irregularity_factor(IrregularityKind::Mass);
}

// One irregular grade among the three is enough for the irregular ratio. Torsion is not an
// argument, so the factor can be had before torsion has been graded and does not depend on that
// result.
double torsion_counting_factor(Irregularity soft_storey_x, Irregularity soft_storey_y, Irregularity mass)
{
    const bool height_irregular = worse(worse(soft_storey_x, soft_storey_y), mass) != Irregularity::None;
    return height_irregular ? irregular_inelastic_ratio : regular_inelastic_ratio;
}

double plan_irregularity_factor(Irregularity torsion)
{
    switch (torsion) {
    case Irregularity::Extreme: return irregularity_factor(IrregularityKind::ExtremeTorsional);
    case Irregularity::Irregular: return irregularity_factor(IrregularityKind::Torsional);
    case Irregularity::None: break;
    }
    return 1.0;
}

Regularity assess_regularity(const DirectionIrregularities& x, const DirectionIrregularities& y, double R_typed,
                             Irregularity mass)
{
    Regularity r;
    r.mass = mass;
    // The smallest height factor governs and they are not multiplied: a soft storey at 0.75 with
    // irregular mass at 0.90 gives 0.75, not 0.675.
    r.Ia = std::min(height_irregularity_factor(worse(x.soft_storey, y.soft_storey)), mass_irregularity_factor(mass));
    // Narrower than !regular: a building with torsion alone has Ia = 1 and is not irregular in
    // height, yet it is irregular as a whole. Its torsion_counting_factor is then the regular
    // ratio while its drift_factor is the irregular one.
    r.height_irregular = r.Ia < 1;
    r.torsion_counting_factor = torsion_counting_factor(x.soft_storey, y.soft_storey, mass);
    r.Ip = plan_irregularity_factor(worse(x.torsion, y.torsion));
    r.R_required = reduction_factor(r.Ia, r.Ip);
    r.R_typed = R_typed;
    // 8 x 0.75 x 0.60 is 3.5999999999999996 in doubles: a typed 3.6 is the
    // same value and must pass.
    r.R_ok = R_typed <= r.R_required * (1 + 1e-9);
    // Exact comparison is enough: a factor of 1 is the literal 1.0, and std::min returns it
    // unchanged.
    r.regular = r.Ia == 1 && r.Ip == 1;
    r.drift_factor = r.regular ? regular_inelastic_ratio : irregular_inelastic_ratio;
    // minimum_shear_ratio asks whether the building is irregular, hence the negation.
    r.min_spectral_shear_fraction = minimum_shear_ratio(!r.regular);
    return r;
}

namespace {

/// A ratio as the texts print it, the point as separator: "1.3".
std::string ratio(double x)
{
    // A stream drops trailing zeros where std::to_string would print "1.300000", and the classic
    // locale keeps the point whatever the global locale is.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << x;
    return out.str();
}

// Rounds because a product can fall just short of the whole number: 0.57 * 100 is
// 56.99999999999999 in doubles, and cutting it off would print 56.
std::string percent(double fraction) { return std::to_string(std::lround(fraction * 100)) + " %"; }

}  // namespace

const std::vector<IrregularityScope>& irregularity_scope()
{
    // Two entries share each of these texts. They stand before the list because its first
    // construction copies from them.
    static const std::string strength = "No se verifica: el modelo no calcula la resistencia de los entrepisos.";
    static const std::string columns =
        "No se presenta: todas las columnas van de la base a la azotea sin desalineamiento.";
    // Built once, on the first call, and never changed, so the returned reference stays valid for
    // the rest of the program. The texts in it are composed at that moment from the thresholds.
    static const std::vector<IrregularityScope> scope = {
        {8, "Irregularidad de rigidez – piso blando", true,
         "Rigidez lateral de cada entrepiso (cortante / deriva del centro de masas) frente al " +
             percent(soft_storey_ratio_above) + " del entrepiso superior y al " + percent(soft_storey_ratio_mean_of_3) +
             " del promedio de los tres superiores."},
        {8, "Irregularidad extrema de rigidez", true,
         "Frente al " + percent(soft_storey_extreme_ratio_above) + " del entrepiso superior y al " +
             percent(soft_storey_extreme_ratio_mean_of_3) + " del promedio de los tres superiores."},
        {8, "Irregularidad de resistencia – piso débil", false, strength},
        {8, "Irregularidad extrema de resistencia", false, strength},
        {8, "Irregularidad de masa o peso", true,
         "Peso sísmico de cada piso (artículo 26) frente a " + ratio(mass_irregularity_ratio) +
             " veces el de un piso adyacente, salvo la azotea."},
        {8, "Irregularidad geométrica vertical", false, "No se presenta: la planta es la misma en todos los niveles."},
        {8, "Discontinuidad en los sistemas resistentes", false, columns},
        {8, "Discontinuidad extrema de los sistemas resistentes", false, columns},
        {9, "Irregularidad torsional", true,
         "Deriva de los dos bordes de la planta frente a su promedio (razón > " + ratio(torsion_irregular_ratio) +
             "), donde la mayor supera la mitad del límite, con ambos signos de la excentricidad."},
        {9, "Irregularidad torsional extrema", true,
         "La misma razón por encima de " + ratio(torsion_extreme_ratio) + "."},
        {9, "Esquinas entrantes", false, "No se presenta: la planta es rectangular."},
        {9, "Discontinuidad del diafragma", false,
         "No se presenta: cada piso es un diafragma rígido completo, sin aberturas."},
        {9, "Sistemas no paralelos", false, "No se presenta: los ejes de la grilla son ortogonales."},
    };
    return scope;
}

}  // namespace analysis
