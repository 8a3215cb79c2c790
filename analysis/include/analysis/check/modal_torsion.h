#pragma once
// The accidental eccentricity of the modal response-spectrum analysis
// (E.030 29.5) along one direction: the floor forces of the combined storey
// shears, F_i = V_i - V_(i+1), give the moments M_i = F_i e (e the static
// method's eccentricity) of a static step of their own; at the two edge lines
// across the load the storey drifts of the modes, combined by CQC, take the
// torsion step's edge drift in absolute value on top. Units: N, m, rad;
// drifts in per mille of the storey height, inelastic.

#include <array>
#include <vector>

#include "analysis/check/modal_stage.h"
#include "analysis/inputs/model_inputs.h"
#include "analysis/check/spectral_analysis.h"
#include "analysis/check/static_method.h"

namespace fe {
class Engine;
}

namespace analysis {

/// One value per storey at each edge line: [0] the line at 0, [1] the far one.
using EdgePair = std::array<double, 2>;

struct ModalTorsion {
    double eccentricity = 0;                        ///< m
    std::vector<double> floor_forces;               ///< F_i, N, level 1 first
    std::vector<double> moments;                    ///< M_i = F_i e, N m
    std::vector<MasterDisplacement> masters;        ///< of the moments-only static step
    NodeState state;                                ///< every node after that step
    EdgePair edge_lines{};                          ///< y (for X) or x (for Y) of the two lines, m
    std::vector<EdgePair> edge_drifts_cqc;          ///< the modes' storey drifts combined, m
    std::vector<EdgePair> torsion_edge_drifts;      ///< the torsion step's storey drifts, signed, m
    std::vector<EdgePair> edge_drifts_permille;     ///< (CQC + |torsion|) / h times 0.75 R, times 1000
    std::vector<double> governing_drifts_permille;  ///< the larger edge of each storey
    /// The largest inelastic displacement of the two edge lines over the levels: the modes'
    /// displacements combined, the torsion step's in absolute value on top, times 0.75 R, m.
    double largest_edge_displacement = 0;
};

/// F_i = V_i - V_(i+1) of storey shears V (level 1 first), V above the roof 0.
std::vector<double> floor_forces(const std::vector<double>& storey_shears);

/// The displacements along d of one edge line `edge` (m) across the load, per level:
/// u = ux - rz (y - y_m) for X, u = uy + rz (x - x_m) for Y, from each master's
/// UX, UY, RZ and plan position (Diap columns 1 and 2).
std::vector<double> edge_displacements(const std::vector<MasterDisplacement>& masters, const Table& Diap, Direction d,
                                       double edge);

/// The inelastic edge drifts and displacement times `ratio` (an irregular structure's 0.85 R
/// over the 0.75 R they were worked out with), the governing ones with them.
void rescale_edge_drifts(ModalTorsion& t, double ratio);

/// Runs the moments-only static step on the model the engine holds (which
/// must carry no load pattern yet) and works out the edge drifts, along the
/// direction of `s`, from the combined response `spectral`.
ModalTorsion run_modal_torsion(fe::Engine& engine, const ModelInputs& in, const ModalResult& modal,
                               const SeismicInputs& s, const SpectralResult& spectral);

}  // namespace analysis
