#include "analysis/inputs/model_inputs.h"

#include <algorithm>
#include <cmath>

#include "analysis/common/units.h"

namespace analysis {

using namespace units;

void derive_concrete(ModelInputs& in)
{
    // E = 15100 sqrt(f'c) in kgf/cm^2, expressed in N/m^2.
    const double fcs = in.fc * kg / std::pow(cm, 2);
    in.E = 151 * std::pow(fcs, 0.5) * kgf / std::pow(cm, 2);
    in.G = 0.5 * in.E / 1.2;
}

void derive_beam(ModelInputs& in)
{
    const double b = in.b;
    const double h = in.h;
    in.Av = b * h;
    in.Izv = b * std::pow(h, 3) / 12;
    in.Iyv = std::pow(b, 3) * h / 12;
    // Torsion of a rectangle (Roark): the long side aa, the short side bb.
    const double aa = std::max(b, h);
    const double bb = std::min(b, h);
    in.betav = 0.3333333333333333 - ((0.21 * bb) / aa) * (1 - std::pow(bb / aa, 4) / 12);
    in.Jxxv = in.betav * std::pow(bb, 3) * aa;
}

ColumnSection column_section(double a)
{
    ColumnSection c;
    const double a4 = std::pow(a, 4);
    c.A = std::pow(a, 2);
    c.Iz = a4 / 12;
    c.Iy = a4 / 12;
    // The rectangle formula above for a square: 1/3 - 0.21 * 11/12.
    c.beta = 0.14083333333333334;
    c.J = c.beta * a4;
    return c;
}

void derive_column(ModelInputs& in)
{
    const ColumnSection c = column_section(in.a);
    in.Ac = c.A;
    in.Izc = c.Iz;
    in.Iyc = c.Iy;
    in.betac = c.beta;
    in.Jxxc = c.J;
}

}  // namespace analysis
