#pragma once
// The "Datos del modelo" part of the report and of the verification window:
// the grid, the concrete and the sections, the floor loads with the seismic
// weight's combination, values that look typed in other units, and the
// seismic parameters as used.

#include "analysis/inputs/model_inputs.h"
#include "analysis/check/seismic_check.h"
#include "report/report_content.h"

namespace report {

/// The section for frame `in` checked as `check`: one table each for the geometry, the
/// concrete and sections (the columns storey by storey when their side varies), the floor
/// loads, the values that look like other units (when any) and the seismic parameters.
ReportSection model_section(const analysis::ModelInputs& in, const analysis::SeismicCheck& check);

}  // namespace report
