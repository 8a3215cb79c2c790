#include "read_inputs.h"

#include <string>

#include "errors.h"
#include "text_conversion.h"

namespace analysis {
namespace {

int whole(const FieldSource& source, Field field) { return to_whole(source.text(field), field); }

// Sign checks quote the text as typed, like the conversion errors do.
double non_negative(const FieldSource& source, Field field)
{
    const std::string text = source.text(field);
    const double value = to_double(text, field);
    if (value < 0)
        throw InputError(field, "el valor no puede ser negativo (se leyó \"" + text + "\")");
    return value;
}

double positive(const FieldSource& source, Field field)
{
    const std::string text = source.text(field);
    const double value = to_double(text, field);
    if (!(value > 0))
        throw InputError(field, "el valor debe ser mayor que cero (se leyó \"" + text + "\")");
    return value;
}

int bay_count(const FieldSource& source, Field field)
{
    const int n = whole(source, field);
    if (n < 0)
        throw InputError(field, "el número de tramos no puede ser negativo");
    return n;
}

// A bay length of 0 with bays makes members of zero length; a negative one
// would also give a negative floor mass, so it is refused even without bays.
void check_bay_length(int length, int bays, Field field)
{
    if (length < 0 || (length == 0 && bays >= 1))
        throw InputError(field, "la distancia debe ser mayor que cero");
}

void read_grid(const FieldSource& source, ModelInputs& in)
{
    in.dx = whole(source, Field::Dx);
    in.nx = bay_count(source, Field::Nx);
    check_bay_length(in.dx, in.nx, Field::Dx);
    in.dy = whole(source, Field::Dy);
    in.ny = bay_count(source, Field::Ny);
    check_bay_length(in.dy, in.ny, Field::Dy);
    in.dz = whole(source, Field::Dz);
    if (in.dz <= 0)
        throw InputError(Field::Dz, "la altura de piso debe ser mayor que cero");
    in.nz = bay_count(source, Field::Nz);
    if (in.nz == 0)
        throw InputError(Field::Nz, "el edificio debe tener al menos un piso");
    const double nodes = (in.nx + 1.0) * (in.ny + 1.0) * (in.nz + 1.0);
    if (nodes > max_grid_nodes)
        throw InputError(Field::Nz, "la grilla admite a lo sumo 1000 nudos y (nx+1)·(ny+1)·(nz+1) da " +
                                        std::to_string(static_cast<long long>(nodes)));
}

}  // namespace

ModelInputs read_model_inputs(const FieldSource& source)
{
    ModelInputs in;
    read_grid(source, in);

    in.fc = positive(source, Field::Fc);
    derive_concrete(in);

    in.b = non_negative(source, Field::B);
    in.h = non_negative(source, Field::H);
    if (in.b == 0 && in.h == 0)
        throw InputError(Field::H, "una viga de base y altura nulas no tiene sección");
    derive_beam(in);

    in.a = positive(source, Field::A);
    derive_column(in);

    in.rho = non_negative(source, Field::Rho);
    in.wLive = non_negative(source, Field::WLive);
    in.wLosa = non_negative(source, Field::WLosa);
    in.wAcab = non_negative(source, Field::WAcab);
    in.wTabi = non_negative(source, Field::WTabi);
    derive_floor_load(in);
    return in;
}

SeismicInputs read_seismic_inputs(const FieldSource& source)
{
    SeismicInputs in;
    in.Z = non_negative(source, Field::Z);
    in.U = non_negative(source, Field::U);
    in.S = non_negative(source, Field::S);
    in.Tp = non_negative(source, Field::Tp);
    in.Tl = non_negative(source, Field::Tl);
    in.R = positive(source, Field::R);
    in.direction = source.direction();
    return in;
}

}  // namespace analysis
