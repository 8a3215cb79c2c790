#pragma once
// The modal response-spectrum analysis of E.030 article 29 in one direction,
// over every computed mode, combined by CQC, with the minimum base shear of
// 29.4. All results are at the floor masters and without accidental torsion.
// Units: N, m, s; drifts in per mille of the storey height.

#include <cstddef>
#include <vector>

#include "analysis/check/modal_participation.h"
#include "analysis/inputs/model_inputs.h"
#include "analysis/common/table.h"

namespace analysis {

/// CQC correlation coefficient of two modes, beta the damping ratio (0.05):
/// 8 beta^2 (1 + l) l^1.5 / ((1 - l^2)^2 + 4 beta^2 l (1 + l)^2), l = omega_j / omega_i.
/// 1 for equal frequencies, the same for (i, j) and (j, i). Needs positive omegas.
double cqc_rho(double omega_i, double omega_j, double beta = 0.05);

/// cqc_rho of every ordered pair of modes of one analysis, worked out once for
/// all the responses it combines.
struct CqcCorrelations {
    std::size_t modes = 0;
    std::vector<double> rho;  ///< rho_ij at i * modes + j

    /// sqrt(sum_i sum_j r_i rho_ij r_j) of one peak response r per mode. Throws
    /// std::invalid_argument unless r has one per mode.
    double combine(const std::vector<double>& r) const;
};
/// Throws std::invalid_argument on a frequency that is not positive.
CqcCorrelations cqc_correlations(const std::vector<double>& omega, double beta = 0.05);

struct SpectralResult {
    std::vector<double> C;                ///< the amplification factor C(T_n) of each mode
    std::vector<double> Sa;               ///< m/s^2 per mode: design_acceleration(T_n), no C/R minimum
    std::vector<double> Gamma;            ///< L_d,n (mass-normalised modes)
    std::vector<double> omega;            ///< rad/s
    CqcCorrelations correlations;         ///< of omega, 5 % damping
    double base_shear = 0;                ///< combined, N, before scaling
    std::vector<double> storey_shears;    ///< combined, N, before scaling, level 1 first
    std::vector<double> displacements;    ///< combined master displacement along d, m, elastic
    std::vector<double> drifts_permille;  ///< combined per-mode drifts (u_n,j - u_n,j-1)/h_j, times f R (0.75 R
                                          ///< regular, 0.85 R irregular), times 1000
    double V_static = 0;                  ///< the static design base shear (with the C/R minimum), N
    bool irregular = false;               ///< whether the minimum is that of an irregular structure
    double minimum_ratio = 0;             ///< minimum_shear_ratio(irregular)
    double scale_factor = 1;              ///< max(1, minimum_ratio V_static / base_shear): for forces and shears only
    std::vector<double> design_storey_shears;  ///< storey_shears times scale_factor, N
};

/// The combined response, before the static base shear is known (V_static,
/// the minimum and the scale factor are scale_to_minimum's). Per mode n
/// (eigenvalue lambda_n = omega_n^2, 1/s^2): master displacements
/// u_n = Gamma_n phi_n Sa_n / lambda_n and floor forces Gamma_n Sa_n (MF phi_n),
/// both at the masters' d component, the storey shears of those forces and the
/// drifts of those displacements; each combined over the modes by CQC (5 %).
/// Needs as many eigenvalues as shapes and as modes in p, a direction in s,
/// one storey height > 0 per level (storey 1 first). Throws std::invalid_argument otherwise.
SpectralResult spectral_response(const std::vector<double>& eigenvalues, const MasterModeShapes& shapes,
                                 const Table& MF, const ModalParticipation& p, const SeismicInputs& s,
                                 const std::vector<double>& storey_heights);

/// The minimum base shear of 29.4 on a combined response: V_static, the
/// minimum ratio (that of an irregular structure when `irregular`) and the
/// scale factor with the scaled shears. Throws AnalysisError when no computed
/// mode gives a base shear while the static one is not zero (nothing to scale).
void scale_to_minimum(SpectralResult& r, double V_static, bool irregular);

}  // namespace analysis
