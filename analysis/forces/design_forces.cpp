/*
 * Works out the end forces of the frame's members, and the station values of its beams, under the
 * gravity cases CM and CV and each seismic direction, then combines them into an envelope. The
 * overload taking a SeismicCheck turns the check into per-direction inputs and kept node states,
 * and passes them to the overload that does the work. Cases solved here share one engine and run
 * one at a time: loads applied, step run, forces read, loads removed. Static seismic cases are
 * scaled from kept states where these are complete, and solved otherwise.
 */
#include "analysis/forces/design_forces.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "analysis/common/engine_messages.h"
#include "analysis/common/errors.h"
#include "analysis/model/frame_dimensions.h"
#include "analysis/check/seismic_check.h"
#include "analysis/forces/seismic_member_forces.h"
#include "analysis/check/static_method.h"
#include "engine/engine.h"

namespace analysis {
namespace {

/// End forces of every member after the engine's last step; stations of
/// the beams straight between the ends, or under `loads` when given.
/// `members` are the engine's elements in ascending tags.
CaseResponse read_member_forces(const fe::Engine& engine, const std::vector<FrameMember>& members,
                                const GravityLoadCase* loads)
{
    const std::vector<fe::Vec12> forces = engine.localForces();
    CaseResponse out;
    out.reserve(members.size());
    for (std::size_t e = 0; e < members.size(); ++e) {
        const FrameMember& m = members[e];
        MemberResponse& r = out.emplace_back();
        // Matched by position, not by tag: run_design_forces first compares the engine's tags with
        // the members.
        r.end = forces[e];
        // Columns get no station values; their diagrams are drawn from the end forces alone.
        if (m.kind == MemberKind::Column)
            continue;
        r.stations = loads ? loaded_stations(r.end, m.length, loads->members[e]) : interpolated_stations(r.end);
    }
    return out;
}

/// One linear static step of loads that `apply` defines in the static
/// pattern; the engine back at rest afterwards.
template <class Apply>
CaseResponse static_case(fe::Engine& engine, const std::vector<FrameMember>& members, const GravityLoadCase* loads,
                         Apply apply)
{
    apply();
    run_static_step(engine);
    // Read before unloading, because unloading puts the engine back at rest and the forces of this
    // case would be gone.
    CaseResponse r = read_member_forces(engine, members, loads);
    unload_static_step(engine);
    return r;
}

CaseResponse gravity_case(fe::Engine& engine, const std::vector<FrameMember>& members, const GravityLoadCase& loads)
{
    return static_case(engine, members, &loads, [&] {
        engine_step("No se pudieron aplicar las cargas de gravedad", [&] {
            define_static_load_pattern(engine);
            for (std::size_t e = 0; e < members.size(); ++e)
                engine.eleLoad(members[e].tag, loads.members[e]);
            // gravity_loads fills the nodal list only for a frame without bays in either
            // direction, where no beam can carry the floor; otherwise this loop does nothing.
            for (const NodalGravityLoad& n : loads.nodal)
                engine.load(n.node, {0.0, 0.0, n.Fz, 0.0, 0.0, 0.0});
        });
    });
}

CaseResponse torsion_case(fe::Engine& engine, const std::vector<FrameMember>& members, const Table& Diap,
                          const std::vector<double>& moments)
{
    // No member loads act here, so the beam stations are interpolated between the ends. `moments`
    // needs one value per row of Diap, in the same order, each applied about the vertical axis.
    return static_case(engine, members, nullptr, [&] {
        engine_step("No se pudieron aplicar los momentos de la torsión accidental", [&] {
            define_static_load_pattern(engine);
            for (std::size_t j = 0; j < Diap.rows(); ++j)
                engine.load(static_cast<int>(Diap(j, 0)), {0.0, 0.0, 0.0, 0.0, 0.0, moments[j]});
        });
    });
}

/// End forces of every member for displaced states kept from earlier steps, each times
/// its factor; the beams' stations straight between the ends (no member loads). One
/// response per state, every member read once for them all. `members` are the engine's
/// elements in ascending tags, the states' nodes its nodes in ascending tags.
std::vector<CaseResponse> state_cases(const fe::Engine& engine, const std::vector<FrameMember>& members,
                                      const std::vector<const NodeState*>& states, const std::vector<double>& factors)
{
    const std::size_t count = states.size();
    const std::size_t nodes = engine.getNodeTags().size();
    for (const NodeState* s : states)
        if (s->size() != nodes)
            throw std::invalid_argument("state_cases: a kept state of another model");
    // Grouped by node, with the states side by side: with 3 states, node position 2 in state 1 is
    // at 2 * 3 + 1 = 7. The engine's answer in `ends` is read the same way, grouped by member.
    std::vector<fe::Vec6> u(nodes * count);
    for (std::size_t n = 0; n < nodes; ++n)
        for (std::size_t k = 0; k < count; ++k)
            for (std::size_t c = 0; c < 6; ++c)
                u[n * count + k][c] = factors[k] * (*states[k])[n][c];
    std::vector<fe::Vec12> ends(members.size() * count);
    engine.localForces(u.data(), count, ends.data());
    std::vector<CaseResponse> out(count);
    for (CaseResponse& r : out)
        r.reserve(members.size());
    for (std::size_t e = 0; e < members.size(); ++e)
        for (std::size_t k = 0; k < count; ++k) {
            MemberResponse& r = out[k].emplace_back();
            r.end = ends[e * count + k];
            if (members[e].kind != MemberKind::Column)
                r.stations = interpolated_stations(r.end);
        }
    return out;
}

}  // namespace

// Sa and Gamma are indexed by mode, and run_design_forces reads them next to the eigenvalues, so
// the three must share one mode order.
SeismicDesignInputs seismic_design_inputs(const DirectionCheck& d)
{
    SeismicDesignInputs s;
    s.direction = d.static_method.seismic.direction;
    s.F_design = d.static_method.F_design;
    s.torsion_moments = d.modal_torsion.moments;
    s.Sa = d.spectral.Sa;
    s.Gamma = d.spectral.Gamma;
    s.scale_factor = d.spectral.scale_factor;
    return s;
}

DesignForces run_design_forces(fe::Engine& engine, const ModelInputs& in, const FrameTables& tables,
                               const std::vector<double>& eigenvalues, const std::vector<SeismicDesignInputs>& seismic,
                               bool model_unloaded, const std::vector<CheckedStates>& states)
{
    DesignForces out;
    out.members = frame_members(in, tables);
    const std::vector<int> tags = engine.getEleTags();
    // The sizes are compared before tags[e] is read, so a shorter tag list throws instead of being
    // read past its end.
    for (std::size_t e = 0; e < out.members.size(); ++e)
        if (tags.size() != out.members.size() || tags[e] != out.members[e].tag)
            throw AnalysisError("Los elementos del modelo no son los del pórtico: no se pueden leer sus fuerzas.");
    out.loads = gravity_loads(in, tables, out.members);
    // CM must start from rest, or loads still on the model would be counted in its forces.
    if (!model_unloaded)
        unload_static_step(engine);
    out.CM = gravity_case(engine, out.members, out.loads.CM);
    out.CV = gravity_case(engine, out.members, out.loads.CV);

    out.eigenvalues = eigenvalues;
    out.clusters = equal_eigenvalue_clusters(eigenvalues);
    std::vector<std::vector<double>> q;
    for (const SeismicDesignInputs& s : seismic) {
        q.emplace_back(eigenvalues.size());
        // Peak modal coordinate: participation times spectral acceleration over the eigenvalue
        // (the squared circular frequency). Gamma 1.2, Sa 3 and eigenvalue 100 give 0.036. A
        // direction with fewer modes than eigenvalues makes at() throw.
        for (std::size_t n = 0; n < eigenvalues.size(); ++n)
            q.back()[n] = s.Gamma.at(n) * s.Sa.at(n) / eigenvalues[n];
    }
    // One call serves all directions, so cqc[k] belongs to seismic[k].
    std::vector<CaseResponse> cqc = engine_step("No se pudieron obtener las fuerzas de los modos", [&] {
        return modal_member_forces(engine, out.members, eigenvalues, q);
    });

    std::vector<Direction> directions;
    for (std::size_t k = 0; k < seismic.size(); ++k) {
        const SeismicDesignInputs& s = seismic[k];
        DirectionForces d;
        d.direction = s.direction;
        d.inputs = s;
        d.eccentricity = eccentricity(in, s.direction);
        const CheckedStates* known = k < states.size() ? &states[k] : nullptr;
        // All three states and a positive factor are needed; if one is lacking, or `states` is
        // shorter than `seismic`, the three cases are solved instead. The response is linear, so
        // scaling displacements scales forces: a factor of 0.8 turns 10 mm into 8 mm. The torsion
        // state is taken with factor 1.
        if (known && known->plus && known->minus && known->torsion && known->design_factor > 0) {
            std::vector<CaseResponse> r = state_cases(engine, out.members, {known->plus, known->minus, known->torsion},
                                                      {known->design_factor, known->design_factor, 1.0});
            d.static_plus = std::move(r[0]);
            d.static_minus = std::move(r[1]);
            d.torsion = std::move(r[2]);
        } else {
            for (int sign : {1, -1})
                (sign > 0 ? d.static_plus : d.static_minus) = static_case(engine, out.members, nullptr, [&] {
                    // F_design is applied without design_factor, which only multiplies kept
                    // states.
                    apply_seismic_loads(engine, in, tables.Diap, s.F_design, s.direction, sign);
                });
            d.torsion = torsion_case(engine, out.members, tables.Diap, s.torsion_moments);
        }
        d.cqc_unscaled = std::move(cqc[k]);
        // Needs the torsion case, so it comes after both branches above.
        d.CS = design_seismic_case(d.cqc_unscaled, d.torsion, s.scale_factor);
        // Kept in step with out.directions: a combination's seismic index is a position in this
        // list and is later used on seismic_cases().
        directions.push_back(d.direction);
        out.directions.push_back(std::move(d));
    }

    out.combinations = e060_combinations(directions);
    out.envelope = envelope(out.combinations, out.CM, out.CV, out.seismic_cases());
    return out;
}

// The pointers lead into `directions`, so they hold only while this object lives and that vector
// is not changed.
std::vector<const CaseResponse*> DesignForces::seismic_cases() const
{
    std::vector<const CaseResponse*> out;
    for (const DirectionForces& d : directions)
        out.push_back(&d.CS);
    return out;
}

// Worked out on each call from the stored cases; U3_X, for instance, is 1.25 (CM + CV) - CS of the
// X direction.
CaseResponse DesignForces::combination(const Combination& u) const
{
    return combination_response(u, CM, CV, seismic_cases());
}

DesignForces run_design_forces(fe::Engine& engine, const ModelInputs& in, const SeismicCheck& check)
{
    std::vector<SeismicDesignInputs> seismic;
    std::vector<CheckedStates> states;
    for (const DirectionCheck& d : check.directions) {
        seismic.push_back(seismic_design_inputs(d));
        const StaticMethodResult& st = d.static_method;
        // These pointers lead into `check`, which outlives the call, so no state is copied.
        // signed_states holds the positive sign first, then the negative.
        states.push_back({&st.signed_states[0], &st.signed_states[1], &d.modal_torsion.state, design_factor(st.used)});
    }
    const std::size_t modes = seismic.empty() ? 0 : seismic.front().Sa.size();
    const std::vector<double>& all = check.modal.spectral_periods().eigenvalues;
    // Only the modes the spectral results cover are kept: with 12 eigenvalues and 9 values of Sa,
    // the first 9. The count comes from the first direction and must not exceed the eigenvalues
    // found; without directions it is 0.
    const std::vector<double> eigenvalues(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(modes));
    // The modal stage left the engine holding its first modes for the drawings; the spectral
    // analysis took more where those did not reach 90 % of the mass, and so do its member forces.
    if (check.modal.more_modes)
        compute_periods(engine, static_cast<int>(all.size()));
    // An empty list of directions marks the model as already unloaded; otherwise the run unloads
    // it before CM.
    return run_design_forces(engine, in, check.modal.tables, eigenvalues, seismic, check.directions.empty(), states);
}

}  // namespace analysis
