#pragma once
// The part of the report and of the verification window on the modal
// response-spectrum analysis of one direction (E.030 29): the spectral
// acceleration per mode, the minimum base shear and its scale, the results
// per level and the drifts at the plan's edges with the accidental torsion.

#include "analysis/check/modal_stage.h"
#include "analysis/inputs/model_inputs.h"
#include "analysis/check/seismic_check.h"
#include "report/report_content.h"

namespace report {

/// The section for the spectral analysis of direction check `r` of frame `in`, with the
/// periods of `modal`; a storey whose design drift fails is marked. It shows the spectrum.
ReportSection spectral_section(const analysis::ModelInputs& in, const analysis::ModalResult& modal,
                               const analysis::DirectionCheck& r);

}  // namespace report
