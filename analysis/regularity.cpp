#include "analysis/regularity.h"

namespace analysis {

double height_irregularity_factor(Irregularity soft_storey)
{
    switch (soft_storey) {
    case Irregularity::Extreme: return 0.50;
    case Irregularity::Irregular: return 0.75;
    case Irregularity::None: break;
    }
    return 1.0;
}

double plan_irregularity_factor(Irregularity torsion)
{
    switch (torsion) {
    case Irregularity::Extreme: return 0.60;
    case Irregularity::Irregular: return 0.75;
    case Irregularity::None: break;
    }
    return 1.0;
}

Regularity assess_regularity(const DirectionIrregularities& x, const DirectionIrregularities& y, double R_typed)
{
    Regularity r;
    r.Ia = height_irregularity_factor(worse(x.soft_storey, y.soft_storey));
    r.Ip = plan_irregularity_factor(worse(x.torsion, y.torsion));
    r.R_required = r.R0 * r.Ia * r.Ip;
    r.R_typed = R_typed;
    // 8 x 0.75 x 0.60 is 3.5999999999999996 in doubles: a typed 3.6 is the
    // same value and must pass.
    r.R_ok = R_typed <= r.R_required * (1 + 1e-9);
    r.regular = r.Ia == 1 && r.Ip == 1;
    r.drift_factor = r.regular ? 0.75 : 0.85;
    r.min_spectral_shear_fraction = r.regular ? 0.80 : 0.90;
    return r;
}

const std::vector<IrregularityScope>& irregularity_scope()
{
    static const std::vector<IrregularityScope> scope = {
        {8, "Irregularidad de rigidez – piso blando", true,
         "Rigidez lateral de cada entrepiso (cortante / deriva del centro de masas) frente al 70 % del entrepiso "
         "superior y al 80 % del promedio de los tres superiores."},
        {8, "Irregularidad extrema de rigidez", true,
         "Frente al 60 % del entrepiso superior y al 70 % del promedio de "
         "los tres superiores."},
        {8, "Irregularidad de resistencia – piso débil", false,
         "No se verifica: el modelo no calcula la resistencia de los entrepisos."},
        {8, "Irregularidad extrema de resistencia", false,
         "No se verifica: el modelo no calcula la resistencia de los entrepisos."},
        {8, "Irregularidad de masa o peso", false,
         "No se verifica: todos los pisos llevan las mismas cargas por metro cuadrado."},
        {8, "Irregularidad geométrica vertical", false, "No se presenta: la planta es la misma en todos los niveles."},
        {8, "Discontinuidad en los sistemas resistentes", false,
         "No se presenta: todas las columnas van de la base a la azotea sin desalineamiento."},
        {8, "Discontinuidad extrema de los sistemas resistentes", false,
         "No se presenta: todas las columnas van de la base a la azotea sin desalineamiento."},
        {9, "Irregularidad torsional", true,
         "Deriva de los dos bordes de la planta frente a su promedio (razón > 1.3), donde la mayor supera la mitad del "
         "límite, con ambos signos de la excentricidad."},
        {9, "Irregularidad torsional extrema", true, "La misma razón por encima de 1.5."},
        {9, "Esquinas entrantes", false, "No se presenta: la planta es rectangular."},
        {9, "Discontinuidad del diafragma", false,
         "No se presenta: cada piso es un diafragma rígido completo, sin aberturas."},
        {9, "Sistemas no paralelos", false, "No se presenta: los ejes de la grilla son ortogonales."},
    };
    return scope;
}

}  // namespace analysis
