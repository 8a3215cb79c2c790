#pragma once
// Builds a regular grid frame with one rigid diaphragm per floor through the
// engine's commands, in the order and with the numbering the analysis uses:
// grid node tag = i*NL + j*(nx+1) + k at (k*dx, j*dy, i*dz); masters 1000+i at
// the plan centre; columns, then beams along X, then beams along Y.

#include "engine/engine.h"

#include <string>
#include <vector>

namespace fe::testing {

struct Section {
    double A = 0, J = 0, Iy = 0, Iz = 0;
    double massPerLength = 0;
};

struct GridFrame {
    int nx = 1, ny = 1, nz = 1;
    double dx = 5, dy = 5, dz = 3;
    double E = 0, G = 0;
    Section column, beam;
    double carga = 0;  ///< mass of one bay, kg
};

/// Issues every command of the model build; returns the master tags, level 1 first.
inline std::vector<int> buildGridFrame(Engine& engine, const GridFrame& g)
{
    const int nl = (g.nx + 1) * (g.ny + 1);
    engine.wipe();
    engine.model(3, 6);
    for (int i = 0; i <= g.nz; ++i)
        for (int j = 0; j <= g.ny; ++j)
            for (int k = 0; k <= g.nx; ++k)
                engine.node(i * nl + j * (g.nx + 1) + k, k * g.dx, j * g.dy, i * g.dz);

    std::vector<int> masters;
    for (int i = 0; i < g.nz; ++i) {
        const int master = 1000 + i;
        engine.node(master, g.dx * g.nx / 2.0, g.dy * g.ny / 2.0, g.dz * (i + 1));
        engine.fix(master, {0, 0, 1, 1, 1, 0});
        std::vector<int> slaves;
        for (int n = 0; n < nl; ++n)
            slaves.push_back((i + 1) * nl + n);
        engine.rigidDiaphragm(3, master, slaves);
        masters.push_back(master);
    }
    engine.fixZ(0.0, {1, 1, 1, 1, 1, 1}, 1e-6);
    engine.geomTransf(TransfType::PDelta, 1, {1, 0, 0});
    engine.geomTransf(TransfType::Linear, 2, {1, -1, 0});

    int tag = 0;
    auto member = [&](int a, int b, const Section& s, int transf) {
        engine.element({tag++, a, b, s.A, g.E, g.G, s.J, s.Iy, s.Iz, transf, s.massPerLength});
    };
    for (int c = 0; c < nl * g.nz; ++c)
        member(c, c + nl, g.column, 1);
    for (int i = 1; i <= g.nz; ++i)
        for (int j = 0; j <= g.ny; ++j)
            for (int k = 0; k < g.nx; ++k) {
                const int a = i * nl + j * (g.nx + 1) + k;
                member(a, a + 1, g.beam, 2);
            }
    for (int i = 1; i <= g.nz; ++i)
        for (int j = 0; j <= g.nx; ++j)
            for (int k = 0; k < g.ny; ++k) {
                const int a = i * nl + j + k * (g.nx + 1);
                member(a, a + g.nx + 1, g.beam, 2);
            }

    // Tributary share of one bay: 0.25 at a plan corner, 0.5 on an edge, 1 inside.
    for (int i = 0; i <= g.nz; ++i)
        for (int j = 0; j <= g.ny; ++j)
            for (int k = 0; k <= g.nx; ++k) {
                const int outer = (k == 0 || k == g.nx) + (j == 0 || j == g.ny);
                const double f = i == 0 ? 0.0 : outer == 2 ? 0.25 : outer == 1 ? 0.5 : 1.0;
                engine.mass(i * nl + j * (g.nx + 1) + k, {f * g.carga, f * g.carga, 0.0});
            }
    return masters;
}

/// The analysis sequence that assembles the mass matrix: returns it as printA gives it.
inline PrintedMatrix massMatrix(Engine& engine)
{
    engine.wipeAnalysis();
    engine.system(System::FullGeneral);
    engine.numberer(Numberer::Plain);
    engine.constraints(Constraints::Transformation);
    engine.algorithm(Algorithm::Linear);
    engine.analysis(AnalysisType::Transient);
    engine.integrator(GimmeMCK{1.0, 0.0, 0.0});
    engine.analyze(1, 0.0);
    return engine.printA();
}

/// The linear static step; returns the analyze status.
inline int staticStep(Engine& engine)
{
    engine.wipeAnalysis();
    engine.constraints(Constraints::Transformation);
    engine.numberer(Numberer::Plain);
    engine.system(System::FullGeneral);
    engine.algorithm(Algorithm::Linear);
    engine.integrator(LoadControl{1.0});
    engine.analysis(AnalysisType::Static);
    return engine.analyze(1);
}

/// Why the last analyze failed, for a test's message; empty after a success.
inline std::string failureText(const Engine& engine)
{
    return engine.lastAnalyzeError() ? engine.lastAnalyzeError()->what() : std::string();
}

}  // namespace fe::testing
