#include "analysis/model/frame_model.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "analysis/model/centre_of_mass.h"
#include "analysis/common/engine_messages.h"
#include "analysis/common/errors.h"
#include "analysis/model/frame_dimensions.h"
#include "analysis/rules/seismic_weight.h"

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
        // Both z values are the same grid line's, so exact comparison finds
        // every node of the level.
        std::vector<int> slaves;
        for (std::size_t r = 0; r < nodes.rows(); ++r)
            if (nodes(r, 3) == diap(d, 3))
                slaves.push_back(tag_of(nodes(r, 0)));
        engine.rigidDiaphragm(3, master, slaves);
    }
}

int grid_level_nodes(const ModelInputs& in) { return (in.nx + 1) * (in.ny + 1); }

// Columns run from their lower node up, so the lower node's level is the storey below.
int storey_of_column(const ModelInputs& in, const Table& elems, std::size_t r)
{
    return tag_of(elems(r, 1)) / grid_level_nodes(in) + 1;
}

bool is_column(const Table& elems, std::size_t r) { return tag_of(elems(r, 3)) == 1; }

// sections: column_sections(in).
double mass_per_length(const ModelInputs& in, const std::vector<ColumnSection>& sections, const Table& elems,
                       std::size_t r)
{
    if (!is_column(elems, r))
        return in.beam_mass_per_length();
    return in.rho * sections[static_cast<std::size_t>(storey_of_column(in, elems, r) - 1)].A;
}

void define_members(fe::Engine& engine, const ModelInputs& in, const Table& elems)
{
    const std::vector<ColumnSection> sections = column_sections(in);
    for (std::size_t r = 0; r < elems.rows(); ++r) {
        fe::ElasticBeamColumn e;
        e.tag = tag_of(elems(r, 0));
        e.iNode = tag_of(elems(r, 1));
        e.jNode = tag_of(elems(r, 2));
        e.E = in.E;
        e.G = in.G;
        if (is_column(elems, r)) {
            const ColumnSection c = in.column_sides.empty()
                                        ? ColumnSection{in.Ac, in.Izc, in.Iyc, in.betac, in.Jxxc}
                                        : sections[static_cast<std::size_t>(storey_of_column(in, elems, r) - 1)];
            e.A = c.A;
            e.J = c.J;
            e.Iy = c.Iy;
            e.Iz = c.Iz;
            e.transfTag = 1;
        } else {
            e.A = in.Av;
            e.J = in.Jxxv;
            e.Iy = in.Iyv;
            e.Iz = in.Izv;
            e.transfTag = tag_of(elems(r, 3));
        }
        e.massPerLength = mass_per_length(in, sections, elems, r);
        engine.element(e);
    }
}

// Each master at its level's centre of mass. A level without any mass has no
// centre; its master stays at the plan's centre (the eigen analysis then
// reports the missing mass).
void place_masters(FrameTables& t, const std::vector<double>& lumped, int nz)
{
    std::vector<PlanPoint> centres;
    try {
        centres = centres_of_mass(t.Nodes, lumped, nz);
    } catch (const std::invalid_argument&) {
        return;
    }
    for (std::size_t i = 0; i < centres.size(); ++i) {
        t.Diap(i, 1) = centres[i].x;
        t.Diap(i, 2) = centres[i].y;
    }
}

}  // namespace

std::vector<double> floor_masses(const ModelInputs& in, const Table& nodes)
{
    const bool equal_bays = in.bays_x.empty() && in.bays_y.empty();
    const int NL = grid_level_nodes(in);
    std::vector<double> out;
    for (std::size_t r = 0; r < nodes.rows(); ++r) {
        const int n = tag_of(nodes(r, 0));
        const int k = n % NL % (in.nx + 1);
        const int j = n % NL / (in.nx + 1);
        const int level = n / NL;
        if (level == 0)
            out.push_back(0.0);  // the base: supports, no floor
        else if (equal_bays)
            out.push_back(nodes(r, 4) * bay_floor_mass(in, level));
        else
            out.push_back(floor_load(in, level) * tributary_width_x(in, k) * tributary_width_y(in, j));
    }
    return out;
}

FrameTables frame_tables(const ModelInputs& in)
{
    FrameTables t;
    try {
        t = GeoModel2(grid_lines(in));
        if (!has_lists(in))
            return t;
        const std::vector<ColumnSection> sections = column_sections(in);
        std::vector<double> per_length;
        for (std::size_t r = 0; r < t.Elems.rows(); ++r)
            per_length.push_back(mass_per_length(in, sections, t.Elems, r));
        const std::vector<double> lumped = lumped_node_masses(t.Nodes, t.Elems, floor_masses(in, t.Nodes), per_length);
        place_masters(t, lumped, in.nz);
    } catch (const std::invalid_argument& e) {
        throw AnalysisError(std::string("No se pudo generar la grilla del pórtico: ") + e.what());
    }
    return t;
}

FrameTables build_frame_model(fe::Engine& engine, const ModelInputs& in)
{
    engine.wipe();
    const FrameTables t = frame_tables(in);
    return engine_step("No se pudo construir el modelo del pórtico", [&] {
        engine.model(3, 6);
        define_nodes(engine, t.Nodes);
        define_diaphragms(engine, t.Nodes, t.Diap);
        engine.fixZ(0.0, {1, 1, 1, 1, 1, 1}, 1e-06);
        // Every step is first-order: no axial force may stiffen or soften a
        // column (a gravity case's would, in a P-Delta transformation).
        engine.geomTransf(fe::TransfType::Linear, 1, {1, 0, 0});
        engine.geomTransf(fe::TransfType::Linear, 2, {1, -1, 0});
        define_members(engine, in, t.Elems);
        const std::vector<double> masses = floor_masses(in, t.Nodes);
        for (std::size_t r = 0; r < t.Nodes.rows(); ++r)
            engine.mass(tag_of(t.Nodes(r, 0)), {masses[r], masses[r], 0.0});
        return t;
    });
}

}  // namespace analysis
