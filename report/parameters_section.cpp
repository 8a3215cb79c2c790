#include "report/parameters_section.h"

#include "analysis/e030_tables.h"

#include <QRegularExpression>
#include <QStringList>

namespace report {
namespace {

QString text_of(const std::string& s) { return QString::fromStdString(s); }

/// The parameter as an engineer names it in the table.
QString parameter_name(const std::string& parameter)
{
    if (parameter == "Z")
        return "Z, factor de zona";
    if (parameter == "U")
        return "U, factor de uso";
    if (parameter == "S")
        return "S, factor de suelo";
    if (parameter == "Tp")
        return "Tp (s)";
    if (parameter == "Tl")
        return "Tl (s)";
    if (parameter == "R")
        return "R, coeficiente de reducción";
    return "Sistema estructural";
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
                          "valores que darían las tablas.";
    ReportTable table;
    table.title = "Parámetros frente a las Tablas 1 a 9";
    table.columns = QStringList{"Parámetro", "Valor", "Lectura en las tablas"};
    for (const analysis::ParameterRow& row : analysis::check_parameters(s, regularity))
        table.add_row({parameter_name(row.parameter), text_of(row.value), text_of(row.reading)},
                      row.on_table ? RowMark::None : RowMark::Failure);
    section.tables.push_back(table);
    return section;
}

ReportSection parameters_section(const analysis::SeismicCheck& check)
{
    return parameters_section(check.seismic, check.regularity);
}

QString parameters_verdict_line(const ReportSection& section)
{
    QStringList off;
    const ReportTable& table = section.tables.front();
    for (std::size_t i = 0; i < table.rows.size(); ++i)
        if (table.marks[i] == RowMark::Failure) {
            // "Z, factor de zona" -> "Z", "Tp (s)" -> "Tp"; the system by its name.
            const QString symbol = table.rows[i].front().section(QRegularExpression("[ ,]"), 0, 0);
            off << (symbol == "Sistema" ? QString("el sistema estructural") : symbol);
        }
    if (off.isEmpty())
        return "Parámetros E.030: según las tablas";
    const QString last = off.takeLast();
    const QString names = off.isEmpty() ? last : off.join(", ") + " y " + last;
    return "Parámetros E.030: " + names + (off.isEmpty() ? " no corresponde" : " no corresponden") + " a las tablas";
}

}  // namespace report
