/*
 * Runs the equivalent static seismic analysis in one direction. The dominant mode's period gives
 * the coefficient, the coefficient gives floor forces, and the engine solves them twice, once for
 * each sign of the eccentricity. Both sets of master displacements are kept, and the drift tables
 * are built from them and the design shears. The two solves share one load tag, so the first
 * pattern must be removed before the second is defined.
 */
#include "analysis/check/static_method.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "analysis/rules/e030.h"
#include "analysis/check/eccentricity_sign.h"
#include "analysis/common/engine_messages.h"
#include "analysis/common/errors.h"
#include "analysis/model/frame_dimensions.h"
#include "engine/engine.h"

namespace analysis {

// Takes the period of the mode that dominates the analysed direction, adjusts it by
// static_period_ratio and reads C at that adjusted period. Two coefficients result: one from C/R
// as it is, one from C/R raised to its minimum.
DirectionPeriod direction_period(const Periods& modes, const ModalParticipation& participation, const SeismicInputs& s)
{
    if (s.direction == Direction::None)
        throw DirectionError();
    DirectionPeriod dp;
    dp.mode = dominant_mode(participation, s.direction);
    dp.period = modes.periods.at(static_cast<std::size_t>(dp.mode));
    dp.period_static = static_period_ratio * dp.period;
    dp.C = amplification_factor(dp.period_static, s.Tp, s.Tl);
    dp.coefficient = seismic_coefficient(dp.C, s.Z, s.U, s.S, s.R);
    dp.C_over_R = dp.C / s.R;
    dp.C_over_R_design = std::max(dp.C_over_R, minimum_C_over_R);
    dp.design_coefficient = s.Z * s.U * s.S * dp.C_over_R_design;
    return dp;
}

double design_factor(const DirectionPeriod& dp)
{
    if (dp.C_over_R >= minimum_C_over_R)
        return 1;
    return dp.C_over_R > 0 ? minimum_C_over_R / dp.C_over_R : 0;
}

// Returns F unchanged when C/R reaches the minimum, and otherwise scales every force by the same
// factor, which preserves the distribution over the height.
std::vector<double> design_forces(const std::vector<double>& F, const DirectionPeriod& dp, const SeismicInputs& s,
                                  const std::vector<double>& P, const std::vector<double>& H)
{
    if (dp.C_over_R >= minimum_C_over_R)
        return F;
    if (dp.C_over_R > 0) {
        const double factor = design_factor(dp);
        std::vector<double> out = F;
        for (double& f : out)
            f *= factor;
        return out;
    }
    // A spectrum of zero (Tp = 0) leaves nothing to scale: the minimum itself is the coefficient.
    return get_static_loads(s.Z * s.U * s.S * minimum_C_over_R, P, H, dp.period_static).F;
}

// The series comes first because the pattern refers to it by tag; both use the same number.
void define_static_load_pattern(fe::Engine& engine)
{
    engine.timeSeries(fe::TimeSeriesType::Linear, static_load_tag);
    engine.pattern(fe::PatternType::Plain, static_load_tag, static_load_tag);
}

// Loads each master node with its floor force along the direction and a moment about the vertical
// axis equal to force times signed eccentricity. F must hold at least one entry per row of Diap,
// in the same order.
void apply_seismic_loads(fe::Engine& engine, const ModelInputs& in, const Table& Diap, const std::vector<double>& F,
                         Direction direction, int sign)
{
    if (direction == Direction::None)
        return;
    const double Le = sign * eccentricity(in, direction);
    engine_step("No se pudieron aplicar las fuerzas sísmicas", [&] {
        define_static_load_pattern(engine);
        for (std::size_t j = 0; j < Diap.rows(); ++j) {
            const int master = static_cast<int>(Diap(j, 0));
            if (direction == Direction::X)
                engine.load(master, {F[j], 0.0, 0.0, 0.0, 0.0, F[j] * Le});
            else
                engine.load(master, {0.0, F[j], 0.0, 0.0, 0.0, F[j] * Le});
        }
    });
}

// Sets up a linear static analysis and applies the full load in a single step. A failed solve
// comes back as a negative status, which is turned into an AnalysisError with the engine's reason
// when it has one.
void run_static_step(fe::Engine& engine)
{
    const std::string what = "No se pudo resolver el paso estático";
    const int status = engine_step(what, [&engine] {
        engine.wipeAnalysis();
        engine.constraints(fe::Constraints::Transformation);
        engine.numberer(fe::Numberer::Plain);
        engine.system(fe::System::FullGeneral);
        engine.algorithm(fe::Algorithm::Linear);
        engine.integrator(fe::LoadControl{1.0});
        engine.analysis(fe::AnalysisType::Static);
        return engine.analyze(1);
    });
    if (status < 0) {
        const std::optional<fe::EngineError>& failure = engine.lastAnalyzeError();
        throw AnalysisError(what + ": " + (failure ? engine_reason_es(*failure) : "el motor no dijo por qué") + ".");
    }
}

// Undoes apply_seismic_loads and the solved step. The pattern goes before the series it refers to,
// and removing both frees the tag for the next define_static_load_pattern.
void unload_static_step(fe::Engine& engine)
{
    engine_step("No se pudo devolver el modelo al reposo tras el paso estático", [&engine] {
        engine.removeLoadPattern(static_load_tag);
        engine.removeTimeSeries(static_load_tag);
        engine.reset();
    });
}

// The shear of a storey is the sum of the forces at its level and above: forces 1, 2, 3 give 6, 5,
// 3.
std::vector<double> storey_shears(const std::vector<double>& F)
{
    std::vector<double> VS(F.size(), 0.0);
    for (std::size_t j = 0; j < F.size(); ++j) {
        double sum = 0.0;
        for (std::size_t i = j; i < F.size(); ++i)
            sum += F[i];
        VS[j] = sum;
    }
    return VS;
}

// Reads degrees of freedom 1, 2 and 6 of each master, the two horizontal translations and the
// rotation about the vertical, from the engine's current state. It must therefore run before the
// step is unloaded.
std::vector<MasterDisplacement> master_displacements(const fe::Engine& engine, const Table& Diap)
{
    return engine_step("No se pudieron leer los desplazamientos de los pisos", [&] {
        std::vector<MasterDisplacement> out;
        for (std::size_t j = 0; j < Diap.rows(); ++j) {
            MasterDisplacement d;
            d.tag = static_cast<int>(Diap(j, 0));
            d.ux = engine.nodeDisp(d.tag, 1);
            d.uy = engine.nodeDisp(d.tag, 2);
            d.rz = engine.nodeDisp(d.tag, 6);
            out.push_back(d);
        }
        return out;
    });
}

// Rebuilds the drift tables from the stored displacements and shears, so another inelastic factor
// needs no new solve. signed_masters, VS and seismic must already be filled in.
void retabulate(StaticMethodResult& r, const ModelInputs& in, const Table& Diap, double inelastic)
{
    const SignedDriftTables t =
        signed_drift_tables(frame_plan(in, Diap), r.seismic.direction, inelastic, r.VS, r.signed_masters);
    r.inelastic_factor = inelastic;
    r.governing_sign = t.governing_sign;
    r.masters = r.signed_masters[sign_index(t.governing_sign)];
    r.unrounded = t.governing();
    // The full-precision table is kept apart, since rounding changes r.table in place.
    r.table = r.unrounded;
    r.table.round(4);
}

// Fills the result in dependency order: period, forces, design forces, two solves, shears, tables.
StaticMethodResult run_static_method(fe::Engine& engine, const ModelInputs& in, const ModalResult& modal,
                                     const SeismicInputs& seismic)
{
    StaticMethodResult r;
    r.seismic = seismic;
    // Refers to the copy held in the result, so later steps use the inputs that are stored with
    // it.
    const SeismicInputs& s = r.seismic;
    r.C = espectro_E030(modal.modes.periods, s.Z, s.U, s.S, s.Tp, s.Tl, s.R);
    r.used = direction_period(modal.modes, modal.participation, s);
    StaticLoads loads = get_static_loads(r.used.coefficient, modal.P, modal.H, r.used.period_static);
    r.F = std::move(loads.F);
    r.alpha = std::move(loads.alpha);
    r.k = loads.k;
    r.F_design = design_forces(r.F, r.used, s, modal.P, modal.H);
    r.eccentricity = eccentricity(in, s.direction);
    const Table& Diap = modal.tables.Diap;
    // Each sign's step starts from the model at rest, the second on the first's
    // factorisation; every state is kept, so nothing reads the engine's last one.
    for (std::size_t i = 0; i < 2; ++i) {
        if (i > 0)
            unload_static_step(engine);
        // The engine receives the forces before the C/R minimum is applied; the minimum reaches
        // only F_design and, through it, the shears.
        apply_seismic_loads(engine, in, Diap, r.F, s.direction, index_sign(i));
        run_static_step(engine);
        r.signed_masters[i] = master_displacements(engine, Diap);
        r.signed_states[i] = engine.nodeDisplacements();
    }
    r.VS = storey_shears(r.F_design);
    retabulate(r, in, Diap, inelastic_factor(s.R));
    return r;
}

}  // namespace analysis
