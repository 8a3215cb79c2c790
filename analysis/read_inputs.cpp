#include "analysis/read_inputs.h"

#include <algorithm>
#include <string>

#include "analysis/errors.h"
#include "analysis/text_conversion.h"

namespace analysis {
namespace {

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
    const FieldRange& r = spec_of(field).range;
    if (r.positive && !(value > 0)) {
        const std::string refusal = "el valor debe ser mayor que cero (se leyó \"" + text + "\")";
        throw InputError(field, r.zero_means ? refusal + ": " + r.zero_means : refusal);
    }
    if (value < 0)
        throw InputError(field, "el valor no puede ser negativo (se leyó \"" + text + "\")");
    if (value < r.low || value > r.high)
        throw InputError(field, "el valor está fuera del rango admitido, de " + number_text(r.low) + " a " +
                                    number_text(r.high) + " (se leyó \"" + text + "\")");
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
    // The use factor sets the live load's share of the seismic weight, so the masses need it.
    in.U = bounded(source, Field::U);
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
    return in;
}

}  // namespace analysis
