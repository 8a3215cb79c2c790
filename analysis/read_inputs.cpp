#include "analysis/read_inputs.h"

#include <algorithm>
#include <string>

#include "analysis/errors.h"
#include "analysis/text_excerpt.h"
#include "analysis/text_conversion.h"

namespace analysis {
namespace {

/// The values a field accepts. The bounds are far beyond any building this
/// tool is meant for; they keep every product of the analysis (stiffness,
/// masses, forces) finite, so that a mistyped exponent is told as such
/// instead of surfacing as a failed solve or a wrong cause.
struct Range {
    bool positive;  ///< 0 refused too; otherwise 0 is allowed
    double low;
    double high;
};

Range range_of(Field field)
{
    switch (field) {
    case Field::Dx:
    case Field::Dy:
    case Field::Dz: return {true, 0, 1000};
    case Field::Fc: return {true, 0, 10000};
    case Field::B:
    case Field::H: return {false, 0, 100};
    case Field::A: return {true, 0, 100};
    case Field::Rho: return {false, 0, 100000};
    case Field::WLive:
    case Field::WLosa:
    case Field::WAcab:
    case Field::WTabi: return {false, 0, 1e6};
    case Field::Z:
    case Field::U:
    case Field::S: return {false, 0, 100};
    // A site period of 0 leaves no spectrum at all (C = 0 past it).
    case Field::Tp:
    case Field::Tl: return {true, 0, 1000};
    case Field::R: return {true, 0.01, 1000};
    case Field::Nx:
    case Field::Ny:
    case Field::Nz: break;
    }
    return {false, 0, 0};
}

std::string number_text(double v)
{
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

// Sign and range checks quote the text as typed, like the conversion errors do.
double checked(Field field, const std::string& text, double value)
{
    const Range r = range_of(field);
    if (r.positive && !(value > 0))
        throw InputError(field, "el valor debe ser mayor que cero (se leyó \"" + excerpt(text) + "\")");
    if (value < 0)
        throw InputError(field, "el valor no puede ser negativo (se leyó \"" + excerpt(text) + "\")");
    if (value < r.low || value > r.high)
        throw InputError(field, "el valor está fuera del rango admitido, de " + number_text(r.low) + " a " +
                                    number_text(r.high) + " (se leyó \"" + excerpt(text) + "\")");
    return value;
}

double bounded(const FieldSource& source, Field field)
{
    const std::string text = source.text(field);
    return checked(field, text, to_double(text, field));
}

int bay_count(const FieldSource& source, Field field)
{
    const int n = to_whole(source.text(field), field);
    if (n < 0)
        throw InputError(field, "el número de tramos no puede ser negativo");
    return n;
}

// A bay length of 0 with bays makes members of zero length; a negative one
// would also give a negative floor mass, so it is refused even without bays.
double bay_length(Field field, const std::string& text, double length, int bays)
{
    if (length < 0 || (length == 0 && bays >= 1))
        throw InputError(field, "la distancia debe ser mayor que cero");
    return length == 0 ? 0.0 : checked(field, text, length);
}

// Distance before count, as the grid reads; the distance is checked once its count is known.
double read_bays(const FieldSource& source, Field length_field, Field count_field, int& count)
{
    const std::string text = source.text(length_field);
    const double length = to_double(text, length_field);
    count = bay_count(source, count_field);
    return bay_length(length_field, text, length, count);
}

// The grid's size, told by the count that weighs most in it.
void check_node_count(const ModelInputs& in)
{
    const double nodes = (in.nx + 1.0) * (in.ny + 1.0) * (in.nz + 1.0);
    if (nodes <= max_grid_nodes)
        return;
    Field largest = Field::Nx;
    if (in.ny > in.nx)
        largest = Field::Ny;
    if (in.nz > std::max(in.nx, in.ny))
        largest = Field::Nz;
    throw InputError(largest, "la grilla es demasiado grande: (nx+1)·(ny+1)·(nz+1) = " +
                                  std::to_string(static_cast<long long>(nodes)) + " nudos; el máximo es " +
                                  std::to_string(max_grid_nodes));
}

void read_grid(const FieldSource& source, ModelInputs& in)
{
    in.dx = read_bays(source, Field::Dx, Field::Nx, in.nx);
    in.dy = read_bays(source, Field::Dy, Field::Ny, in.ny);
    const std::string dz_text = source.text(Field::Dz);
    in.dz = to_double(dz_text, Field::Dz);
    if (!(in.dz > 0))
        throw InputError(Field::Dz, "la altura de piso debe ser mayor que cero");
    checked(Field::Dz, dz_text, in.dz);
    in.nz = bay_count(source, Field::Nz);
    if (in.nz == 0)
        throw InputError(Field::Nz, "el edificio debe tener al menos un piso");
    check_node_count(in);
}

}  // namespace

ModelInputs read_model_inputs(const FieldSource& source)
{
    ModelInputs in;
    read_grid(source, in);

    in.fc = bounded(source, Field::Fc);
    derive_concrete(in);

    in.b = bounded(source, Field::B);
    in.h = bounded(source, Field::H);
    if (in.b == 0 && in.h == 0)
        throw InputError(Field::H, "una viga de base y altura nulas no tiene sección");
    derive_beam(in);

    in.a = bounded(source, Field::A);
    derive_column(in);

    in.rho = bounded(source, Field::Rho);
    in.wLive = bounded(source, Field::WLive);
    in.wLosa = bounded(source, Field::WLosa);
    in.wAcab = bounded(source, Field::WAcab);
    in.wTabi = bounded(source, Field::WTabi);
    derive_floor_load(in);
    return in;
}

SeismicInputs read_seismic_inputs(const FieldSource& source)
{
    SeismicInputs in;
    in.Z = bounded(source, Field::Z);
    in.U = bounded(source, Field::U);
    in.S = bounded(source, Field::S);
    in.Tp = bounded(source, Field::Tp);
    in.Tl = bounded(source, Field::Tl);
    in.R = bounded(source, Field::R);
    in.direction = source.direction();
    if (in.direction == Direction::None)
        throw DirectionError();
    return in;
}

}  // namespace analysis
