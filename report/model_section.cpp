#include "report/model_section.h"

#include "report/number_format.h"
#include "report/section_text.h"
#include "report/unusual_values.h"

#include "analysis/common/field.h"
#include "analysis/model/frame_dimensions.h"
#include "analysis/rules/seismic_weight.h"
#include "analysis/common/units.h"

namespace report {
namespace {

using analysis::SeismicCheck;
namespace u = analysis::units;

constexpr double cm4 = 1e-8;  // m^4

ReportTable key_values(const QString& title)
{
    ReportTable t;
    t.title = title;
    t.columns = QStringList{"Dato", "Valor", "Unidad"};
    return t;
}

/// The column sections storey by storey, for a side typed per storey.
ReportTable column_table(const analysis::ModelInputs& in)
{
    ReportTable t;
    t.title = "Columnas por piso";
    t.columns = QStringList{"Piso", "Lado (m)", "Área (m²)", "Iy = Iz (cm⁴)", "J (cm⁴)", "Masa por metro (kg/m)"};
    for (int j = 1; j <= in.nz; ++j) {
        const double side = analysis::column_side(in, j);
        const analysis::ColumnSection c = analysis::column_section(side);
        t.add_row({QString::number(j), fixed(side, 2), fixed(c.A, 4), fixed(c.Iz / cm4, 1), fixed(c.J / cm4, 1),
                   fixed(in.rho * c.A, 1)});
    }
    return t;
}


}  // namespace

ReportSection model_section(const analysis::ModelInputs& in, const SeismicCheck& r)
{
    ReportSection s;
    s.heading = "Datos del modelo";
    s.short_title = "Datos";
    s.paragraphs << "Pórtico de concreto armado en una grilla rectangular, con un diafragma rígido por piso "
                    "y la base empotrada. Unidades del formulario: kg, m, s.";

    ReportTable grid = key_values("Geometría");
    grid.add_row({"Vanos en X", QString::number(in.nx), "—"});
    grid.add_row(
        {in.bays_x.empty() ? QString("Longitud de vano en X") : QString("Longitudes de vano en X, desde x = 0"),
         lengths(in.bays_x, in.dx), "m"});
    grid.add_row({"Vanos en Y", QString::number(in.ny), "—"});
    grid.add_row(
        {in.bays_y.empty() ? QString("Longitud de vano en Y") : QString("Longitudes de vano en Y, desde y = 0"),
         lengths(in.bays_y, in.dy), "m"});
    grid.add_row({"Pisos", QString::number(in.nz), "—"});
    grid.add_row({in.storeys.empty() ? QString("Altura de piso") : QString("Alturas de piso, el piso 1 primero"),
                  lengths(in.storeys, in.dz), "m"});
    grid.add_row({"Largo de la planta en X, L_{x}", fixed(analysis::plan_length_x(in), 2), "m"});
    grid.add_row({"Largo de la planta en Y, L_{y}", fixed(analysis::plan_length_y(in), 2), "m"});
    grid.add_row({"Altura total", fixed(analysis::building_height(in), 2), "m"});
    s.tables.push_back(grid);

    ReportTable mat = key_values("Concreto y secciones");
    mat.add_row({"f'c", trimmed(in.fc, 2), "kgf/cm²"});
    mat.add_row({"Densidad", trimmed(in.rho, 2), "kg/m³"});
    mat.add_row({"Módulo de elasticidad E = 15100 √f'c (kgf/cm²)", fixed(in.E / u::MPa, 1), "MPa"});
    mat.add_row({"Módulo de corte G = E / (2 (1 + 0.2))", fixed(in.G / u::MPa, 1), "MPa"});
    mat.add_row({"Viga: base × altura", fixed(in.b, 2) + " × " + fixed(in.h, 2), "m"});
    mat.add_row({"Viga: área", fixed(in.Av, 4), "m²"});
    mat.add_row({"Viga: inercia Iz (flexión en el plano de la altura)", fixed(in.Izv / cm4, 1), "cm⁴"});
    mat.add_row({"Viga: inercia Iy", fixed(in.Iyv / cm4, 1), "cm⁴"});
    mat.add_row({"Viga: constante de torsión J", fixed(in.Jxxv / cm4, 1), "cm⁴"});
    mat.add_row({"Viga: masa por metro", fixed(in.beam_mass_per_length(), 1), "kg/m"});
    if (in.column_sides.empty()) {
        mat.add_row({"Columna: lado", fixed(in.a, 2), "m"});
        mat.add_row({"Columna: área", fixed(in.Ac, 4), "m²"});
        mat.add_row({"Columna: inercia Iy = Iz", fixed(in.Izc / cm4, 1), "cm⁴"});
        mat.add_row({"Columna: constante de torsión J", fixed(in.Jxxc / cm4, 1), "cm⁴"});
        mat.add_row({"Columna: masa por metro", fixed(in.column_mass_per_length(), 1), "kg/m"});
    }
    s.tables.push_back(mat);
    if (!in.column_sides.empty())
        s.tables.push_back(column_table(in));

    ReportTable loads = key_values("Cargas de piso");
    loads.add_row({"Losa", trimmed(in.wLosa, 2), "kg/m²"});
    loads.add_row({"Acabados", trimmed(in.wAcab, 2), "kg/m²"});
    loads.add_row({"Tabiquería", trimmed(in.wTabi, 2), "kg/m²"});
    loads.add_row({"Viva", trimmed(in.wLive, 2), "kg/m²"});
    const QString combination = QString::fromStdString(analysis::combination_caption(in.U));
    loads.add_row({"Peso sísmico (E.030 26): " + combination.mid(combination.indexOf("100")), "—", "—"});
    const bool one_load = analysis::floor_load(in, 1) == analysis::floor_load(in, in.nz);
    const QString bay = QString("%1 m × %2 m").arg(fixed(in.dx, 2), fixed(in.dy, 2));
    // Bays of several sizes have no one bay mass: the floor load per m² stands for them.
    const bool one_bay = in.bays_x.empty() && in.bays_y.empty();
    if (!one_load) {
        loads.add_row({"Carga de los pisos para el peso sísmico", fixed(analysis::floor_load(in, 1), 1), "kg/m²"});
        if (one_bay)
            loads.add_row(
                {"Masa de un paño de " + bay + " de los pisos", fixed(analysis::bay_floor_mass(in, 1), 1), "kg"});
    }
    loads.add_row(
        {one_load ? QString("Carga de piso para el peso sísmico") : QString("Carga de la azotea para el peso sísmico"),
         fixed(analysis::floor_load(in, in.nz), 1), "kg/m²"});
    if (one_bay)
        loads.add_row({"Masa de un paño de " + bay + (one_load ? QString() : QString(" de la azotea")),
                       fixed(analysis::bay_floor_mass(in, in.nz), 1), "kg"});
    s.tables.push_back(loads);

    const std::vector<UnusualValue> unusual = unusual_values(in);
    if (!unusual.empty()) {
        ReportTable odd;
        odd.title = "Valores propios de otras unidades";
        odd.columns = QStringList{"Dato", "Valor", "Unidad del formulario", "Parece un valor en"};
        for (const UnusualValue& v : unusual)
            odd.add_row({QString::fromStdString(analysis::caption(v.field)), trimmed(v.value, 4), v.unit, v.usual},
                        RowMark::Failure);
        odd.note = "Se analizaron tal como se escribieron, en las unidades del formulario.";
        s.tables.push_back(odd);
    }

    const analysis::SeismicInputs& z = r.seismic;
    ReportTable seismic = key_values("Parámetros sísmicos (E.030)");
    seismic.add_row({"Z (factor de zona)", trimmed(z.Z), "—"});
    seismic.add_row({"U (factor de uso)", trimmed(z.U), "—"});
    seismic.add_row({"S (factor de suelo)", trimmed(z.S), "—"});
    seismic.add_row({"T_{P} (fin de la plataforma del espectro)", trimmed(z.Tp), "s"});
    seismic.add_row({"T_{L} (inicio del tramo de desplazamiento constante)", trimmed(z.Tl), "s"});
    seismic.add_row({"R (coeficiente de reducción)", trimmed(z.R), "—"});
    seismic.add_row({"Direcciones verificadas", "X e Y", "—"});
    s.tables.push_back(seismic);
    return s;
}

}  // namespace report
