// The gravity cases on frames the reference runs do not cover: no bay along
// Y or X (strips of half a bay on the beams) and none either way (the floor
// load at the nodes). The base holds the closed-form total, and every case
// is a right-hand side on the one factorisation of the model at rest.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/forces/design_forces.h"
#include "analysis/model/frame_model.h"
#include "analysis/check/static_method.h"
#include "analysis/common/units.h"
#include "analysis/rules/seismic_weight.h"
#include "engine/engine.h"

namespace analysis {
namespace {

struct StripCase {
    int nx, ny;
    double floor_area;  ///< per level, m^2: the tributary widths' sums multiplied
    double beam_length; ///< per level, m
};

class GravityStrips : public testing::TestWithParam<StripCase> {};

ModelInputs frame(int nx, int ny)
{
    ModelInputs in;
    in.nx = nx;
    in.ny = ny;
    in.nz = 2;
    in.dx = 5;
    in.dy = 4;
    in.dz = 3;
    in.fc = 210;
    in.b = 0.25;
    in.h = 0.5;
    in.a = 0.4;
    in.rho = 2400;
    in.wLive = 200;
    in.wLosa = 300;
    in.wAcab = 100;
    in.wTabi = 150;
    derive_concrete(in);
    derive_beam(in);
    derive_column(in);
    derive_floor_load(in);
    return in;
}

TEST_P(GravityStrips, BaseHoldsTheClosedFormTotal)
{
    const StripCase c = GetParam();
    const ModelInputs in = frame(c.nx, c.ny);
    fe::Engine engine;
    const FrameTables t = build_frame_model(engine, in);
    const DesignForces f = run_design_forces(engine, in, t, {}, {}, true);
    const int factorizations = engine.stiffnessFactorizations();
    EXPECT_EQ(factorizations, 1) << "one K for every case";

    const double g = units::g, columns = (c.nx + 1) * (c.ny + 1) * in.nz * in.dz;
    const double self = in.rho * in.Av * g * c.beam_length * in.nz + in.rho * in.Ac * g * columns;
    const double dead = in.nz * (in.wLosa + in.wAcab + in.wTabi) * g * c.floor_area + self;
    const double live = in.nz * in.wLive * g * c.floor_area;
    for (const auto& [r, expected] : {std::pair{&f.CM, dead}, std::pair{&f.CV, live}}) {
        double base = 0;
        for (std::size_t e = 0; e < f.members.size(); ++e)
            if (f.members[e].kind == MemberKind::Column && f.members[e].storey == 1)
                base += (*r)[e].end[0];
        EXPECT_NEAR(base, expected, 1e-12 * expected);
    }

    // The cases leave the model at rest on the same K: a nodal step now
    // is solved without factorising again.
    define_static_load_pattern(engine);
    engine.load(1000 + in.nz - 1, {1e5, 0, 0, 0, 0, 0});
    run_static_step(engine);
    EXPECT_EQ(engine.stiffnessFactorizations(), factorizations);
}

INSTANTIATE_TEST_SUITE_P(Frames, GravityStrips,
                         testing::Values(StripCase{2, 0, 10.0 * 2.0, 10.0}, StripCase{0, 2, 2.5 * 8.0, 8.0},
                                         StripCase{0, 0, 2.5 * 2.0, 0.0}, StripCase{2, 1, 10.0 * 4.0, 2 * 10.0 + 3 * 4.0}));

}  // namespace
}  // namespace analysis
