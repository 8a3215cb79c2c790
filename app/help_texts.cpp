#include "help_texts.h"

#include "field_units.h"

#include "analysis/rules/e030_tables.h"
#include "analysis/common/field.h"
#include "analysis/files/read_inputs.h"
#include "report/number_format.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace app {
namespace {

using analysis::Field;

QString tr(const char* text) { return QCoreApplication::translate("MainWindow", text); }

QString cell(const QString& text, bool bold = false)
{
    return QString("<td style='padding:1px 12px 1px 0'>%1%2%3</td>")
        .arg(bold ? "<b>" : "", text.toHtmlEscaped(), bold ? "</b>" : "");
}

/// What the reader accepts, as the engineer reads it: "> 0 y ≤ 1000", "entero ≥ 1".
QString accepted(const analysis::FieldInfo& info)
{
    if (info.is_count)
        return info.field == Field::Nz ? tr("entero ≥ 1") : tr("entero ≥ 0");
    const analysis::FieldRange& r = info.range;
    QString low = r.positive && r.low == 0 ? "> 0" : "≥ " + report::trimmed(r.low);
    QString text = low + tr(" y ≤ ") + report::trimmed(r.high);
    if (info.takes_list)
        text += info.field == Field::Dz || info.field == Field::A ? tr("; uno o uno por piso")
                                                                  : tr("; uno o uno por tramo");
    return text;
}

/// "0.10 a 0.45 (Tabla 1)": the least and the largest value of one of the standard's tables.
QString table_range(const std::vector<double>& values, int decimals, int table)
{
    const auto [least, largest] = std::minmax_element(values.begin(), values.end());
    return tr("%1 a %2 (Tabla %3)")
        .arg(QString::number(*least, 'f', decimals), QString::number(*largest, 'f', decimals))
        .arg(table);
}

std::vector<double> zone_factors()
{
    std::vector<double> Z;
    for (int zone : analysis::seismic_zones)
        Z.push_back(analysis::zone_factor(zone));
    return Z;
}

std::vector<double> use_factors()
{
    std::vector<double> U;
    for (analysis::UseCategory c : analysis::use_categories)
        U.push_back(analysis::use_factor(c));
    return U;
}

std::vector<double> soil_factors()
{
    std::vector<double> S;
    for (int zone : analysis::seismic_zones)
        for (analysis::SoilProfile p : analysis::soil_profiles)
            S.push_back(analysis::soil_factor(zone, p));
    return S;
}

std::vector<double> spectrum_periods(double analysis::SpectrumPeriods::*period)
{
    std::vector<double> T;
    for (analysis::SoilProfile p : analysis::soil_profiles)
        T.push_back(analysis::spectrum_periods(p).*period);
    return T;
}

/// What a building of this kind usually has, to tell a slip from a choice.
QString usual(Field field)
{
    switch (field) {
    case Field::Dx:
    case Field::Dy: return tr("3 a 8");
    case Field::Dz: return tr("2.5 a 4.5");
    case Field::Nx:
    case Field::Ny: return tr("1 a 6");
    case Field::Nz: return tr("1 a 10");
    case Field::Fc: return tr("175 a 420");
    case Field::B: return tr("0.25 a 0.40");
    case Field::H: return tr("0.40 a 0.80");
    case Field::A: return tr("0.30 a 0.80");
    case Field::Rho: return tr("2400");
    case Field::WLive: return tr("200 a 500 (E.020)");
    case Field::WLosa: return tr("280 a 420");
    case Field::WAcab: return tr("100");
    case Field::WTabi: return tr("100 a 150");
    case Field::Z: return table_range(zone_factors(), 2, 1);
    case Field::U: return table_range(use_factors(), 1, 5);
    case Field::S: return table_range(soil_factors(), 2, 3);
    case Field::Tp: return table_range(spectrum_periods(&analysis::SpectrumPeriods::Tp), 1, 4);
    case Field::Tl: return table_range(spectrum_periods(&analysis::SpectrumPeriods::Tl), 1, 4);
    case Field::R: return tr("%1 o menos (Tabla 7)").arg(analysis::R0_concrete_frame);
    }
    return {};
}

}  // namespace

