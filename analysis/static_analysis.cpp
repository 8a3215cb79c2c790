#include "analysis/static_analysis.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "analysis/e030.h"
#include "engine/engine.h"
#include "analysis/engine_messages.h"
#include "analysis/errors.h"
#include "analysis/frame_model.h"
#include "analysis/units.h"

namespace analysis {
namespace {

constexpr double pi = 3.141592653589793;

}  // namespace

Periods compute_periods(fe::Engine& engine, int count)
{
    const std::string what = "No se pudieron calcular los " + std::to_string(count) + " periodos";
    Periods out;
    try {
        out.eigenvalues = engine_step(what, [&] { return engine.eigen(count); });
    } catch (const AnalysisError&) {
        throw;
    } catch (const std::exception&) {
        // A numerical library's own failure; its English text means nothing to the engineer.
        throw AnalysisError(what + ": el cálculo numérico de los modos falló; revise que los datos sean razonables.");
    }
    if (out.eigenvalues.size() < static_cast<std::size_t>(count))
        throw AnalysisError(what + ": el motor solo devolvió " + std::to_string(out.eigenvalues.size()) +
                            " valores propios.");
    out.eigenvalues.resize(count);
    for (double lambda : out.eigenvalues) {
        if (!(lambda > 0))
            throw AnalysisError(what + ": un valor propio no es positivo (" + std::to_string(lambda) +
                                "); la estructura no es estable.");
        out.periods.push_back(2 * pi / std::sqrt(lambda));
    }
    return out;
}

fe::PrintedMatrix assemble_mass_matrix(fe::Engine& engine)
{
    return engine_step("No se pudo ensamblar la matriz de masas", [&engine] {
        engine.wipeAnalysis();
        engine.system(fe::System::FullGeneral);
        engine.numberer(fe::Numberer::Plain);
        engine.constraints(fe::Constraints::Transformation);
        engine.algorithm(fe::Algorithm::Linear);
        engine.analysis(fe::AnalysisType::Transient);
        engine.integrator(fe::GimmeMCK{1.0, 0.0, 0.0});
        // The step only assembles 1.0 * M; its solve fails on the massless
        // rotations and moves nothing, so its status says nothing here.
        engine.analyze(1, 0.0);
        return engine.printA();
    });
}

Table master_mass_block(const fe::PrintedMatrix& M, int nz)
{
    const std::size_t size = static_cast<std::size_t>(M.size());
    const std::size_t n = 3 * static_cast<std::size_t>(nz);
    if (size < n)
        throw AnalysisError("No se pudieron obtener las masas de los pisos: el sistema tiene " + std::to_string(size) +
                            " ecuaciones y los " + std::to_string(nz) + " diafragmas necesitan " + std::to_string(n) +
                            ".");
    const int first = static_cast<int>(size - n);
    Table MF(n, n);
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t c = 0; c < n; ++c)
            MF(r, c) = M(first + static_cast<int>(r), first + static_cast<int>(c));
    return MF;
}

Table ux_block(const Table& MF)
{
    const std::size_t nz = MF.rows() / 3;
    Table B(nz, nz);
    for (std::size_t a = 0; a < nz; ++a)
        for (std::size_t b = 0; b < nz; ++b)
            B(a, b) = MF(3 * a, 3 * b);
    return B;
}

std::vector<double> floor_weights(const Table& B)
{
    std::vector<double> P(B.cols(), 0.0);
    for (std::size_t j = 0; j < B.cols(); ++j) {
        double sum = 0.0;
        for (std::size_t a = 0; a < B.rows(); ++a)
            sum += B(a, j);
        P[j] = units::g * sum;
    }
    return P;
}

std::vector<double> floor_heights(int nz, double dz)
{
    std::vector<double> H;
    for (int j = 1; j <= nz; ++j)
        H.push_back(static_cast<double>(j) * dz);
    return H;
}

double eccentricity(const ModelInputs& in, Direction direction)
{
    switch (direction) {
    // In doubles: the product of two whole values of the form may overflow an int.
    case Direction::X: return static_cast<double>(in.ny) * in.dy * 0.05;
    case Direction::Y: return static_cast<double>(in.nx) * in.dx * 0.05;
    case Direction::None: break;
    }
    return 0.0;
}

void apply_seismic_loads(fe::Engine& engine, const ModelInputs& in, const Table& Diap, const std::vector<double>& F,
                         Direction direction)
{
    if (direction == Direction::None)
        return;
    const double Le = eccentricity(in, direction);
    engine_step("No se pudieron aplicar las fuerzas sísmicas", [&] {
        engine.timeSeries(fe::TimeSeriesType::Linear, 1);
        engine.pattern(fe::PatternType::Plain, 1, 1);
        for (std::size_t j = 0; j < Diap.rows(); ++j) {
            const int master = static_cast<int>(Diap(j, 0));
            if (direction == Direction::X)
                engine.load(master, {F[j], 0.0, 0.0, 0.0, 0.0, F[j] * Le});
            else
                engine.load(master, {0.0, F[j], 0.0, 0.0, 0.0, F[j] * Le});
        }
    });
}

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

