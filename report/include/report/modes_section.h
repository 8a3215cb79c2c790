#pragma once
// The "Modos" part of the report and of the verification window: the
// periods, the kind of each mode and the effective mass fractions, with the
// mode where each direction reaches the mass E.030 29.1.2 asks for.

#include "analysis/check/modal_stage.h"
#include "report/report_content.h"

namespace report {

/// The section for the modes of `modal`: a paragraph per direction on the mass reached, and
/// one table row per mode, highlighted from the mode where both directions reach it.
ReportSection modes_section(const analysis::ModalResult& modal);

}  // namespace report