QString fields_help()
{
    QString html = "<table><tr>" + cell(tr("Campo"), true) + cell(tr("Unidad"), true) +
                   cell(tr("Valores admitidos"), true) + cell(tr("Usuales"), true) + "</tr>";
    for (const analysis::FieldInfo& info : analysis::field_table) {
        const QString unit = field_unit(info.field);
        html += "<tr>" + cell(QString::fromUtf8(info.caption)) + cell(unit.isEmpty() ? "—" : unit) +
                cell(accepted(info)) + cell(usual(info.field)) + "</tr>";
    }
    html += "</table><p>" +
            tr("La grilla admite a lo más %1 nudos. El punto es el separador decimal. Antes de calcular se "
               "pregunta por los valores propios de otras unidades: una carga bajo 10 kg/m², f'c bajo "
               "100 kg/cm², una densidad bajo 100 kg/m³ o un vano sobre 30 m.")
                .arg(analysis::max_grid_nodes)
                .toHtmlEscaped() +
            "</p>";
    return html;
}

QString lists_help()
{
    const QString text =
        tr("Distancia de X, de Y y de Z y el lado de la columna toman un valor para todos los tramos (pisos) o "
           "uno por tramo (piso), separados por espacios: X desde x = 0, Y desde y = 0, Z y el lado desde el "
           "piso 1. Ejemplo: X · #Tramos = 3 y X · Distancia = «6 4.5 6»; Z · #Tramos = 4 y Z · Distancia = "
           "«4.5 3 3 3»; Lado = «0.6 0.6 0.5 0.5». Una lista lleva tantos valores como tramos (pisos).");
    return "<p>" + text.toHtmlEscaped() + "</p>";
}

QString features_help()
{
    const std::pair<const char*, const char*> features[] = {
        {"Grilla, materiales, secciones y cargas", "pestaña Modelo; GRAFICAR dibuja el modelo y sus modos"},
        {"Los cuatro primeros modos", "pestaña Modos, tras GRAFICAR"},
        {"Dirección y parámetros sísmicos", "pestaña A.Estático; ANALIZAR dibuja la deformada"},
        {"Tabla de derivas por piso", "VER RESULTADOS, en la pestaña A.Estático"},
        {"Zona, suelo, categoría e irregularidades (Tablas 1 a 9)", "Ctrl+T, o botón derecho sobre PARÁMETROS DE ZONA"},
        {"Verificación E.030 completa (ambas direcciones)", "Ctrl+E, o botón derecho sobre la tabla de resultados"},
        {"Fuerzas de diseño de cada elemento (CM, CV, CS, combinaciones E.060)",
         "Ctrl+F, o botón derecho sobre la tabla de resultados"},
        {"Informe PDF", "Ctrl+P, o botón derecho sobre la tabla de resultados"},
        {"Datos del proyecto (ingeniero, CIP)", "Ctrl+D"},
        {"Abrir y guardar el modelo", "Ctrl+O, Ctrl+S, Ctrl+Shift+S"},
        {"Imagen de un dibujo, números de nudos, vista inicial", "botón derecho sobre el dibujo"},
        {"Tabla de resultados a CSV o al portapapeles", "botón derecho sobre la tabla, o Ctrl+C"},
        {"Fuerzas y momentos en kN o en tf (se guarda con el modelo)",
         "Unidades de fuerza, con el botón derecho sobre un dibujo, la tabla de resultados o la ventana Fuerzas en "
         "elementos"},
    };
    QString html = "<table>";
    for (const auto& [what, where] : features)
        html += "<tr>" + cell(tr(what), true) + cell(tr(where)) + "</tr>";
    return html + "</table>";
}

}  // namespace app
