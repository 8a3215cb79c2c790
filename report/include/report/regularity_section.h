#pragma once
// The part of the report and of the verification window on the regularity
// of the structure: which irregularities of E.030 Tables 8 and 9 the
// program checks and which it cannot with this model, what the checks
// found per direction, Ia, Ip, the reduction factor the standard allows
// against the one typed, and what irregularity changes (0.85 R, 90 %).

#include "analysis/rules/regularity.h"
#include "analysis/check/regularity_check.h"
#include "report/report_content.h"

#include <array>

namespace report {

/// `directions`: X then Y. `heading` carries the section's number; stiffnesses in `units`/m.
ReportSection regularity_section(const QString& heading, const analysis::Regularity& regularity,
                                 const std::array<analysis::DirectionRegularity, 2>& directions,
                                 analysis::ForceUnits units = {});

/// One line for the summary: "Regularidad (E.030 Tablas 8 y 9): regular" or what
/// was found, and the verdict of the typed R.
QString regularity_verdict_line(const analysis::Regularity& regularity,
                                const std::array<analysis::DirectionRegularity, 2>& directions);

}  // namespace report
