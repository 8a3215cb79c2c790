/*
 * Runs the whole seismic check, from the modal stage to the final verdict. The modal stage comes
 * first and its result is shared by each direction checked. Every direction then gets its
 * spectral, torsion and static steps on the same engine, with earlier loads removed in between.
 * Regularity needs the static steps of both X and Y, so drifts are finalised only after it is
 * known, and the restrictions and verdict come last. SeismicCheck carries the results from one
 * stage to the next, which makes the order of the calls essential.
 */
#include "analysis/check/seismic_check.h"

#include "analysis/rules/e030.h"
#include "analysis/check/eccentricity_sign.h"
#include "analysis/common/errors.h"
#include "analysis/model/frame_dimensions.h"
#include "analysis/common/units.h"

#include <algorithm>
#include <cmath>

namespace analysis {
namespace {

/// Step 18's inputs: the drifts along the direction of analysis.
E030CheckInputs check_inputs(const StaticMethodResult& st, const ModalTorsion& modal_torsion)
{
    // Reads the unrounded table, so a drift just above the limit is not hidden by rounding.
    const bool along_x = st.seismic.direction == Direction::X;
    E030CheckInputs c;
    for (const DriftTable::Row& row : st.unrounded.rows())
        c.static_drifts_permille.push_back(along_x ? row.drift_x : row.drift_y);
    c.spectral_drifts_permille = modal_torsion.governing_drifts_permille;
    return c;
}

/// The largest inelastic displacement along the direction in the static method's governing table, m.
double largest_static_displacement(const StaticMethodResult& st)
{
    const bool along_x = st.seismic.direction == Direction::X;
    double largest = 0;
    // The table stores centimetres; the unit factor brings the result to metres.
    for (const DriftTable::Row& row : st.unrounded.rows())
        largest = std::max(largest, std::abs(along_x ? row.ux_max : row.uy_max) * units::cm);
    return largest;
}

double sum(const std::vector<double>& v)
{
    double total = 0;
    for (double x : v)
        total += x;
    return total;
}

// Anything other than X maps to index 1, so callers must settle on X or Y beforehand.
std::size_t axis(Direction d) { return d == Direction::X ? 0 : 1; }

const char* axis_name(std::size_t a) { return a == 0 ? "X" : "Y"; }

/// "piso blando extremo en X", "irregularidad torsional en X y en Y", "irregularidad de masa".
std::vector<std::string> irregularity_names(const std::array<DirectionRegularity, 2>& found,
                                            const MassIrregularityCheck& mass)
{
    std::vector<std::string> names;
    // Equal verdicts in both directions share one name. Different ones are listed apart: Extreme
    // in X and Irregular in Y give "piso blando extremo en X" and "piso blando en Y".
    const auto add = [&names](const char* name, const char* extreme, Irregularity x, Irregularity y) {
        const auto name_of = [&](Irregularity i) { return std::string(name) + (i == Irregularity::Extreme ? extreme : ""); };
        if (x != Irregularity::None && x == y)
            names.push_back(name_of(x) + " en X y en Y");
        else
            for (std::size_t a = 0; a < 2; ++a)
                if (Irregularity i = a == 0 ? x : y; i != Irregularity::None)
                    names.push_back(name_of(i) + " en " + axis_name(a));
    };
    add("piso blando", " extremo", found[0].soft_storey.verdict, found[1].soft_storey.verdict);
    add("irregularidad torsional", " extrema", found[0].torsion_worst.verdict, found[1].torsion_worst.verdict);
    if (mass.verdict != Irregularity::None)
        names.push_back("irregularidad de masa");
    return names;
}

// Reads the regularity, the irregularities and their names, so assess_structure must have filled
// them.
IrregularitiesFound irregularities_for_table_10(const SeismicCheck& r)
{
    IrregularitiesFound f;
    f.any = !r.regularity.regular;
    for (const DirectionRegularity& d : r.irregularities)
        f.extreme = f.extreme || d.soft_storey.verdict == Irregularity::Extreme ||
                    d.torsion_worst.verdict == Irregularity::Extreme;
    f.names = r.irregularities_found;
    return f;
}

}  // namespace

// Gives null for a direction that was not checked. The pointer refers to an element of directions
// and lasts only as long as that vector is not reallocated.
const DirectionCheck* SeismicCheck::along(Direction d) const
{
    for (const DirectionCheck& c : directions)
        if (c.static_method.seismic.direction == d)
            return &c;
    return nullptr;
}

const DirectionCheck& SeismicCheck::chosen() const
{
    // Throws when the selected direction has no result, which includes a selection of None.
    const DirectionCheck* c = along(seismic.direction);
    if (!c)
        throw DirectionError();
    return *c;
}

Verdict verdict_of(const SeismicCheck& check)
{
    Verdict v;
    // A direction that was not checked adds no failure; one that was checked fails by its
    // design_drift_ok, which finish_direction sets.
    for (Direction d : {Direction::X, Direction::Y})
        if (const DirectionCheck* c = check.along(d); c && !c->design_drift_ok)
            v.failed.push_back(d == Direction::X ? VerdictItem::DriftX : VerdictItem::DriftY);
    if (!check.system.allowed)
        v.failed.push_back(VerdictItem::Table6);
    if (!check.table_10.allowed)
        v.failed.push_back(VerdictItem::Table10);
    // A reduction factor above R0 Ia Ip gives forces below the standard's, whatever the drifts.
    if (!check.regularity.R_ok)
        v.failed.push_back(VerdictItem::R);
    // An inapplicable static method counts against the structure only when the design is based on
    // it.
    if (check.seismic.design_method == DesignMethod::Static && !check.static_method.applicable)
        v.failed.push_back(VerdictItem::StaticMethod);
    // With no direction checked the failure list could be empty, so that case is ruled out
    // explicitly.
    v.passes = !check.directions.empty() && v.failed.empty();
    return v;
}

// Runs the engine work of one direction and leaves the loads of the static method on the model;
// whoever runs the next step must pass model_unloaded as false. The drifts it returns are
// provisional until finish_direction has seen the regularity.
DirectionCheck check_direction(fe::Engine& engine, const ModelInputs& in, const ModalResult& modal,
                               const SeismicInputs& seismic, const StageObserver& observer, bool model_unloaded)
{
    DirectionCheck r;
    const Periods& modes = modal.spectral_periods();
    r.spectral = spectral_response(modes.eigenvalues, modal.spectral_shapes(), modal.MF,
                                   modal.spectral_participation(), seismic, storey_heights(in));
    // Each static step starts from the model at rest without loads, as it was
    // built: the earlier step's loads go, and the model is the one built once.
    if (!model_unloaded)
        unload_static_step(engine);
    r.modal_torsion = run_modal_torsion(engine, in, modal, seismic, r.spectral);
    // Removes the accidental torsion moments, which would otherwise add to the forces of the
    // static method.
    unload_static_step(engine);
    r.static_method = run_static_method(engine, in, modal, seismic);
    // The observer sees the static result before any change of inelastic factor for an irregular
    // structure.
    if (observer.after_static_step)
        observer.after_static_step(r.static_method);
    return r;
}

namespace {

/// Steps 16 to 18 of one direction once the regularity is known: an irregular
/// structure's drifts with 0.85 R, the spectral minimum, the checks.
void finish_direction(DirectionCheck& r, const ModelInputs& in, const ModalResult& modal, const SeismicCheck& check)
{
    const Regularity& regularity = check.regularity;
    const DirectionRegularity& found = check.irregularities[axis(r.static_method.seismic.direction)];
    const double R = r.static_method.seismic.R;
    if (!regularity.regular) {
        const double inelastic = inelastic_factor(R, false);
        // The spectral drifts already include the regular factor, so they are multiplied by the
        // quotient and not by the new factor. With factors of 6 and 6.8, the ratio 1.133 turns a
        // drift of 3 into 3.4.
        const double ratio = inelastic / inelastic_factor(R);
        retabulate(r.static_method, in, modal.tables.Diap, inelastic);
        for (double& d : r.spectral.drifts_permille)
            d *= ratio;
        rescale_edge_drifts(r.modal_torsion, ratio);
    }
    // The static base shear for the comparison is the sum of the design floor forces.
    scale_to_minimum(r.spectral, sum(r.static_method.F_design), !regularity.regular);
    // Must follow the rescaling above, because it reads the updated drifts. It also replaces the
    // whole of r.checks, so the fields assigned below have to come after it.
    r.checks = e030_checks(check_inputs(r.static_method, r.modal_torsion));
    // The torsional check of the governing sign, about the masters where they stand.
    const TorsionalIrregularityCheck& torsion = found.torsion[sign_index(r.static_method.governing_sign)];
    r.checks.torsion_ratio = torsion.ratio;
    r.checks.torsion_counted = torsion.counted;
    // The verdict is the worse of both signs, while the ratio and the counted flag above belong to
    // the governing sign alone; the two can therefore differ.
    r.checks.torsional_irregularity = found.torsion_worst.verdict;
    r.checks.static_method_applicable = check.static_method.applicable;
    r.checks.static_method_reason = check.static_method.reason;
    // The design method decides which drifts must pass and which displacement sets the separation;
    // the results of the other method remain available in r.checks.
    const bool modal_design = check.seismic.design_method == DesignMethod::Modal;
    r.design_drift_ok = modal_design ? r.checks.spectral_drift_ok : r.checks.drift_ok;
    r.separation = separation(building_height(in), modal_design ? r.modal_torsion.largest_edge_displacement
                                                                : largest_static_displacement(r.static_method));
}

/// Step 16: the irregularities of both directions from their static steps and what they set.
void assess_structure(SeismicCheck& r, const ModelInputs& in, const std::array<const StaticMethodResult*, 2>& steps)
{
    const FramePlan plan = frame_plan(in, r.modal.tables.Diap);
    r.mass_irregularity = check_mass_irregularity(r.modal.P);
    // The soft storey verdicts of both directions are needed before either torsion check, since
    // the counting factor depends on them and on the mass verdict. They are worked out here first
    // and again inside check_direction_regularity.
    std::array<Irregularity, 2> soft{};
    for (std::size_t a = 0; a < 2; ++a)
        soft[a] = direction_soft_storey(steps[a]->seismic.direction, storey_shears(steps[a]->F),
                                        steps[a]->signed_masters)
                      .verdict;
    const double counting = torsion_counting_factor(soft[0], soft[1], r.mass_irregularity.verdict);
    for (std::size_t a = 0; a < 2; ++a) {
        // The soft storey from the forces the step applied, without the C/R minimum.
        const StaticMethodResult& st = *steps[a];
        r.irregularities[a] = check_direction_regularity(plan, st.seismic.direction, storey_shears(st.F),
                                                         st.signed_masters, st.seismic.R, counting);
    }
    r.regularity = assess_regularity(r.irregularities[0].found(), r.irregularities[1].found(), r.seismic.R,
                                     r.mass_irregularity.verdict);
    // The names must exist before the next call, which takes an empty list to mean a regular
    // structure.
    r.irregularities_found = irregularity_names(r.irregularities, r.mass_irregularity);
    r.static_method = static_method_applicability(r.seismic.Z, building_height(in), r.irregularities_found);
}

/// Step 19.
void assess_restrictions(SeismicCheck& r, const ModelInputs& in)
{
    // The category and zone found first feed both restriction checks.
    r.category = category_used(r.seismic);
    const int zone = zone_for(r.seismic.Z);
    r.system = concrete_frame_system(r.category.category, zone);
    r.table_10 = irregularity_restriction(r.category.category, zone, irregularities_for_table_10(r), in.nz,
                                          building_height(in));
    // Comes last because verdict_of reads the restrictions just set, along with the regularity,
    // the drift results and the static method's applicability.
    r.verdict = verdict_of(r);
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
    // Tracks whether the engine still carries loads from an earlier step; it starts true because
    // the modal stage applies none.
    bool unloaded = true;
    // Declared at this level because steps keeps a pointer to it until assess_structure has run.
    StaticMethodResult other_steps;
    std::array<const StaticMethodResult*, 2> steps{};
    if (along.size() == 1) {
        // The regularity needs the other direction's static steps too.
        SeismicInputs other = r.seismic;
        // When only one direction is requested, the perpendicular one gets its static steps here.
        // It feeds the regularity but is not added to r.directions, so it receives no drift
        // verdict.
        other.direction = along.front() == Direction::X ? Direction::Y : Direction::X;
        other_steps = run_static_method(engine, in, r.modal, other);
        steps[axis(other.direction)] = &other_steps;
        unloaded = false;
    }
    r.directions.reserve(along.size());
    for (Direction d : along) {
        SeismicInputs s = r.seismic;
        s.direction = d;
        r.directions.push_back(check_direction(engine, in, r.modal, s, observer, unloaded));
        unloaded = false;
    }
    // Pointers are taken only once the vector is complete, so no later push_back can invalidate
    // them.
    for (const DirectionCheck& c : r.directions)
        steps[axis(c.static_method.seismic.direction)] = &c.static_method;
    assess_structure(r, in, steps);
    for (DirectionCheck& c : r.directions) {
        // r is passed as the check while one of its directions is being changed; finish_direction
        // reads only the structure-wide fields and leaves the list itself alone.
        finish_direction(c, in, r.modal, r);
        if (observer.after_direction)
            observer.after_direction(c);
    }
    assess_restrictions(r, in);
}

}  // namespace

SeismicCheck run_seismic_check(fe::Engine& engine, const ModelInputs& in, const FieldSource& source,
                               CheckedDirections directions, const StageObserver& observer)
{
    // The lambda keeps a reference to source, which is enough because it is called before this
    // function returns.
    return run_seismic_check(
        engine, in, [&source] { return read_seismic_inputs(source); }, directions, observer);
}

SeismicCheck run_seismic_check(fe::Engine& engine, const ModelInputs& in,
                               const std::function<SeismicInputs()>& read_seismic, CheckedDirections directions,
                               const StageObserver& observer)
{
    SeismicCheck r;
    r.modal = run_modal_stage(engine, in);
    if (observer.after_modal_stage)
        observer.after_modal_stage(r.modal);
    // The seismic inputs are read only after the modal stage and its observer, so a failure in
    // reading them does not prevent the modal results from being reported.
    r.seismic = read_seismic();
    check_directions(r, engine, in, directions, observer);
    return r;
}

}  // namespace analysis
