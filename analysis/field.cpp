#include "analysis/field.h"

namespace analysis {

std::string caption(Field field)
{
    switch (field) {
    case Field::Dx: return "X · Distancia";
    case Field::Nx: return "X · #Tramos";
    case Field::Dy: return "Y · Distancia";
    case Field::Ny: return "Y · #Tramos";
    case Field::Dz: return "Z · Distancia";
    case Field::Nz: return "Z · #Tramos";
    case Field::Fc: return "F'c";
    case Field::B: return "Base (viga)";
    case Field::H: return "Altura (viga)";
    case Field::A: return "Lado (columna)";
    case Field::Rho: return "Densidad";
    case Field::WLive: return "VIVA";
    case Field::WLosa: return "LOSA";
    case Field::WAcab: return "ACABADOS";
    case Field::WTabi: return "TABIQUERIA";
    case Field::Z: return "Z";
    case Field::U: return "U";
    case Field::S: return "S";
    case Field::Tp: return "Tp";
    case Field::Tl: return "Tl";
    case Field::R: return "R";
    }
    return "?";
}

}  // namespace analysis
