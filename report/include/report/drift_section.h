#pragma once
// The part of the report and of the verification window on the displacements
// and drifts of one direction by the static method: the drift table with
// each storey's verdict against the limit of E.030 Table 11.

#include "analysis/inputs/model_inputs.h"
#include "analysis/check/seismic_check.h"
#include "report/report_content.h"

namespace report {

/// The section for direction check `dc` of frame `in`: the inelastic displacements and the
/// drifts per level, a failing storey marked.
ReportSection drift_section(const analysis::ModelInputs& in, const analysis::DirectionCheck& dc);

}  // namespace report
