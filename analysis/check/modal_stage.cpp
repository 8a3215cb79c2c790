#include "analysis/check/modal_stage.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "analysis/common/engine_messages.h"
#include "analysis/common/errors.h"
#include "analysis/model/frame_dimensions.h"
#include "analysis/model/frame_model.h"
#include "analysis/common/units.h"
#include "engine/engine.h"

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
    } catch (const std::bad_alloc&) {
        throw;  // memory ran out: not the data's fault, and worded where it is caught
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

namespace {

bool same_eigenvalue(double a, double b) { return std::abs(a - b) <= 1e-9 * std::abs(a); }

/// As many of the lowest `count` eigenvalues as the model has (all its modes when it has fewer):
/// a model with fewer DOFs carrying mass says how many it has. The engine keeps
/// the modes, so the second request costs nothing when the first succeeded.
Periods available_periods(fe::Engine& engine, int count)
{
    try {
        engine.eigen(count);
    } catch (const fe::EngineError& e) {
        if (e.kind() == fe::EngineError::Kind::TooFewModes && e.availableModes() >= 1)
            count = e.availableModes();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        // compute_periods words it.
    }
    return compute_periods(engine, count);
}

bool reaches_90_both(const ModalParticipation& p)
{
    return reaches_90(p, Direction::X) && reaches_90(p, Direction::Y);
}

/// 2, 3... times mode_count modes until they reach 90 % along X and along Y
/// or the model has no more; a set never ends inside a group of equal
/// periods. The engine is left holding the modes of `m` again, which the
/// drawings read.
std::optional<ModeSet> modes_reaching_90(fe::Engine& engine, ModalResult& m)
{
    const int base = static_cast<int>(m.modes.periods.size());
    if (base < mode_count || reaches_90_both(m.participation))
        return std::nullopt;
    ModeSet set;
    for (int n = 2 * mode_count;; n += mode_count) {
        // One mode beyond n says whether mode n+1 continues mode n's group; the probe grows with the group.
        Periods probe;
        int available = 0;
        for (int ask = n + 1;; ask = n + 1) {
            probe = available_periods(engine, ask);
            ++m.extra_eigen_calls;
            available = static_cast<int>(probe.eigenvalues.size());
            n = std::min(n, available);
            while (n < available && same_eigenvalue(probe.eigenvalues[n - 1], probe.eigenvalues[n]))
                ++n;
            if (n < available || available < ask)
                break;
        }
        set.modes.eigenvalues.assign(probe.eigenvalues.begin(), probe.eigenvalues.begin() + n);
        set.modes.periods.assign(probe.periods.begin(), probe.periods.begin() + n);
        set.shapes = master_mode_shapes(engine, m.tables.Diap, n);
        set.participation = modal_participation(m.MF, set.shapes);
        if (reaches_90_both(set.participation) || n >= available)
            break;
    }
    compute_periods(engine, base);
    ++m.extra_eigen_calls;
    return set;
}

}  // namespace

Periods compute_available_periods(fe::Engine& engine) { return available_periods(engine, mode_count); }

ModalResult run_modal_stage(fe::Engine& engine, const ModelInputs& in)
{
    ModalResult m;
    m.tables = build_frame_model(engine, in);
    m.modes = compute_available_periods(engine);
    const int modes = static_cast<int>(m.modes.periods.size());
    m.shapes = master_mode_shapes(engine, m.tables.Diap, modes);
    {
        // M itself is not kept: only its masters' block.
        const fe::PrintedMatrix M = assemble_mass_matrix(engine);
        m.N = M.size();
        m.MF = master_mass_block(M, in.nz);
    }
    m.B = ux_block(m.MF);
    m.P = floor_weights(m.B);
    m.H = floor_heights(in);
    m.participation = modal_participation(m.MF, m.shapes);
    m.more_modes = modes_reaching_90(engine, m);
    return m;
}

}  // namespace analysis
