#include "analysis/frame_model.h"

#include "analysis/seismic_weight.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "analysis/engine_messages.h"
#include "analysis/errors.h"

namespace analysis {
namespace {

int tag_of(double stored) { return static_cast<int>(stored); }

void define_nodes(fe::Engine& engine, const Table& nodes)
{
    for (std::size_t r = 0; r < nodes.rows(); ++r)
        engine.node(tag_of(nodes(r, 0)), nodes(r, 1), nodes(r, 2), nodes(r, 3));
}

void define_diaphragms(fe::Engine& engine, const Table& nodes, const Table& diap)
{
    for (std::size_t d = 0; d < diap.rows(); ++d) {
        const int master = tag_of(diap(d, 0));
        engine.node(master, diap(d, 1), diap(d, 2), diap(d, 3));
        engine.fix(master, {0, 0, 1, 1, 1, 0});
        // Both z values are the same product of level and storey height,
        // so exact comparison finds every node of the level.
        std::vector<int> slaves;
        for (std::size_t r = 0; r < nodes.rows(); ++r)
            if (nodes(r, 3) == diap(d, 3))
                slaves.push_back(tag_of(nodes(r, 0)));
        engine.rigidDiaphragm(3, master, slaves);
    }
}

void define_members(fe::Engine& engine, const ModelInputs& in, const Table& elems)
{
    for (std::size_t r = 0; r < elems.rows(); ++r) {
        fe::ElasticBeamColumn e;
        e.tag = tag_of(elems(r, 0));
        e.iNode = tag_of(elems(r, 1));
        e.jNode = tag_of(elems(r, 2));
        e.E = in.E;
        e.G = in.G;
        const int kind = tag_of(elems(r, 3));
        if (kind == 1) {
            e.A = in.Ac;
            e.J = in.Jxxc;
            e.Iy = in.Iyc;
            e.Iz = in.Izc;
            e.transfTag = 1;
            e.massPerLength = in.column_mass_per_length();
        } else {
            e.A = in.Av;
            e.J = in.Jxxv;
            e.Iy = in.Iyv;
            e.Iz = in.Izv;
            e.transfTag = kind;
            e.massPerLength = in.beam_mass_per_length();
        }
        engine.element(e);
    }
}

// The rows of Nodes go level by level, (nx + 1)(ny + 1) nodes each.
void define_masses(fe::Engine& engine, const ModelInputs& in, const Table& nodes)
{
    const std::size_t per_level = static_cast<std::size_t>(in.nx + 1) * static_cast<std::size_t>(in.ny + 1);
    for (std::size_t r = 0; r < nodes.rows(); ++r) {
        const double f = nodes(r, 4);
        const double carga = bay_floor_mass(in, static_cast<int>(r / per_level));
        engine.mass(tag_of(nodes(r, 0)), {f * carga, f * carga, 0.0});
    }
}

}  // namespace

FrameTables build_frame_model(fe::Engine& engine, const ModelInputs& in)
{
    engine.wipe();
    FrameTables t;
    try {
        t = GeoModel2(in.dx, in.dy, in.dz, in.nx, in.ny, in.nz);
    } catch (const std::invalid_argument& e) {
        throw AnalysisError(std::string("No se pudo generar la grilla del pórtico: ") + e.what());
    }
    return engine_step("No se pudo construir el modelo del pórtico", [&] {
        engine.model(3, 6);
        define_nodes(engine, t.Nodes);
        define_diaphragms(engine, t.Nodes, t.Diap);
        engine.fixZ(0.0, {1, 1, 1, 1, 1, 1}, 1e-06);
        engine.geomTransf(fe::TransfType::PDelta, 1, {1, 0, 0});
        engine.geomTransf(fe::TransfType::Linear, 2, {1, -1, 0});
        define_members(engine, in, t.Elems);
        define_masses(engine, in, t.Nodes);
        return t;
    });
}

}  // namespace analysis
