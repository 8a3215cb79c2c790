#pragma once
// The "Verificaciones E.030" part of the report and of the verification
// window: the summary of every check with its verdict, the checks storey by
// storey, the separation from the neighbours; and the summary's lines of each
// direction for the top of the report.
#include "analysis/check/seismic_check.h"
#include "report/report_content.h"

#include <QString>
#include <QStringList>

namespace report {

/// The section for `check`: the summary table, the design method, Tables 6 and 10, the
/// static method's applicability, and per direction its separation and storey checks.
ReportSection checks_section(const analysis::SeismicCheck& check);

/// The design method of `check` in a sentence, naming the other method's drifts as information.
QString design_method_text(const analysis::SeismicCheck& check);

/// The summary's lines of each direction (X then Y): its verdict, base shears, both drifts
/// (failing storeys named) and its torsion.
QStringList direction_verdict_lines(const analysis::SeismicCheck& check);

}  // namespace report
