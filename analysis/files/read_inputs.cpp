#include "analysis/files/read_inputs.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/common/errors.h"
#include "analysis/common/text_excerpt.h"
#include "analysis/common/text_conversion.h"
#include "analysis/rules/seismic_weight.h"
#include "analysis/rules/use_category.h"

namespace analysis {
namespace {

// The shortest text that reads back as v, without exponent and whatever the locale.
std::string number_text(double v)
{
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

// Sign and range checks quote the text as typed, like the conversion errors do.
double checked(Field field, const std::string& text, double value)
{
    const FieldRange& r = info_of(field).range;
    if (r.positive && !(value > 0)) {
        const std::string refusal = "el valor debe ser mayor que cero (se leyó \"" + excerpt(text) + "\")";
        throw InputError(field, value == 0 && r.zero_means ? refusal + ": " + r.zero_means : refusal);
    }
    if (value < 0)
        throw InputError(field, "el valor no puede ser negativo (se leyó \"" + excerpt(text) + "\")");
    if (value < r.low || value > r.high) {
        const std::string refusal = "el valor está fuera del rango admitido, de " + number_text(r.low) + " a " +
                                    number_text(r.high) + " (se leyó \"" + excerpt(text) + "\")";
        throw InputError(field, value < r.low && r.below_means ? refusal + ": " + r.below_means : refusal);
    }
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

// In a list, the refusal of one value says which: " del tramo 2" (" del piso 2").
std::string which(std::size_t k, const char* item) { return " del " + std::string(item) + " " + std::to_string(k + 1); }

/// What the count of a list asks for, in the message that refuses a list of
/// another length: "tramo" for bays, "piso" for storeys.
struct ListCount {
    int count;
    const char* item;   ///< "tramo" or "piso"
    const char* order;  ///< "uno por tramo, de izquierda a derecha"...
};

// One value stands for every bay (storey); a list has one per bay (storey).
void check_list_length(Field field, std::size_t values, const ListCount& c)
{
    if (values == 1 || values == static_cast<std::size_t>(c.count))
        return;
    const std::string n = std::to_string(values);
    const std::string count = std::to_string(c.count) + " " + c.item + (c.count == 1 ? "" : "s");
    if (c.count <= 1)
        throw InputError(field, "con " + count + " la celda lleva un solo valor (tiene " + n + ")");
    throw InputError(field, "la lista tiene " + n + " valores y hay " + count + ": escriba " + std::to_string(c.count) +
                                " (" + c.order + ") o uno solo para todos");
}

// The list kept beside the single value: empty for one value for all.
std::vector<double> as_list(const std::vector<double>& values)
{
    return values.size() == 1 ? std::vector<double>{} : values;
}

// Distance before count, as the grid reads; the distances are checked once their count is known.
std::vector<double> read_bays(const FieldSource& source, Field length_field, Field count_field, int& count)
{
    const std::string text = source.text(length_field);
    std::vector<double> lengths = to_numbers(text, length_field);
    count = bay_count(source, count_field);
    check_list_length(length_field, lengths.size(), {count, "tramo", "uno por tramo, de izquierda a derecha"});
    for (std::size_t k = 0; k < lengths.size(); ++k) {
        if (lengths[k] <= 0 && lengths.size() > 1)
            throw InputError(length_field, "la distancia" + which(k, "tramo") + " debe ser mayor que cero (se leyó \"" +
                                               excerpt(text) + "\")");
        lengths[k] = bay_length(length_field, text, lengths[k], count);
    }
    return lengths;
}

ListCount per_storey(int nz) { return {nz, "piso", "uno por piso, el piso 1 primero"}; }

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
    const std::vector<double> bays_x = read_bays(source, Field::Dx, Field::Nx, in.nx);
    in.dx = bays_x.front();
    in.bays_x = as_list(bays_x);
    const std::vector<double> bays_y = read_bays(source, Field::Dy, Field::Ny, in.ny);
    in.dy = bays_y.front();
    in.bays_y = as_list(bays_y);

    const std::string dz_text = source.text(Field::Dz);
    const std::vector<double> storeys = to_numbers(dz_text, Field::Dz);
    for (std::size_t k = 0; k < storeys.size(); ++k) {
        if (!(storeys[k] > 0))
            throw InputError(Field::Dz, storeys.size() == 1
                                            ? std::string("la altura de piso debe ser mayor que cero")
                                            : "la altura" + which(k, "piso") + " debe ser mayor que cero (se leyó \"" +
                                                  excerpt(dz_text) + "\")");
        checked(Field::Dz, dz_text, storeys[k]);
    }
    in.nz = bay_count(source, Field::Nz);
    if (in.nz == 0)
        throw InputError(Field::Nz, "el edificio debe tener al menos un piso");
    check_list_length(Field::Dz, storeys.size(), per_storey(in.nz));
    in.dz = storeys.front();
    in.storeys = as_list(storeys);
    check_node_count(in);
}

// The column side: one for every storey or one per storey.
void read_column(const FieldSource& source, ModelInputs& in)
{
    const std::string text = source.text(Field::A);
    const std::vector<double> sides = to_numbers(text, Field::A);
    for (std::size_t k = 0; k < sides.size(); ++k) {
        if (!(sides[k] > 0) && sides.size() > 1)
            throw InputError(Field::A, "el lado" + which(k, "piso") + " debe ser mayor que cero (se leyó \"" +
                                           excerpt(text) + "\")");
        checked(Field::A, text, sides[k]);
    }
    check_list_length(Field::A, sides.size(), per_storey(in.nz));
    in.a = sides.front();
    in.column_sides = as_list(sides);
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
    derive_beam(in);

    read_column(source, in);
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
    // Tp closes the flat branch and Tl opens the one falling with 1/T^2: Tl <= Tp leaves no spectrum.
    if (!(in.Tl > in.Tp))
        throw InputError(Field::Tl, "el espectro necesita Tp < Tl, y Tp es " + number_text(in.Tp) + " (se leyó \"" +
                                        excerpt(source.text(Field::Tl)) + "\")");
    in.R = bounded(source, Field::R);
    in.direction = source.direction();
    in.category = source.category();
    if (in.category)
        if (const auto conflict = category_conflict(*in.category, in.U))
            throw InputError(Field::U, "vale " + number_text(in.U) + " y " + *conflict);
    in.design_method = source.design_method();
    in.force_units = source.force_units();
    return in;
}

}  // namespace analysis
