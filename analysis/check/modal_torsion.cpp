/*
 * Adds accidental torsion to the modal response and gives the drifts at the two plan edges
 * parallel to the direction of analysis. Storey shears become floor forces, and these times the
 * eccentricity become moments applied in one static step. Each mode's displacements are carried to
 * both edges and combined there, after which the magnitude of the static torsion is added. The
 * load step leaves the engine loaded, so a caller must unload it before another step.
 */
#include "analysis/check/modal_torsion.h"

#include <algorithm>
#include <cmath>

#include "analysis/rules/e030.h"
#include "analysis/common/engine_messages.h"
#include "analysis/model/frame_dimensions.h"
#include "analysis/check/torsional_irregularity.h"
#include "engine/engine.h"

namespace analysis {
namespace {

// The moment is the sixth load component, the rotation about the vertical axis. M needs one entry
// per row of Diap, in the same order.
void apply_torsion_moments(fe::Engine& engine, const Table& Diap, const std::vector<double>& M)
{
    engine_step("No se pudieron aplicar los momentos de la excentricidad accidental", [&] {
        define_static_load_pattern(engine);
        for (std::size_t j = 0; j < Diap.rows(); ++j)
            engine.load(static_cast<int>(Diap(j, 0)), {0.0, 0.0, 0.0, 0.0, 0.0, M[j]});
    });
}

/// The modes' displacements at the masters: q_n phi_n with q_n = Gamma_n Sa_n / lambda_n.
std::vector<MasterDisplacement> modal_displacements(const ModalResult& modal, const SpectralResult& sp, std::size_t n)
{
    const std::vector<double>& phi = modal.spectral_shapes()[n];
    const double q = sp.Gamma[n] * sp.Sa[n] / modal.spectral_periods().eigenvalues[n];
    std::vector<MasterDisplacement> out(modal.tables.Diap.rows());
    // Each master owns three consecutive shape values, ux, uy and rz, in the order in which
    // master_mode_shapes reads them.
    for (std::size_t j = 0; j < out.size(); ++j) {
        out[j].ux = q * phi[3 * j];
        out[j].uy = q * phi[3 * j + 1];
        out[j].rz = q * phi[3 * j + 2];
    }
    return out;
}

}  // namespace

// A floor's force is its storey shear less the one above; the top floor keeps its whole shear.
// Shears of 100, 60 and 25 give forces of 40, 35 and 25.
std::vector<double> floor_forces(const std::vector<double>& V)
{
    std::vector<double> F(V.size());
    for (std::size_t j = 0; j < V.size(); ++j)
        F[j] = V[j] - (j + 1 < V.size() ? V[j + 1] : 0.0);
    return F;
}

std::vector<double> edge_displacements(const std::vector<MasterDisplacement>& masters, const Table& Diap, Direction d,
                                       double edge)
{
    const bool along_x = d == Direction::X;
    std::vector<double> u;
    for (std::size_t j = 0; j < masters.size(); ++j) {
        const MasterDisplacement& m = masters[j];
        // Motion along X changes with the edge's distance in y from the master, hence column 2 of
        // Diap; motion along Y uses column 1.
        u.push_back(edge_displacement(d, along_x ? m.ux : m.uy, m.rz, edge, Diap(j, along_x ? 2 : 1)));
    }
    return u;
}

// Swaps the inelastic factor already contained in the results by multiplying with new over old.
// The elastic parts, edge_drifts_cqc and torsion_edge_drifts, keep their values because they carry
// no such factor.
void rescale_edge_drifts(ModalTorsion& t, double ratio)
{
    for (std::size_t j = 0; j < t.edge_drifts_permille.size(); ++j) {
        for (double& d : t.edge_drifts_permille[j])
            d *= ratio;
        t.governing_drifts_permille[j] = std::max(t.edge_drifts_permille[j][0], t.edge_drifts_permille[j][1]);
    }
    t.largest_edge_displacement *= ratio;
}

ModalTorsion run_modal_torsion(fe::Engine& engine, const ModelInputs& in, const ModalResult& modal,
                               const SeismicInputs& s, const SpectralResult& sp)
{
    const Direction d = s.direction;
    const Table& Diap = modal.tables.Diap;
    ModalTorsion t;
    t.eccentricity = eccentricity(in, d);
    t.floor_forces = floor_forces(sp.storey_shears);
    for (double F : t.floor_forces)
        t.moments.push_back(F * t.eccentricity);
    apply_torsion_moments(engine, Diap, t.moments);
    run_static_step(engine);
    t.masters = master_displacements(engine, Diap);
    // The state is read while the torsion moments are still on the model.
    t.state = engine.nodeDisplacements();

    t.edge_lines = {0.0, plan_dimension_across(in, d)};
    const std::size_t levels = Diap.rows();
    const std::size_t modes = modal.spectral_shapes().size();
    t.edge_drifts_cqc.assign(levels, EdgePair{});
    t.torsion_edge_drifts.assign(levels, EdgePair{});
    const double factor = inelastic_factor(s.R);
    for (std::size_t e = 0; e < 2; ++e) {
        std::vector<std::vector<double>> per_mode;
        for (std::size_t n = 0; n < modes; ++n)
            per_mode.push_back(edge_displacements(modal_displacements(modal, sp, n), Diap, d, t.edge_lines[e]));
        const std::vector<double> torsion = edge_displacements(t.masters, Diap, d, t.edge_lines[e]);
        std::vector<double> r(modes);
        for (std::size_t j = 0; j < levels; ++j) {
            for (std::size_t n = 0; n < modes; ++n)
                r[n] = per_mode[n][j];
            // Takes the maximum over both edges and all levels, with the inelastic factor already
            // included.
            t.largest_edge_displacement =
                std::max(t.largest_edge_displacement, (sp.correlations.combine(r) + std::abs(torsion[j])) * factor);
            // Storey differences are taken mode by mode before combining. The combination loses
            // the signs of the modes, so subtracting two combined displacements would not give the
            // combined drift.
            for (std::size_t n = 0; n < modes; ++n)
                r[n] = per_mode[n][j] - (j > 0 ? per_mode[n][j - 1] : 0.0);
            t.edge_drifts_cqc[j][e] = sp.correlations.combine(r);
            t.torsion_edge_drifts[j][e] = torsion[j] - (j > 0 ? torsion[j - 1] : 0.0);
        }
    }
    // Runs after both edges are filled. A combined difference of 0.002 m, a torsion part of -0.001
    // m, a 3 m storey and a factor of 6 give 0.003 / 3 * 6 * 1000 = 6 per mille.
    for (std::size_t j = 0; j < levels; ++j) {
        const double h = storey_height(in, static_cast<int>(j) + 1);
        EdgePair permille{};
        for (std::size_t e = 0; e < 2; ++e)
            permille[e] = (t.edge_drifts_cqc[j][e] + std::abs(t.torsion_edge_drifts[j][e])) / h * factor * 1000;
        t.edge_drifts_permille.push_back(permille);
        t.governing_drifts_permille.push_back(std::max(permille[0], permille[1]));
    }
    return t;
}

}  // namespace analysis
