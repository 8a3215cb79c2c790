#include "analysis/forces/seismic_member_forces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "analysis/check/spectral_analysis.h"

namespace analysis {

std::vector<ModeCluster> equal_eigenvalue_clusters(const std::vector<double>& eigenvalues)
{
    std::vector<ModeCluster> out;
    const int n = static_cast<int>(eigenvalues.size());
    for (int m = 0; m < n;) {
        const double first = eigenvalues[static_cast<std::size_t>(m)];
        int end = m + 1;
        while (end < n && std::abs(eigenvalues[static_cast<std::size_t>(end)] - first) <= 1e-9 * std::abs(first))
            ++end;
        out.push_back({m, end});
        m = end;
    }
    return out;
}

ClusterCorrelations cluster_correlations(const std::vector<double>& eigenvalues)
{
    ClusterCorrelations c;
    c.clusters = equal_eigenvalue_clusters(eigenvalues);
    const std::size_t G = c.clusters.size();
    c.rho.assign(G * G, 1.0);
    for (std::size_t g = 0; g < G; ++g)
        for (std::size_t h = 0; h < G; ++h)
            if (g != h)
                c.rho[g * G + h] = cqc_rho(std::sqrt(eigenvalues[static_cast<std::size_t>(c.clusters[g].first)]),
                                           std::sqrt(eigenvalues[static_cast<std::size_t>(c.clusters[h].first)]));
    return c;
}

namespace {

// A mode's end forces hold the member without loads along it: N, Vy, Vz and
// T at node j are those at node i negated (localForce gives them so, exactly),
// and the shear is constant, so their CQC is that of node i's. The rows
// combined are node i's six, My and Mz at node j, and for a beam the moment
// at L/4, L/2 and 3L/4 (at 0 and L it is -Mz_1 and Mz_2).
constexpr std::array<std::size_t, 8> end_rows = {0, 1, 2, 3, 4, 5, 10, 11};

/// cqc_member_response with W rows (8: a column's; 12: a beam's, with its
/// three inner moments and one row unused), so that the rows' loops have a
/// fixed length.
template <std::size_t W>
MemberResponse cqc_rows(const fe::Vec12* unit, const std::vector<double>& q, const ClusterCorrelations& c,
                        std::vector<double>& scratch)
{
    const std::size_t G = c.clusters.size();
    if (scratch.size() < G * W)
        scratch.resize(G * W);
    double* r = scratch.data();
    for (std::size_t g = 0; g < G; ++g) {
        double* sum = r + g * W;
        const auto first = static_cast<std::size_t>(c.clusters[g].first);
        for (std::size_t k = 0; k < end_rows.size(); ++k)
            sum[k] = unit[first][end_rows[k]] * q[first];
        for (auto mode = first + 1; mode < static_cast<std::size_t>(c.clusters[g].end); ++mode)
            for (std::size_t k = 0; k < end_rows.size(); ++k)
                sum[k] += unit[mode][end_rows[k]] * q[mode];
        if (W > end_rows.size()) {
            // The moment is linear in the end forces: a cluster's is that of
            // its summed end forces, straight between them as interpolated_stations.
            for (std::size_t i = 1; i <= 3; ++i) {
                const double xi = station_fractions[i];
                sum[7 + i] = (1 - xi) * (-sum[5]) + xi * sum[7];
            }
            sum[W - 1] = 0.0;
        }
    }
    // sum_g sum_h r_g rho_gh r_h = sum_g r_g (r_g + t_g), t_g = sum_{h > g} 2 rho_gh r_h:
    // rho is symmetric, so each pair is one multiply-add.
    std::array<double, W> s{};
    for (std::size_t g = 0; g < G; ++g) {
        const double* a = r + g * W;
        std::array<double, W> t{};
        for (std::size_t h = g + 1; h < G; ++h) {
            const double rho2 = 2 * c.rho[g * G + h];
            const double* b = r + h * W;
            for (std::size_t k = 0; k < W; ++k)
                t[k] += rho2 * b[k];
        }
        for (std::size_t k = 0; k < W; ++k)
            s[k] += a[k] * (a[k] + t[k]);
    }
    std::array<double, W> v;
    for (std::size_t k = 0; k < W; ++k)
        v[k] = s[k] > 0 ? std::sqrt(s[k]) : 0.0;
    MemberResponse m;
    for (std::size_t k = 0; k < 6; ++k)
        m.end[k] = v[k];
    for (std::size_t k = 0; k < 4; ++k)
        m.end[6 + k] = v[k];
    m.end[10] = v[6];
    m.end[11] = v[7];
    if (W > end_rows.size()) {
        m.stations = {v[5], v[8], v[9], v[10], v[7], v[1], v[1], v[1], v[1], v[1]};
    }
    return m;
}

}  // namespace

MemberResponse cqc_member_response(const fe::Vec12* unit, bool beam, const std::vector<double>& q,
                                   const ClusterCorrelations& c, std::vector<double>& scratch)
{
    return beam ? cqc_rows<12>(unit, q, c, scratch) : cqc_rows<8>(unit, q, c, scratch);
}

std::vector<CaseResponse> modal_member_forces(const fe::Engine& engine, const std::vector<FrameMember>& members,
                                              const std::vector<double>& eigenvalues,
                                              const std::vector<std::vector<double>>& q)
{
    for (const std::vector<double>& qd : q)
        if (qd.size() != eigenvalues.size())
            throw std::invalid_argument("modal_member_forces: one q per mode is needed");
    const std::vector<int> elements = engine.getEleTags();
    if (elements.size() != members.size() ||
        !std::equal(members.begin(), members.end(), elements.begin(),
                    [](const FrameMember& m, int tag) { return m.tag == tag; }))
        throw std::invalid_argument("modal_member_forces: the members must be the engine's elements in their order");
    const ClusterCorrelations c = cluster_correlations(eigenvalues);
    const std::size_t modes = eigenvalues.size();
    std::vector<CaseResponse> out(q.size());
    if (modes == 0) {
        for (CaseResponse& r : out)
            r.resize(members.size());
        return out;
    }
    // Every node's modes side by side, then every member's end forces in each mode at once.
    const std::vector<int> nodes = engine.getNodeTags();
    std::vector<fe::Vec6> shapes(nodes.size() * modes);
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const std::vector<fe::Vec6>& node = engine.nodeEigenvectors(nodes[n]);
        if (node.size() < modes)
            throw std::invalid_argument("modal_member_forces: more eigenvalues than the engine's modes");
        std::copy_n(node.begin(), modes, shapes.begin() + static_cast<std::ptrdiff_t>(n * modes));
    }
    std::vector<fe::Vec12> unit(members.size() * modes);
    engine.localForces(shapes.data(), modes, unit.data());
    for (CaseResponse& r : out)
        r.reserve(members.size());
    std::vector<double> scratch;
    for (std::size_t e = 0; e < members.size(); ++e)
        for (std::size_t d = 0; d < q.size(); ++d)
            out[d].push_back(cqc_member_response(unit.data() + e * modes, members[e].kind != MemberKind::Column, q[d],
                                                 c, scratch));
    return out;
}

CaseResponse design_seismic_case(const CaseResponse& cqc, const CaseResponse& torsion, double scale_factor)
{
    if (cqc.size() != torsion.size())
        throw std::invalid_argument("design_seismic_case: the CQC and torsion responses are of other members");
    CaseResponse out;
    out.reserve(cqc.size());
    for (std::size_t e = 0; e < cqc.size(); ++e) {
        MemberResponse& r = out.emplace_back();
        for (std::size_t c = 0; c < 12; ++c)
            r.end[c] = scale_factor * (cqc[e].end[c] + std::abs(torsion[e].end[c]));
        for (std::size_t c = 0; c < 10; ++c)
            r.stations[c] = scale_factor * (cqc[e].stations[c] + std::abs(torsion[e].stations[c]));
    }
    return out;
}

}  // namespace analysis
