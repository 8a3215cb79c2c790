#pragma once
// The form's fields and everything the program knows of each, in one table:
// how the form captions it, the key a model file gives it, the values it
// accepts and the widget that holds it. The reader, the model file, the
// app's form access and the tests all take it from here.

#include <array>
#include <cstddef>
#include <string>

namespace analysis {

/// Every value the form supplies to the analysis, in the order the form is
/// read: the grid cells (distance before count, X, Y, Z), the concrete and
/// sections, the floor loads, then the seismic parameters.
enum class Field { Dx, Nx, Dy, Ny, Dz, Nz, Fc, B, H, A, Rho, WLive, WLosa, WAcab, WTabi, Z, U, S, Tp, Tl, R };

/// The values a number field accepts. The upper bounds are far beyond any
/// building this tool is meant for; they keep every product of the analysis
/// (stiffness, masses, forces) finite, so that a mistyped exponent is told as
/// such instead of surfacing as a failed solve or a wrong cause.
struct FieldRange {
    bool positive;  ///< 0 refused too (the bound `low` still applies); otherwise 0 is allowed
    double low;
    double high;
    /// Why 0 cannot be used, said after the refusal; null for the plain refusal.
    const char* zero_means;
    /// Why a value below `low` cannot be used, said after the refusal; null for the plain refusal.
    const char* below_means = nullptr;
};

/// One field of the form.
struct FieldInfo {
    Field field;
    const char* caption;  ///< as captioned on the form: grid cells "<row> · <column>", the others by their label
    const char* key;      ///< the key of the field in a model file
    const char* widget;   ///< Qt object name of the widget that holds it
    int row;              ///< grid cells: the cell of `widget` (rows X, Y, Z; columns "#Tramos", "Distancia")
    int column;           ///< -1 for a field of its own line edit
    /// Numbers only; a count (bays, storeys) is whole and has rules of its own.
    bool is_count;
    /// One value for all bays (storeys) or a list of one per bay (storey), separated by spaces.
    bool takes_list;
    FieldRange range;
};

inline constexpr const char* no_reason = nullptr;
/// The shortest bay, storey or section side, m: below a centimetre a
/// member's length is lost beside its coordinates (a bay of 1e-300 m is a
/// member of zero length) and a column's stiffness beside round-off (the
/// frame is "singular"), and no frame of this tool has one.
inline constexpr double min_length = 0.01;
/// The smallest Z, U and S: below it the spectrum's products
/// underflow and no mode gives a base shear, and no site or use has one.
inline constexpr double min_factor = 0.001;
/// The shortest site period Tp, s: far below every soil's (rock's is 0.3 s),
/// and above the periods for which C = 2.5·Tp/T underflows, so that the
/// spectrum always gives a base shear. Tl must exceed Tp, which bounds it too.
inline constexpr double min_period = 0.01;
inline constexpr const char* period_too_short =
    "ningún suelo tiene un Tp tan corto (el de la roca dura, perfil S0, es 0.3 s según la Tabla 4)";
/// Z, U and S multiply the whole seismic action.
inline constexpr const char* no_seismic_action = "sin él no hay acción sísmica que verificar";
inline constexpr const char* beam_without_width = "una viga sin base no tiene sección";
inline constexpr const char* beam_without_depth = "una viga sin altura no tiene sección";

/// The fields in form order, row i holding Field(i).
inline constexpr std::array<FieldInfo, 21> field_table = {{
    {Field::Dx, "X · Distancia", "dx", "table_grilla", 0, 1, false, true, {true, min_length, 1000, no_reason}},
    {Field::Nx, "X · #Tramos", "nx", "table_grilla", 0, 0, true, false, {}},
    {Field::Dy, "Y · Distancia", "dy", "table_grilla", 1, 1, false, true, {true, min_length, 1000, no_reason}},
    {Field::Ny, "Y · #Tramos", "ny", "table_grilla", 1, 0, true, false, {}},
    {Field::Dz, "Z · Distancia", "dz", "table_grilla", 2, 1, false, true, {true, min_length, 1000, no_reason}},
    {Field::Nz, "Z · #Tramos", "nz", "table_grilla", 2, 0, true, false, {}},
    {Field::Fc, "F'c", "fc", "line_fc", -1, -1, false, false, {true, 0, 10000, no_reason}},
    {Field::B, "Base (viga)", "b", "line_Base", -1, -1, false, false, {true, min_length, 100, beam_without_width}},
    {Field::H, "Altura (viga)", "h", "Line_Altura", -1, -1, false, false, {true, min_length, 100, beam_without_depth}},
    {Field::A, "Lado (columna)", "a", "L", -1, -1, false, true, {true, min_length, 100, no_reason}},
    {Field::Rho, "Densidad", "rho", "line_Densidad", -1, -1, false, false, {false, 0, 100000, no_reason}},
    {Field::WLive, "VIVA", "wLive", "Line_Viva", -1, -1, false, false, {false, 0, 1e6, no_reason}},
    {Field::WLosa, "LOSA", "wLosa", "line_Losa", -1, -1, false, false, {false, 0, 1e6, no_reason}},
    {Field::WAcab, "ACABADOS", "wAcab", "line_Acabados", -1, -1, false, false, {false, 0, 1e6, no_reason}},
    {Field::WTabi, "TABIQUERIA", "wTabi", "line_Tabiqueria", -1, -1, false, false, {false, 0, 1e6, no_reason}},
    {Field::Z, "Z", "Z", "line_Z", -1, -1, false, false, {true, min_factor, 100, no_seismic_action}},
    {Field::U, "U", "U", "line_U", -1, -1, false, false, {true, min_factor, 100, no_seismic_action}},
    {Field::S, "S", "S", "line_S", -1, -1, false, false, {true, min_factor, 100, no_seismic_action}},
    // A site period of 0 leaves no spectrum at all (C = 0 past it); Tl has no
    // bound of its own below, as it is refused unless above Tp.
    {Field::Tp, "Tp", "Tp", "line_Tp", -1, -1, false, false,
     {true, min_period, 1000, no_reason, period_too_short}},
    {Field::Tl, "Tl", "Tl", "line_Tl", -1, -1, false, false, {true, 0, 1000, no_reason}},
    {Field::R, "R", "R", "line_R", -1, -1, false, false, {true, 0.01, 1000, no_reason}},
}};

constexpr bool in_field_order()
{
    for (std::size_t i = 0; i < field_table.size(); ++i)
        if (field_table[i].field != Field(i))
            return false;
    return true;
}
static_assert(in_field_order(), "field_table holds Field(i) in row i");

/// The row of `field` in field_table.
constexpr const FieldInfo& info_of(Field field) { return field_table[static_cast<std::size_t>(field)]; }

/// The field as captioned on the form ("X · Distancia", "Z · #Tramos", "F'c", "LOSA").
std::string caption(Field field);

/// Whether the field is a cell of the grid table rather than a line edit of its own.
constexpr bool is_grid_cell(Field field) { return info_of(field).row >= 0; }

}  // namespace analysis
