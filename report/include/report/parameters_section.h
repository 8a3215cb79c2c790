#pragma once
// The "Parámetros" part of the report and of the verification window: each
// seismic parameter as used, read against the E.030 tables. A value off them
// is flagged with the values they give, never refused; only what E.030
// forbids (the system Table 6 excludes, an R above R0 Ia Ip) fails.

#include "analysis/inputs/model_inputs.h"
#include "analysis/rules/regularity.h"
#include "analysis/check/seismic_check.h"
#include "report/report_content.h"

#include <QString>

namespace report {

/// The section for parameters `s` of a frame of `regularity`: a paragraph on how the values
/// are read, and one table row per value (Z, U, S, Tp, Tl, R, the structural system); a row
/// off the tables is highlighted, one E.030 forbids marked as a failure.
ReportSection parameters_section(const analysis::SeismicInputs& s, const analysis::Regularity& regularity);

/// The section for a seismic check: its parameters and the regularity it found.
ReportSection parameters_section(const analysis::SeismicCheck& check);

/// Whether E.030 allows every parameter of the check (values off the tables are allowed).
bool parameters_pass(const analysis::SeismicCheck& check);

/// The summary's line: "Parámetros E.030: Cumple (según las tablas)", or with the values off them.
QString parameters_verdict_line(const analysis::SeismicCheck& check);

}  // namespace report
