#pragma once
// The design forces of one frame line as an elevation drawing, and the names
// the window, the report and the exported tables give the members: the axes
// as the model drawing letters them (A, B, C... the lines of constant x,
// 1, 2, 3... those of constant y), values in the force units chosen.

#include "analysis/forces/design_forces.h"
#include "analysis/common/force_units.h"
#include "analysis/model/frame_line.h"
#include "analysis/forces/member_diagram.h"
#include "analysis/inputs/model_inputs.h"

#include "plot/elevation_view.h"

#include <QString>

namespace report {

/// "1", "2"... for a line along X (y = y_j); "A", "B"... for one along Y (x = x_k).
QString line_name(const analysis::FrameLine& line);

/// "Eje 1 (X)" ...
QString line_title(const analysis::FrameLine& line);

/// "Columna", "Viga X", "Viga Y".
QString member_kind_text(analysis::MemberKind kind);

/// Where a member stands: a column "B-2", a beam along X "2 (B–C)", along Y "B (2–3)".
QString member_place(const analysis::FrameMember& m);

/// "Momento flector", "Fuerza cortante", "Fuerza axial"; and its unit in `units` ("kN·m", "tf"...).
QString quantity_name(analysis::ForceQuantity q);
QString quantity_unit(analysis::ForceQuantity q, analysis::ForceUnits units);

/// The figure to write for `value` of `q`, N or N·m, in `units`.
double in_units(double value, analysis::ForceQuantity q, analysis::ForceUnits units);

/// "CM (carga muerta)", "U2_X = 1.25 (CM + CV) + CS_X", "Envolvente de U1 … U5".
QString case_text(const analysis::ForceCase& c);

/// The sign convention with the unit, once, for a drawing or a table.
QString sign_convention(analysis::ForceQuantity q, analysis::ForceUnits units);

/// The elevation of `line` with the diagrams of `q` for `values`, in `units`; its members
/// are those of line_members(d.members, line), in that order. Values written:
/// at both ends, and a beam's moment at its largest span station (an
/// envelope: the ends' least, the span's largest).
plot::ElevationView force_elevation(const analysis::ModelInputs& in, const analysis::DesignForces& d,
                                    const analysis::FrameLine& line, analysis::ForceQuantity q,
                                    const analysis::CaseValues& values, const QString& title,
                                    analysis::ForceUnits units);

/// The line along `along` whose beams carry the largest envelope moment.
analysis::FrameLine most_loaded_line(const analysis::ModelInputs& in, const analysis::DesignForces& d,
                                     analysis::Direction along);

}  // namespace report
