#pragma once
// The part of the report and of the verification window on the static
// method of one direction (E.030 28): its steps in words, its coefficients,
// and the forces and shears level by level.

#include "analysis/check/modal_stage.h"
#include "analysis/inputs/model_inputs.h"
#include "analysis/check/static_method.h"
#include "report/report_content.h"

namespace report {

/// The section for the static method `r` of one direction of frame `in`, with the storey
/// weights and heights of `modal`.
ReportSection static_section(const analysis::ModelInputs& in, const analysis::ModalResult& modal,
                             const analysis::StaticMethodResult& r);

}  // namespace report
