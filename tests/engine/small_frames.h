#pragma once
// Small models the engine tests share.

#include "engine/engine.h"
#include "support/grid_frame.h"

#include <Eigen/Core>
#include <vector>

namespace fe::testing {

/// A 3 x 3-bay square plan on 4 storeys: 204 equations, enough DOFs with
/// mass (76) for the Lanczos iteration rather than the small-model path, and
/// the X and Y modes in pairs of one eigenvalue.
inline GridFrame smallSquareGrid()
{
    GridFrame g;
    g.nx = g.ny = 3;
    g.nz = 4;
    g.E = 2.1e10;
    g.G = 8.9e9;
    g.column = {0.16, 3.6e-3, 2.1e-3, 2.1e-3, 384};
    g.beam = {0.125, 1.8e-3, 6.5e-4, 2.6e-3, 300};
    g.carga = 15000;
    return g;
}

/// m*M + k*K of the engine's model, assembled by a GimmeMCK step, as a dense matrix.
inline Eigen::MatrixXd denseSystemMatrix(Engine& engine, GimmeMCK weights)
{
    engine.analysis(AnalysisType::Transient);
    engine.integrator(weights);
    engine.analyze(1, 0.0);
    const int n = engine.systemSize();
    const std::vector<double> a = engine.printA().toDense();  // row after row
    return Eigen::Map<const Eigen::MatrixXd>(a.data(), n, n).transpose();
}

}  // namespace fe::testing
