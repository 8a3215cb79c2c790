/*
 * Builds a regular frame in an engine after wiping what it held. Nodes come first, because
 * diaphragms and elements refer to them by tag; columns then use transformation 1 and beams
 * transformation 2, with element tags counted from 0. Masses go on the floor grid nodes, not on
 * the masters.
 */
#include "engine_models.h"

#include "engine/engine.h"

#include <vector>

void build_frame(fe::Engine& engine, int nx, int ny, int nz, double bay, double storey)
{
    engine.wipe();
    engine.model(3, 6);
    // On a 2 x 1 plan, (1, 1, 1) gives (1 x 2 + 1) x 3 + 1 = 10. Grid tags must stay below 1000,
    // where the masters begin.
    auto tag = [&](int i, int j, int k) { return (k * (ny + 1) + j) * (nx + 1) + i; };
    for (int k = 0; k <= nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                engine.node(tag(i, j, k), i * bay, j * bay, k * storey);
    for (int k = 1; k <= nz; ++k) {
        const int master = 1000 + k - 1;
        engine.node(master, 0.5 * nx * bay, 0.5 * ny * bay, k * storey);
        // Leaves the master free along X and Y and about Z, the in-plane motions of a floor.
        engine.fix(master, {0, 0, 1, 1, 1, 0});
        std::vector<int> slaves;
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                slaves.push_back(tag(i, j, k));
        engine.rigidDiaphragm(3, master, slaves);
    }
    engine.fixZ(0.0, {1, 1, 1, 1, 1, 1}, 1e-6);
    engine.geomTransf(fe::TransfType::PDelta, 1, {1, 0, 0});
    // Parallel to neither X nor Y, so one orientation vector serves beams both ways.
    engine.geomTransf(fe::TransfType::Linear, 2, {1, -1, 0});

    const double E = 2.17e10;
    const double G = E / 2.3;
    const double a = 0.5;           // square column side
    const double b = 0.3, h = 0.5;  // beam base and height
    const double Ac = a * a, Ic = a * a * a * a / 12, Jc = 0.141 * a * a * a * a;
    const double Av = b * h, Izv = b * h * h * h / 12, Iyv = h * b * b * b / 12, Jv = 0.196 * h * b * b * b;
    const double rho = 2400;
    int element = 0;
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                engine.element({element++, tag(i, j, k), tag(i, j, k + 1), Ac, E, G, Jc, Ic, Ic, 1, rho * Ac});
    for (int k = 1; k <= nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                if (i < nx)
                    engine.element({element++, tag(i, j, k), tag(i + 1, j, k), Av, E, G, Jv, Iyv, Izv, 2, rho * Av});
                if (j < ny)
                    engine.element({element++, tag(i, j, k), tag(i, j + 1, k), Av, E, G, Jv, Iyv, Izv, 2, rho * Av});
            }
    for (int k = 1; k <= nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                engine.mass(tag(i, j, k), {5000.0, 5000.0, 0.0});
}
