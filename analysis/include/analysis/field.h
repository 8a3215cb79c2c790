#pragma once
#include <string>

namespace analysis {

/// Every value the form supplies to the analysis, in the order the form is
/// read: the grid cells (distance before count, X, Y, Z), the concrete and
/// sections, the floor loads, then the seismic parameters.
enum class Field { Dx, Nx, Dy, Ny, Dz, Nz, Fc, B, H, A, Rho, WLive, WLosa, WAcab, WTabi, Z, U, S, Tp, Tl, R };

/// The field as captioned on the form: grid cells as "<row> · <column>"
/// ("X · Distancia", "Z · #Tramos"), the others by their label ("F'c", "LOSA").
std::string caption(Field field);

}  // namespace analysis