double half_plan_across(const ModelInputs& in, Direction direction)
{
    switch (direction) {
    case Direction::X: return in.ny * in.dy / 2;
    case Direction::Y: return in.nx * in.dx / 2;
    case Direction::None: break;
    }
    return 0.0;
}

DriftTable make_drift_table(const ModelInputs& in, double R, const std::vector<double>& VS,
                            const std::vector<MasterDisplacement>& masters)
{
    DriftTable table;
    double prevX = 0.0;
    double prevY = 0.0;
    for (std::size_t j = 0; j < masters.size(); ++j) {
        const MasterDisplacement& d = masters[j];
        // Translation plus the torsional displacement at the plan's edge.
        double DX = d.ux + std::abs(d.rz * in.ny * in.dy / 2);
        double DY = d.uy + std::abs(d.rz * in.nx * in.dx / 2);
        // Inelastic displacements of a regular structure: 0.75 R times elastic.
        DX = DX * 0.75 * R;
        DY = DY * 0.75 * R;
        DriftTable::Row row;
        row.nivel = static_cast<int>(j) + 1;
        row.vx = VS.at(j) / 1000;
        row.ux_max = DX * 100;
        row.uy_max = DY * 100;
        row.drift_x = 1000.0 * (DX - prevX) / in.dz;
        row.drift_y = 1000.0 * (DY - prevY) / in.dz;
        prevX = DX;
        prevY = DY;
        table.append(row);
    }
    return table;
}

Periods compute_available_periods(fe::Engine& engine)
{
    // Ask for the usual count first; a model with fewer DOFs carrying mass
    // says how many it has, and is analysed with those. The engine keeps the
    // modes, so the second request costs nothing when the first succeeded.
    int count = mode_count;
    try {
        engine.eigen(mode_count);
    } catch (const fe::EngineError& e) {
        if (e.kind() == fe::EngineError::Kind::TooFewModes && e.availableModes() >= 1)
            count = e.availableModes();
    } catch (const std::exception&) {
        // compute_periods words it.
    }
    return compute_periods(engine, count);
}

MasterModeShapes master_mode_shapes(const fe::Engine& engine, const Table& Diap, int modes)
{
    return engine_step("No se pudieron leer las formas de modo de los pisos", [&] {
        MasterModeShapes shapes(static_cast<std::size_t>(modes));
        for (int n = 0; n < modes; ++n) {
            std::vector<double>& phi = shapes[static_cast<std::size_t>(n)];
            for (std::size_t j = 0; j < Diap.rows(); ++j) {
                const int master = static_cast<int>(Diap(j, 0));
                for (int dof : {1, 2, 6})
                    phi.push_back(engine.nodeEigenvector(master, n + 1, dof));
            }
        }
        return shapes;
    });
}

DirectionPeriod direction_period(const Periods& modes, const ModalParticipation& participation, const SeismicInputs& s)
{
    if (s.direction == Direction::None)
        throw DirectionError();
    DirectionPeriod dp;
    dp.mode = dominant_mode(participation, s.direction);
    dp.period = modes.periods.at(static_cast<std::size_t>(dp.mode));
    // The amplification factor alone: the coefficient with Z = U = S = R = 1.
    dp.C = espectro_E030({dp.period}, 1.0, 1.0, 1.0, s.Tp, s.Tl, 1.0).front();
    dp.coefficient = espectro_E030({dp.period}, s.Z, s.U, s.S, s.Tp, s.Tl, s.R).front();
    dp.C_over_R = dp.C / s.R;
    dp.C_over_R_design = std::max(dp.C_over_R, minimum_C_over_R);
    return dp;
}

std::vector<double> design_forces(const std::vector<double>& F, const DirectionPeriod& dp, const SeismicInputs& s,
                                  const std::vector<double>& P, const std::vector<double>& H)
{
    if (dp.C_over_R >= minimum_C_over_R)
        return F;
    if (dp.C_over_R > 0) {
        const double factor = minimum_C_over_R / dp.C_over_R;
        std::vector<double> out = F;
        for (double& f : out)
            f *= factor;
        return out;
    }
    // A spectrum of zero (Tp = 0) leaves nothing to scale: the minimum itself is the coefficient.
    return get_static_loads(s.Z * s.U * s.S * minimum_C_over_R, P, H, dp.period).F;
}

