#pragma once
// What a mode moves most, as its drawings and the modes table name it: the
// floors along X, along Y, their turn about Z, or (only in a model whose
// members carry vertical mass) the members up and down.

#include "analysis/check/modal_stage.h"

#include <QString>

namespace report {

/// "X", "Y" or "Torsión": the axis holding the largest share of the mode's
/// kinetic energy at the floor masters (phi_a' MF phi, summed over the levels),
/// however little of the total mass that mode sets moving; "Vertical" when the
/// masters hold less than half of it (phi' M phi = 1, the rest being the
/// members' vertical mass), which a model without vertical mass never gives.
/// `mode` is 0-based; throws std::invalid_argument for a mode not computed.
QString mode_kind(const analysis::ModalResult& modal, int mode);

}  // namespace report
