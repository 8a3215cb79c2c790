#pragma once
// The content of the calculation report as plain texts and tables, built
// from the inputs and the results of one analysis. The PDF report paints it
// and the verification window shows it, so both say the same. Every table
// names the unit of each column in its header.

#include "analysis/inputs/model_inputs.h"
#include "analysis/check/seismic_check.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace report {

/// How a row stands out: a mode that brings the mass to 90 %, a storey that fails a check.
enum class RowMark { None, Highlight, Failure };

struct ReportTable {
    QString title;
    QStringList columns;            ///< names with their units
    std::vector<QStringList> rows;  ///< each as long as columns
    std::vector<RowMark> marks;     ///< one per row
    QString note;                   ///< below the table; may be empty

    void add_row(QStringList cells, RowMark mark = RowMark::None)
    {
        rows.push_back(std::move(cells));
        marks.push_back(mark);
    }
};

/// Where a section shows the design spectrum.
enum class SectionChart { None, Spectrum };

struct ReportSection {
    QString heading;
    QString short_title;     ///< a word or two, for a tab
    QStringList paragraphs;  ///< before the tables
    std::vector<ReportTable> tables;
    SectionChart chart = SectionChart::None;  ///< after the tables
};

/// The texts of the verdicts: "Cumple" or "No cumple".
QString verdict(bool ok);

/// The sections in reading order: model data, modes and participation, the
/// static method step by step, the drift table, the spectral analysis, the
/// E.030 checks.
std::vector<ReportSection> report_sections(const analysis::ModelInputs& in, const analysis::SeismicCheck& r);

/// One line per check with its verdict, for the top of the report and the window.
QStringList verdict_lines(const analysis::SeismicCheck& r);

/// The notes that go with every result shown: the table's displacements
/// are inelastic (0.75 R) and the spectral results carry no accidental torsion.
QStringList result_notes(const analysis::SeismicCheck& r);

/// "X" or "Y".
QString direction_name(analysis::Direction d);

}  // namespace report
