#include "report/parameters_section.h"

#include "analysis/rules/e030_tables.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace report {
namespace {

QString text_of(const std::string& s) { return QString::fromStdString(s); }

/// The parameter as an engineer names it in the table, and in a sentence.
QString parameter_name(const std::string& parameter)
{
    if (parameter == "Z")
        return "Z, factor de zona";
    if (parameter == "U")
        return "U, factor de uso";
    if (parameter == "S")
        return "S, factor de suelo";
    if (parameter == "R")
        return "R, coeficiente de reducción";
    if (parameter == "Sistema")
        return "Sistema estructural";
    return text_of(parameter) + " (s)";
}

QString named_in_sentence(const std::string& parameter)
{
    return parameter == "Sistema" ? QString("el sistema estructural") : text_of(parameter);
}

QString result_of(const analysis::ParameterRow& row)
{
    if (!row.allowed)
        return "No cumple";
    return row.on_table ? "Según la tabla" : "Fuera de tabla";
}

RowMark mark_of(const analysis::ParameterRow& row)
{
    if (!row.allowed)
        return RowMark::Failure;
    return row.on_table ? RowMark::None : RowMark::Highlight;
}

std::vector<analysis::ParameterRow> rows_of(const analysis::SeismicCheck& check)
{
    return analysis::check_parameters(check.seismic, check.regularity);
}

}  // namespace

ReportSection parameters_section(const analysis::SeismicInputs& s, const analysis::Regularity& regularity)
{
    ReportSection section;
    section.heading = "Parámetros sísmicos y tablas de la Norma E.030";
    section.short_title = "Parámetros";
    section.paragraphs << "Cada parámetro usado, frente a las tablas de la Norma E.030 (2018) para un edificio de "
                          "pórticos de concreto armado: la zona es la que da Z (Tabla 1), el perfil de suelo el que "
                          "dan Tp y Tl juntos (Tabla 4). Un valor que no corresponde a las tablas no se rechaza "
                          "(ediciones anteriores de la norma y los estudios de sitio dan otros): se señala con los "
                          "valores que darían las tablas. Solo lo que la norma prohíbe hace fallar la verificación: el "
                          "sistema que excluye la Tabla 6 y un R mayor que R0·Ia·Ip.";
    ReportTable table;
    table.title = "Parámetros frente a las Tablas 1 a 9";
    // The verdict before the reading, which is long and may need the page's (or window's) width.
    table.columns = QStringList{"Parámetro", "Valor", "Resultado", "Lectura en las tablas"};
    for (const analysis::ParameterRow& row : analysis::check_parameters(s, regularity))
        table.add_row({parameter_name(row.parameter), text_of(row.value), result_of(row), text_of(row.reading)},
                      mark_of(row));
    section.tables.push_back(table);
    return section;
}

ReportSection parameters_section(const analysis::SeismicCheck& check)
{
    return parameters_section(check.seismic, check.regularity);
}

bool parameters_pass(const analysis::SeismicCheck& check)
{
    const auto rows = rows_of(check);
    return std::all_of(rows.begin(), rows.end(), [](const analysis::ParameterRow& r) { return r.allowed; });
}

QString parameters_verdict_line(const analysis::SeismicCheck& check)
{
    QStringList off;
    for (const analysis::ParameterRow& row : rows_of(check))
        if (!row.on_table)
            off << named_in_sentence(row.parameter);
    QString why = "según las tablas";
    if (!off.isEmpty()) {
        const bool one = off.size() == 1;
        const QString last = off.takeLast();
        why = (off.isEmpty() ? last : off.join(", ") + " y " + last) +
              (one ? " no corresponde a las tablas" : " no corresponden a las tablas");
    }
    return "Parámetros E.030: " + verdict(parameters_pass(check)) + " (" + why + ").";
}

}  // namespace report
