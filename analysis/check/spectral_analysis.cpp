/*
 * Computes the modal spectral response in one direction and scales its shears up to a minimum
 * share of the static base shear. Each mode's displacements, shears and drifts are worked out
 * separately with their signs, then merged level by level through a matrix of modal correlations.
 * spectral_response must run first, because scale_to_minimum reads the base shear and storey
 * shears it leaves in the result. Levels are ordered from the bottom up, with three master degrees
 * of freedom each.
 */
#include "analysis/check/spectral_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "analysis/rules/e030.h"
#include "analysis/common/errors.h"

namespace analysis {

// Depends only on the ratio of the frequencies and the damping. Equal frequencies give l = 1 and
// 16 b2 / (16 b2) = 1, which needs a nonzero beta; the value falls as the frequencies move apart.
double cqc_rho(double omega_i, double omega_j, double beta)
{
    // Written as negated comparisons so that NaN is refused too.
    if (!(omega_i > 0) || !(omega_j > 0))
        throw std::invalid_argument("cqc_rho: the frequencies must be positive");
    const double l = omega_j / omega_i;
    const double b2 = beta * beta;
    return 8 * b2 * (1 + l) * std::pow(l, 1.5) / ((1 - l * l) * (1 - l * l) + 4 * b2 * l * (1 + l) * (1 + l));
}

// Fills the matrix row by row, the layout combine relies on when it reads rho[i * n + j].
CqcCorrelations cqc_correlations(const std::vector<double>& omega, double beta)
{
    CqcCorrelations c;
    c.modes = omega.size();
    c.rho.reserve(c.modes * c.modes);
    for (double omega_i : omega)
        for (double omega_j : omega)
            c.rho.push_back(cqc_rho(omega_i, omega_j, beta));
    return c;
}

// Takes the square root of the double sum r_i rho_ij r_j. Responses 3 and 4 give 5 when
// uncorrelated and 7 when fully correlated. The result has no sign, so signed quantities must be
// derived per mode before combining.
double CqcCorrelations::combine(const std::vector<double>& r) const
{
    const std::size_t n = modes;
    if (r.size() != n)
        throw std::invalid_argument("CqcCorrelations::combine: one response per mode is needed");
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            sum += r[i] * rho[i * n + j] * r[j];
    // The correlation matrix is positive definite; only rounding can take the sum below 0.
    return std::sqrt(std::max(sum, 0.0));
}

namespace {

constexpr double pi = 3.141592653589793;

/// Combines the modes' values of each level: per_mode[n][j] -> combined[j].
std::vector<double> combine_levels(const std::vector<std::vector<double>>& per_mode,
                                   const CqcCorrelations& correlations)
{
    // With no modes there is no row to measure, and the result is empty.
    const std::size_t levels = per_mode.empty() ? 0 : per_mode.front().size();
    std::vector<double> out(levels);
    std::vector<double> r(per_mode.size());
    for (std::size_t j = 0; j < levels; ++j) {
        for (std::size_t n = 0; n < per_mode.size(); ++n)
            r[n] = per_mode[n][j];
        out[j] = correlations.combine(r);
    }
    return out;
}

// Guards the unchecked indexing in spectral_response: every shape must match a square mass block
// with three rows per level, and each level needs a positive height to divide by.
void check_sizes(const std::vector<double>& eigenvalues, const MasterModeShapes& shapes, const Table& MF,
                 const ModalParticipation& p, const std::vector<double>& storey_heights)
{
    if (shapes.size() != eigenvalues.size() || p.mode_count() != static_cast<int>(eigenvalues.size()))
        throw std::invalid_argument("spectral_analysis: " + std::to_string(eigenvalues.size()) + " eigenvalues, " +
                                    std::to_string(shapes.size()) + " shapes and " + std::to_string(p.mode_count()) +
                                    " modes of participation");
    for (const std::vector<double>& phi : shapes)
        if (phi.size() != MF.rows() || MF.cols() != MF.rows() || MF.rows() % 3 != 0)
            throw std::invalid_argument("spectral_analysis: a mode shape does not fit the masters' mass block");
    if (storey_heights.size() != MF.rows() / 3)
        throw std::invalid_argument("spectral_analysis: one storey height per level is needed");
    for (double h : storey_heights)
        if (!(h > 0))
            throw std::invalid_argument("spectral_analysis: the storey heights must be positive");
}

}  // namespace

SpectralResult spectral_response(const std::vector<double>& eigenvalues, const MasterModeShapes& shapes,
                                 const Table& MF, const ModalParticipation& p, const SeismicInputs& s,
                                 const std::vector<double>& storey_heights)
{
    // Offset of the analysed axis within each level's three degrees of freedom; it also selects
    // the row of participation factors.
    const auto d = static_cast<std::size_t>(axis_of(s.direction));
    check_sizes(eigenvalues, shapes, MF, p, storey_heights);
    const std::size_t modes = eigenvalues.size();
    const std::size_t levels = MF.rows() / 3;

    SpectralResult out;
    std::vector<double> T(modes);
    for (std::size_t n = 0; n < modes; ++n) {
        // Checked before the square root and the divisions by the eigenvalue, which need it
        // positive. The message counts modes from 1.
        if (!(eigenvalues[n] > 0))
            throw std::invalid_argument("spectral_analysis: eigenvalue " + std::to_string(n + 1) + " is not positive");
        out.omega.push_back(std::sqrt(eigenvalues[n]));
        // As the periods of the static method, so that C(T_n) is the same number.
        T[n] = 2 * pi / std::sqrt(eigenvalues[n]);
    }
    for (double t : T) {
        out.C.push_back(amplification_factor(t, s.Tp, s.Tl));
        out.Sa.push_back(design_acceleration(t, s));
    }
    out.Gamma = p.L[d];

    std::vector<std::vector<double>> u(modes), V(modes), drift(modes);
    for (std::size_t n = 0; n < modes; ++n) {
        const std::vector<double>& phi = shapes[n];
        const double Gs = out.Gamma[n] * out.Sa[n];
        u[n].resize(levels);
        V[n].resize(levels);
        drift[n].resize(levels);
        for (std::size_t j = 0; j < levels; ++j) {
            // The eigenvalue is omega squared, so dividing by it turns the modal acceleration into
            // a displacement.
            u[n][j] = Gs * phi[3 * j + d] / eigenvalues[n];
            double Mphi = 0;
            // Multiplies the whole mass row, so coupling terms with other degrees of freedom
            // contribute to the floor force.
            for (std::size_t c = 0; c < MF.cols(); ++c)
                Mphi += MF(3 * j + d, c) * phi[c];
            V[n][j] = Gs * Mphi;  // the floor force, summed from the top below
        }
        // Going downwards, each level adds the total already gathered above it: floor forces 1, 2,
        // 3 become shears 6, 5, 3.
        for (std::size_t j = levels; j-- > 1;)
            V[n][j - 1] += V[n][j];
        // Drifts are taken here, while the modal displacements still have signs; differences of
        // the combined displacements would not give the combined drift. The lowest level is
        // measured from a base at zero.
        for (std::size_t j = 0; j < levels; ++j)
            drift[n][j] = (u[n][j] - (j == 0 ? 0.0 : u[n][j - 1])) / storey_heights[j];
    }

    out.correlations = cqc_correlations(out.omega);
    out.storey_shears = combine_levels(V, out.correlations);
    out.displacements = combine_levels(u, out.correlations);
    out.drifts_permille = combine_levels(drift, out.correlations);
    // Turns elastic drift ratios into inelastic ones in thousandths.
    for (double& x : out.drifts_permille)
        x *= inelastic_factor(s.R) * 1000;
    out.base_shear = out.storey_shears.empty() ? 0.0 : out.storey_shears.front();
    return out;
}

// Raises the shears when the base shear is under the required share of the static one, and never
// lowers them. With a ratio of 0.9, V_static = 100 and a base shear of 80, the factor is 90 / 80 =
// 1.125.
void scale_to_minimum(SpectralResult& out, double V_static, bool irregular)
{
    out.V_static = V_static;
    out.irregular = irregular;
    out.minimum_ratio = minimum_shear_ratio(irregular);
    // Without a base shear no factor can reach a nonzero static shear, hence the error. If both
    // are zero, scale_factor keeps the value it had.
    if (out.base_shear > 0)
        out.scale_factor = std::max(1.0, out.minimum_ratio * V_static / out.base_shear);
    else if (V_static != 0)
        throw AnalysisError(
            "No se pudo escalar el análisis modal espectral: ningún modo calculado da cortante en la base en la "
            "dirección de análisis.");
    // Cleared first so that a repeated call on the same result replaces the list; storey_shears
    // stays unscaled.
    out.design_storey_shears.clear();
    for (double v : out.storey_shears)
        out.design_storey_shears.push_back(out.scale_factor * v);
}

}  // namespace analysis
