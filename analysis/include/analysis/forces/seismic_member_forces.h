#pragma once
// The member forces of the modal response-spectrum analysis (E.030 29.3):
// each mode's end forces from its peak displacement q_n phi_n, q_n =
// Gamma_n Sa_n / lambda_n, combined by CQC component by component. Modes
// whose eigenvalues agree within 1e-9 are summed before they are combined
// (rho = 1 among them): inside a group of equal periods only the sum of the
// modes' responses is defined, whatever basis the eigen solver gave. The
// design case adds the absolute forces of the accidental torsion step
// (29.5) and takes the minimum base shear's scale factor (29.4):
// CS = s (CQC + |T|), unsigned. Units N, N m.

#include <vector>

#include "analysis/model/frame_members.h"
#include "analysis/forces/member_response.h"
#include "engine/engine.h"

namespace analysis {

/// Modes first .. end - 1 (0-based): a run of consecutive modes whose
/// eigenvalues agree with the run's first within 1e-9 of it.
struct ModeCluster {
    int first = 0;
    int end = 0;
};
std::vector<ModeCluster> equal_eigenvalue_clusters(const std::vector<double>& eigenvalues);

/// The clusters of an analysis's modes and the CQC coefficients (5 %)
/// between them: rho[g * clusters + h] of the clusters' first modes, 1 on
/// the diagonal. Throws std::invalid_argument on an eigenvalue that is not
/// positive.
struct ClusterCorrelations {
    std::vector<ModeCluster> clusters;
    std::vector<double> rho;
};
ClusterCorrelations cluster_correlations(const std::vector<double>& eigenvalues);

/// The cluster-summed CQC of one member's modal responses q_n * unit[n]
/// (unit: the end forces of each mode shape itself, one per mode, as
/// localForce gives them for a member without loads along it: N, Vy, Vz, T
/// at node j those at node i negated) at the end forces and, for a beam, the
/// stations (each mode's straight between its ends, its shear constant):
/// per component r_g = the sum of its modes' responses, then
/// sqrt(sum_g sum_h r_g rho_gh r_h), a negative sum taken as 0 (rho is
/// symmetric: each pair is added twice at once). Node j's N, Vy, Vz, T and
/// the shear stations are node i's (the same sums up to sign). `scratch`
/// is working space, kept by the caller from member to member.
MemberResponse cqc_member_response(const fe::Vec12* unit, bool beam, const std::vector<double>& q,
                                   const ClusterCorrelations& c, std::vector<double>& scratch);

/// cqc_member_response of every member for each q (one per direction, one
/// value per mode): the modes of the engine's last eigen analysis, one per
/// eigenvalue. One response per q, members in the order given.
std::vector<CaseResponse> modal_member_forces(const fe::Engine& engine, const std::vector<FrameMember>& members,
                                              const std::vector<double>& eigenvalues,
                                              const std::vector<std::vector<double>>& q);

/// s (cqc + |torsion|), component by component, the torsion step's
/// stations interpolated between its ends.
CaseResponse design_seismic_case(const CaseResponse& cqc, const CaseResponse& torsion, double scale_factor);

}  // namespace analysis