ModalStage run_modal_stage(fe::Engine& engine, const ModelInputs& in)
{
    ModalStage m;
    // 1-2. Model.
    m.tables = build_frame_model(engine, in);
    // 3. Periods, and the mode shapes at the masters for their participation.
    m.modes = compute_available_periods(engine);
    const int modes = static_cast<int>(m.modes.periods.size());
    m.shapes = master_mode_shapes(engine, m.tables.Diap, modes);
    // 4-7. Mass matrix, floor weights and heights; M itself is not kept.
    {
        const fe::PrintedMatrix M = assemble_mass_matrix(engine);
        m.N = M.size();
        m.MF = master_mass_block(M, in.nz);
    }
    m.B = ux_block(m.MF);
    m.P = floor_weights(m.B);
    m.H = floor_heights(in.nz, in.dz);
    m.participation = modal_participation(m.MF, m.shapes);
    return m;
}

namespace {

// The torsional check first: whether the structure is irregular sets the
// minimum spectral base shear (80 % or 90 % of the static one).
void run_checks(const ModelInputs& in, const ModalStage& modal, const DriftTable& unrounded, SeismicStage& r)
{
    const SeismicInputs& s = r.seismic;
    const bool along_x = s.direction == Direction::X;
    E030CheckInputs c;
    for (const DriftTable::Row& row : unrounded.rows())
        c.static_drifts_permille.push_back(along_x ? row.drift_x : row.drift_y);
    for (const MasterDisplacement& d : r.masters) {
        c.u.push_back(along_x ? d.ux : d.uy);
        c.rz.push_back(d.rz);
    }
    c.half_plan = half_plan_across(in, s.direction);
    c.storey_height = in.dz;
    c.drift_factor = 0.75 * s.R;
    c.Z = s.Z;
    c.building_height = in.nz * in.dz;
    const TorsionCheck torsion = check_torsion(c.u, c.rz, c.half_plan, c.storey_height, c.drift_factor);

    double V_static = 0;
    for (double f : r.F_design)
        V_static += f;
    r.spectral = spectral_analysis(modal.modes.eigenvalues, modal.shapes, modal.MF, modal.participation, s, in.dz,
                                   V_static, torsion.irregularity != TorsionalIrregularity::None);
    c.spectral_drifts_permille = r.spectral.drifts_permille;
    r.checks = e030_checks(c);
}

}  // namespace

SeismicStage run_seismic_stage(fe::Engine& engine, const ModelInputs& in, const ModalStage& modal,
                               const SeismicInputs& seismic)
{
    SeismicStage r;
    r.seismic = seismic;
    const SeismicInputs& s = r.seismic;
    // 9-10. Coefficients, the period of the direction, and the storey forces.
    r.C = espectro_E030(modal.modes.periods, s.Z, s.U, s.S, s.Tp, s.Tl, s.R);
    r.used = direction_period(modal.modes, modal.participation, s);
    StaticLoads loads = get_static_loads(r.used.coefficient, modal.P, modal.H, r.used.period);
    r.F = std::move(loads.F);
    r.k = loads.k;
    r.F_design = design_forces(r.F, r.used, s, modal.P, modal.H);
    // 11-12. Loads and the static step.
    apply_seismic_loads(engine, in, modal.tables.Diap, r.F, s.direction);
    run_static_step(engine);
    // 14-16. Shears and the drift table.
    r.VS = storey_shears(r.F_design);
    r.masters = master_displacements(engine, modal.tables.Diap);
    const DriftTable unrounded = make_drift_table(in, s.R, r.VS, r.masters);
    r.table = unrounded;
    r.table.round(4);
    run_checks(in, modal, unrounded, r);
    return r;
}

namespace {

StaticAnalysisResult combined(ModalStage modal, SeismicStage seismic)
{
    StaticAnalysisResult r;
    static_cast<ModalStage&>(r) = std::move(modal);
    static_cast<SeismicStage&>(r) = std::move(seismic);
    return r;
}

}  // namespace

StaticAnalysisResult run_static_analysis(fe::Engine& engine, const ModelInputs& in, const FieldSource& source)
{
    ModalStage modal = run_modal_stage(engine, in);
    // 8. The seismic fields are read only now.
    const SeismicInputs seismic = read_seismic_inputs(source);
    SeismicStage s = run_seismic_stage(engine, in, modal, seismic);
    return combined(std::move(modal), std::move(s));
}

StaticAnalysisResult run_static_analysis(fe::Engine& engine, const ModelInputs& in, const SeismicInputs& seismic)
{
    ModalStage modal = run_modal_stage(engine, in);
    SeismicStage s = run_seismic_stage(engine, in, modal, seismic);
    return combined(std::move(modal), std::move(s));
}

}  // namespace analysis
