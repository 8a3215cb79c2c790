#include "analysis/seismic_check.h"

#include "analysis/e030.h"
#include "analysis/errors.h"
#include "analysis/frame_dimensions.h"

namespace analysis {
namespace {

/// Step 18's inputs, all plain values of the earlier steps.
E030CheckInputs check_inputs(const ModelInputs& in, const StaticMethodResult& st, const ModalTorsion& modal_torsion)
{
    const bool along_x = st.seismic.direction == Direction::X;
    E030CheckInputs c;
    for (const DriftTable::Row& row : st.unrounded.rows())
        c.static_drifts_permille.push_back(along_x ? row.drift_x : row.drift_y);
    for (const MasterDisplacement& d : st.masters) {
        c.u.push_back(along_x ? d.ux : d.uy);
        c.rz.push_back(d.rz);
    }
    c.half_plan = half_plan_across(in, st.seismic.direction);
    c.storey_heights = storey_heights(in);
    c.drift_factor = st.drift_factor;
    c.Z = st.seismic.Z;
    c.building_height = building_height(in);
    c.spectral_drifts_permille = modal_torsion.governing_drifts_permille;
    return c;
}

double sum(const std::vector<double>& v)
{
    double total = 0;
    for (double x : v)
        total += x;
    return total;
}

}  // namespace

const DirectionCheck* SeismicCheck::along(Direction d) const
{
    for (const DirectionCheck& c : directions)
        if (c.static_method.seismic.direction == d)
            return &c;
    return nullptr;
}

const DirectionCheck& SeismicCheck::chosen() const
{
    const DirectionCheck* c = along(seismic.direction);
    if (!c)
        throw DirectionError();
    return *c;
}

bool SeismicCheck::passes() const
{
    for (const DirectionCheck& c : directions)
        if (!analysis::passes(c.checks))
            return false;
    // A reduction factor above R0 Ia Ip is not the standard's, whatever the drifts.
    return !directions.empty() && regularity.R_ok;
}

DirectionCheck check_direction(fe::Engine& engine, const ModelInputs& in, const ModalResult& modal,
                               const SeismicInputs& seismic, const StageObserver& observer, bool model_unloaded)
{
    DirectionCheck r;
    r.spectral = spectral_response(modal.modes.eigenvalues, modal.shapes, modal.MF, modal.participation, seismic,
                                   storey_heights(in));
    // Each static step starts from the model at rest without loads, as it was
    // built: the earlier step's loads go, and the model is the one built once.
    if (!model_unloaded)
        unload_static_step(engine);
    r.modal_torsion = run_modal_torsion(engine, in, modal, seismic, r.spectral);
    unload_static_step(engine);
    r.static_method = run_static_method(engine, in, modal, seismic);
    if (observer.after_static_step)
        observer.after_static_step(r.static_method);
    return r;
}

namespace {

std::size_t axis(Direction d) { return d == Direction::X ? 0 : 1; }

DirectionRegularity irregularities_of(const ModelInputs& in, const ModalResult& modal, const StaticMethodResult& st)
{
    // The soft storey from the forces the step applied, without the C/R minimum.
    return check_direction_regularity(frame_plan(in, modal.tables.Diap), st.seismic.direction, storey_shears(st.F),
                                      st.signed_masters, st.seismic.R);
}

/// Steps 16 to 18 of one direction once the regularity is known: an irregular
/// structure's drifts with 0.85 R, the spectral minimum, the checks.
void finish_direction(DirectionCheck& r, const ModelInputs& in, const ModalResult& modal,
                      const DirectionRegularity& found, const Regularity& regularity)
{
    const double R = r.static_method.seismic.R;
    if (!regularity.regular) {
        const double inelastic = inelastic_factor(R, false);
        const double ratio = inelastic / inelastic_factor(R);
        retabulate(r.static_method, in, modal.tables.Diap, inelastic);
        for (double& d : r.spectral.drifts_permille)
            d *= ratio;
        rescale_edge_drifts(r.modal_torsion, ratio);
    }
    scale_to_minimum(r.spectral, sum(r.static_method.F_design), !regularity.regular);
    r.checks = e030_checks(check_inputs(in, r.static_method, r.modal_torsion));
    // The torsional check of the governing sign, about the masters where they stand.
    const TorsionalIrregularityCheck& torsion = found.torsion[r.static_method.governing_sign == 1 ? 0 : 1];
    r.checks.torsion_ratio = torsion.ratio;
    r.checks.torsion_counted = torsion.counted;
    r.checks.torsional_irregularity = found.torsion_worst.verdict;
    const StaticMethodApplicability method = static_method_applicability(
        r.static_method.seismic.Z, building_height(in), found.torsion_worst.verdict, found.soft_storey.verdict);
    r.checks.static_method_applicable = method.applicable;
    r.checks.static_method_reason = method.reason;
}

void check_directions(SeismicCheck& r, fe::Engine& engine, const ModelInputs& in, CheckedDirections directions,
                      const StageObserver& observer)
{
    std::vector<Direction> along;
    if (directions == CheckedDirections::Both)
        along = {Direction::X, Direction::Y};
    else if (r.seismic.direction == Direction::None)
        throw DirectionError();
    else
        along = {r.seismic.direction};
    bool unloaded = true;
    if (along.size() == 1) {
        // The regularity needs the other direction's static steps too; first,
        // so that the engine ends holding the chosen direction's state.
        SeismicInputs other = r.seismic;
        other.direction = along.front() == Direction::X ? Direction::Y : Direction::X;
        const StaticMethodResult st = run_static_method(engine, in, r.modal, other);
        r.irregularities[axis(other.direction)] = irregularities_of(in, r.modal, st);
        unloaded = false;
    }
    for (Direction d : along) {
        SeismicInputs s = r.seismic;
        s.direction = d;
        r.directions.push_back(check_direction(engine, in, r.modal, s, observer, unloaded));
        unloaded = false;
        r.irregularities[axis(d)] = irregularities_of(in, r.modal, r.directions.back().static_method);
    }
    r.regularity = assess_regularity(r.irregularities[0].found(), r.irregularities[1].found(), r.seismic.R);
    for (DirectionCheck& c : r.directions) {
        finish_direction(c, in, r.modal, r.irregularities[axis(c.static_method.seismic.direction)], r.regularity);
        if (observer.after_direction)
            observer.after_direction(c);
    }
}

}  // namespace

SeismicCheck run_seismic_check(fe::Engine& engine, const ModelInputs& in, const FieldSource& source,
                               CheckedDirections directions, const StageObserver& observer)
{
    return run_seismic_check(
        engine, in, [&source] { return read_seismic_inputs(source); }, directions, observer);
}

SeismicCheck run_seismic_check(fe::Engine& engine, const ModelInputs& in, const SeismicInputs& seismic,
                               CheckedDirections directions, const StageObserver& observer)
{
    return run_seismic_check(
        engine, in, [&seismic] { return seismic; }, directions, observer);
}

SeismicCheck run_seismic_check(fe::Engine& engine, const ModelInputs& in,
                               const std::function<SeismicInputs()>& read_seismic, CheckedDirections directions,
                               const StageObserver& observer)
{
    SeismicCheck r;
    r.modal = run_modal_stage(engine, in);
    if (observer.after_modal_stage)
        observer.after_modal_stage(r.modal);
    r.seismic = read_seismic();
    check_directions(r, engine, in, directions, observer);
    return r;
}

}  // namespace analysis
