#pragma once
// The "Parámetros" part of the report and of the verification window: each
// seismic parameter as used, read against the E.030 tables (a value off them
// is flagged with the values they give, never refused).

#include "analysis/model_inputs.h"
#include "analysis/regularity.h"
#include "analysis/seismic_check.h"
#include "report/report_content.h"

#include <QString>

namespace report {

/// The section for parameters `s` of a frame of `regularity`: a paragraph on how the values
/// are read, and one table row per value (Z, U, S, Tp, Tl, R, the structural system), a row
/// off the tables marked as a failure.
ReportSection parameters_section(const analysis::SeismicInputs& s, const analysis::Regularity& regularity);

/// The section for a seismic check: its parameters, Ia and Ip from the irregularities it found
/// (each the worse of the directions checked).
ReportSection parameters_section(const analysis::SeismicCheck& check);

/// The summary's line: "Parámetros E.030: según las tablas", or which values are off them.
QString parameters_verdict_line(const ReportSection& section);

}  // namespace report
