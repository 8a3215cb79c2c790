/*
 * Assembles the whole report from the section builders, and makes the short verdict lines and the
 * notes for the result tables. It takes a finished SeismicCheck and only puts it into words. The
 * small helpers for verdicts and direction names are shared with the section builders, so a change
 * of wording here shows in their text too.
 */
#include "report/report_content.h"

#include "report/checks_section.h"
#include "report/drift_section.h"
#include "report/model_section.h"
#include "report/modes_section.h"
#include "report/number_format.h"
#include "report/parameters_section.h"
#include "report/regularity_section.h"
#include "report/section_text.h"
#include "report/spectral_section.h"
#include "report/static_section.h"

#include "analysis/common/units.h"
#include "analysis/check/verdict.h"

namespace report {
namespace {

using analysis::Direction;
using analysis::DirectionCheck;
using analysis::SeismicCheck;
namespace u = analysis::units;

QString text_of(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QString verdict(bool ok) { return ok ? QStringLiteral("Cumple") : QStringLiteral("No cumple"); }

// None, or a value outside the enumeration, gives a dash.
QString direction_name(Direction d)
{
    switch (d) {
    case Direction::X: return QStringLiteral("X");
    case Direction::Y: return QStringLiteral("Y");
    case Direction::None: break;
    }
    return QStringLiteral("—");
}

std::vector<ReportSection> report_sections(const analysis::ModelInputs& in, const SeismicCheck& r)
{
    // The standard's parameters have their part first, before the model's data.
    std::vector<ReportSection> sections{parameters_section(r), model_section(in, r), modes_section(r.modal)};
    // Static, drift and spectral sections stay together for each direction. Two directions give 3
    // + 6 + 2 = 11 sections.
    for (const DirectionCheck& d : r.directions) {
        sections.push_back(static_section(in, r.modal, d.static_method));
        sections.push_back(drift_section(in, d));
        sections.push_back(spectral_section(in, r.modal, d));
    }
    sections.push_back(regularity_section(QStringLiteral("Regularidad (E.030 Tablas 8 y 9)"), r.regularity,
                                          r.irregularities, r.seismic.force_units));
    sections.push_back(checks_section(r));
    // Numbered last, when the order is final, so adding or moving a section needs no other change.
    // Builders must therefore return headings without a number; short_title stays unnumbered.
    for (std::size_t i = 0; i < sections.size(); ++i)
        sections[i].heading = QString::number(i + 1) + ". " + sections[i].heading;
    return sections;
}

QStringList verdict_lines(const SeismicCheck& check)
{
    QString first = "Verificación E.030: " + verdict(check.passes());
    // The bracket is added only when something failed, and the full stop comes afterwards, so both
    // forms end alike.
    if (!check.verdict.failed.empty()) {
        QStringList failed;
        for (analysis::VerdictItem item : check.verdict.failed)
            failed << text_of(analysis::verdict_label(item));
        first += " (falla: " + failed.join("; ") + ")";
    }
    QStringList lines{first + "."};
    lines << "Método de diseño: " + design_method_text(check) + ".";
    lines << "Categoría " + text_of(check.category.text) + ". Tabla 6: " + text_of(check.system.rule) + ": " +
                 verdict(check.system.allowed) + ". Tabla 10: " + text_of(check.table_10.rule) + ": " +
                 verdict(check.table_10.allowed) + ".";
    lines << parameters_verdict_line(check);
    lines << direction_verdict_lines(check);
    // Reported as applicable or not, without "Cumple", since this line states no pass or failure.
    lines << "Método estático (28.1): " + QString(check.static_method.applicable ? "aplicable" : "no aplicable") +
                 ". " + text_of(check.static_method.reason);
    lines << regularity_verdict_line(check.regularity, check.irregularities);
    return lines;
}

QStringList result_notes(const SeismicCheck& check)
{
    // front() below needs at least one direction; without any there are no notes.
    if (check.directions.empty())
        return {};
    // The first direction's factor and formula speak for all the tables, so the note assumes the
    // directions share them.
    const analysis::StaticMethodResult& st = check.directions.front().static_method;
    const analysis::ForceUnits& units = check.seismic.force_units;
    QString unit_note = QString("Fuerzas en %1, momentos en %2").arg(units.force_label(), units.moment_label());
    // The conversion to kN is added only when forces are shown in tf, and comes from the unit
    // constants rather than a typed number.
    if (units.unit() == analysis::ForceUnit::tf)
        unit_note += " (1 tf = " + trimmed(u::tonf / u::kN, 5) + " kN)";
    return {QString("Los desplazamientos de las tablas de resultados son inelásticos: los elásticos por %1 = %2.")
                .arg(inelastic_formula(st), trimmed(st.inelastic_factor)),
            unit_note + "."};
}

}  // namespace report
