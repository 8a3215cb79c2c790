// Properties of random small frames: the grid tables keep their invariants,
// and the analysis of any of them either runs to its end with consistent
// equations, weights and forces, or ends with an AnalysisError.
//
// Each case draws its frame from its own seed; a failure prints the seed,
// and TERVANE_SEED=<seed> TERVANE_CASES=1 replays that case alone.

#include "analysis/common/errors.h"
#include "analysis/model/frame_model.h"
#include "analysis/inputs/geo_model.h"
#include "analysis/inputs/model_inputs.h"
#include "analysis/check/seismic_check.h"
#include "analysis/files/read_inputs.h"
#include "analysis/common/units.h"
#include "analysis/rules/seismic_weight.h"
#include "engine/engine.h"

#include "support/usual_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace analysis {
namespace {

unsigned env_or(const char* name, unsigned fallback)
{
    const char* value = std::getenv(name);
    return value ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : fallback;
}

struct RandomFrame {
    ModelInputs in;
    SeismicInputs seismic;
};

RandomFrame draw_frame(std::mt19937& rng, int min_storeys)
{
    const auto count = [&rng](int lo) { return std::uniform_int_distribution<int>(lo, 4)(rng); };
    const auto length = [&rng] { return std::uniform_int_distribution<int>(1, 8)(rng); };
    const auto real = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    RandomFrame f;
    ModelInputs& in = f.in;
    in.dx = length();
    in.nx = count(0);
    in.dy = length();
    in.ny = count(0);
    in.dz = length();
    in.nz = count(min_storeys);
    in.fc = real(100, 450);
    derive_concrete(in);
    in.b = real(0.15, 0.6);
    in.h = real(0.2, 0.9);
    derive_beam(in);
    in.a = real(0.2, 0.8);
    derive_column(in);
    in.rho = real(1500, 3000);
    in.wLive = real(0, 500);
    in.wLosa = real(0, 500);
    in.wAcab = real(0, 200);
    in.wTabi = real(0, 300);
    derive_floor_load(in);
    SeismicInputs& s = f.seismic;
    s.Z = real(0.1, 0.45);
    s.U = real(1, 1.5);
    s.S = real(0.8, 2);
    s.Tp = real(0.4, 1);
    s.Tl = real(1.5, 3);
    s.R = real(1, 8);
    s.direction = static_cast<Direction>(std::uniform_int_distribution<int>(0, 1)(rng));
    return f;
}

std::string describe(unsigned seed, const ModelInputs& in)
{
    return "seed " + std::to_string(seed) + " (TERVANE_SEED=" + std::to_string(seed) +
           " TERVANE_CASES=1): " + std::to_string(in.nx) + " x " + std::to_string(in.ny) + " x " +
           std::to_string(in.nz) + " bays of " + std::to_string(in.dx) + " x " + std::to_string(in.dy) + " x " +
           std::to_string(in.dz) + " m";
}

bool near(double a, double b, double rel = 1e-10)
{
    return std::abs(a - b) <= rel * std::max(std::abs(a), std::abs(b));
}

void check_tables(const FrameTables& t, const ModelInputs& in)
{
    const std::size_t NL = std::size_t(in.nx + 1) * (in.ny + 1);
    ASSERT_EQ(t.Nodes.rows(), NL * (in.nz + 1));
    ASSERT_EQ(t.Nodes.cols(), 5u);
    for (std::size_t r = 0; r < t.Nodes.rows(); ++r)
        ASSERT_EQ(t.Nodes(r, 0), double(r)) << "node row " << r;

    // Every level above the base carries nx * ny bays; the base none.
    for (std::size_t level = 0; level <= std::size_t(in.nz); ++level) {
        double sum = 0;
        for (std::size_t r = level * NL; r < (level + 1) * NL; ++r)
            sum += t.Nodes(r, 4);
        if (level == 0) {
            EXPECT_EQ(sum, 0.0);
        } else if (in.nx >= 1 && in.ny >= 1) {
            EXPECT_EQ(sum, double(in.nx * in.ny)) << "level " << level;
        }
    }

    ASSERT_EQ(t.Elems.cols(), 4u);
    for (std::size_t r = 0; r < t.Elems.rows(); ++r) {
        ASSERT_EQ(t.Elems(r, 0), double(r)) << "member row " << r;
        const double i = t.Elems(r, 1);
        const double j = t.Elems(r, 2);
        ASSERT_TRUE(i >= 0 && j >= 0 && i < t.Nodes.rows() && j < t.Nodes.rows()) << "member " << r;
        // One axis grows by a positive length, the other two stay.
        double d[3];
        for (int c = 0; c < 3; ++c)
            d[c] = t.Nodes(std::size_t(j), c + 1) - t.Nodes(std::size_t(i), c + 1);
        const int kind = int(t.Elems(r, 3));
        const bool along_x = d[0] > 0 && d[1] == 0 && d[2] == 0;
        const bool along_y = d[0] == 0 && d[1] > 0 && d[2] == 0;
        const bool along_z = d[0] == 0 && d[1] == 0 && d[2] > 0;
        EXPECT_TRUE(kind == 1 ? along_z : kind == 2 && (along_x || along_y))
            << "member " << r << " kind " << kind << " runs " << d[0] << ", " << d[1] << ", " << d[2];
    }

    ASSERT_EQ(t.Diap.rows(), std::size_t(in.nz));
    for (std::size_t level = 0; level < t.Diap.rows(); ++level) {
        EXPECT_EQ(t.Diap(level, 0), 1000.0 + level);
        EXPECT_EQ(t.Diap(level, 1), in.nx * in.dx / 2.0);
        EXPECT_EQ(t.Diap(level, 2), in.ny * in.dy / 2.0);
        // Exactly the z of the grid nodes of its level.
        EXPECT_EQ(t.Diap(level, 3), t.Nodes((level + 1) * NL, 3)) << "master of level " << level + 1;
    }
}

// The mass the free translations carry: the floor masses, and each member's
// rho A L / 2 at every end above the fixed base.
double free_mass(const FrameTables& t, const ModelInputs& in)
{
    double total = 0;
    for (std::size_t r = 0; r < t.Nodes.rows(); ++r)
        total += t.Nodes(r, 4) * in.Carga;
    for (std::size_t r = 0; r < t.Elems.rows(); ++r) {
        const std::size_t i = std::size_t(t.Elems(r, 1));
        const std::size_t j = std::size_t(t.Elems(r, 2));
        double L2 = 0;
        for (int c = 1; c <= 3; ++c)
            L2 += std::pow(t.Nodes(j, c) - t.Nodes(i, c), 2);
        const double per_length = t.Elems(r, 3) == 1 ? in.rho * in.Ac : in.rho * in.Av;
        const double half = per_length * std::sqrt(L2) / 2;
        for (std::size_t end : {i, j})
            if (t.Nodes(end, 3) != 0)
                total += half;
    }
    return total;
}

TEST(FrameProperties, GridTablesKeepTheirInvariants)
{
    const unsigned first = env_or("TERVANE_SEED", 20240611);
    const unsigned cases = env_or("TERVANE_CASES", 200);
    for (unsigned seed = first; seed < first + cases; ++seed) {
        std::mt19937 rng(seed);
        const ModelInputs in = draw_frame(rng, 0).in;
        SCOPED_TRACE(describe(seed, in));
        check_tables(GeoModel2(in.dx, in.dy, in.dz, in.nx, in.ny, in.nz), in);
        if (HasFatalFailure())
            return;
    }
}

TEST(FrameProperties, AnalysesBalanceOrEndWithAnAnalysisError)
{
    const unsigned first = env_or("TERVANE_SEED", 20240611);
    const unsigned cases = env_or("TERVANE_CASES", 200);
    fe::Engine engine;
    unsigned refused = 0;
    for (unsigned seed = first; seed < first + cases; ++seed) {
        std::mt19937 rng(seed);
        const RandomFrame f = draw_frame(rng, 1);
        const ModelInputs& in = f.in;
        SCOPED_TRACE(describe(seed, in));
        const int NL = (in.nx + 1) * (in.ny + 1);
        const int equations = 3 * in.nz * (NL + 1);

        // The model alone, under no load: its equations, whatever its modes.
        build_frame_model(engine, in);
        EXPECT_EQ(engine.getNodeTags().size(), std::size_t(NL * (in.nz + 1) + in.nz));
        run_static_step(engine);
        EXPECT_EQ(engine.systemSize(), equations);

        SeismicCheck check;
        try {
            check = run_seismic_check(engine, in, [&f] { return f.seismic; }, CheckedDirections::Chosen, {});
        } catch (const AnalysisError&) {
            ++refused;  // too few modes with mass: a report, not a crash
            continue;
        }
        const ModalResult& m = check.modal;
        const StaticMethodResult& r = check.chosen().static_method;
        EXPECT_EQ(m.N, equations);
        ASSERT_EQ(m.P.size(), std::size_t(in.nz));
        double weight = 0;
        for (double p : m.P)
            weight += p;
        EXPECT_TRUE(near(weight, units::g * free_mass(m.tables, in))) << weight;

        ASSERT_EQ(r.F.size(), std::size_t(in.nz));
        double force = 0;
        for (double F : r.F)
            force += F;
        const double base_shear = r.used.coefficient * weight;
        EXPECT_TRUE(near(force, base_shear)) << force << " vs " << base_shear;
        const double design = base_shear * r.used.C_over_R_design / r.used.C_over_R;
        EXPECT_TRUE(near(r.VS.front(), design)) << r.VS.front() << " vs " << design;
        EXPECT_EQ(r.table.rows().size(), std::size_t(in.nz));
        if (HasFatalFailure())
            return;
    }
    std::printf("%u of %u random frames ended with an AnalysisError (too few modes)\n", refused, cases);
    EXPECT_LT(refused, cases);  // most frames do analyse
}

// Values the form lets through but no building has: each ends with a table
// of finite numbers or with an error that says why, never with inf or NaN.
TEST(FrameProperties, ExtremeValuesEndWithFiniteNumbersOrAnError)
{
    const std::vector<std::pair<Field, const char*>> cases = {
        {Field::Fc, "1e308"}, {Field::Fc, "1e-300"},     {Field::A, "1e-100"},     {Field::A, "1e100"},
        {Field::A, "1e-30"},  {Field::B, "1e-200"},      {Field::H, "1e200"},      {Field::Rho, "1e308"},
        {Field::Rho, "0"},    {Field::WLosa, "1e308"},   {Field::WLive, "1e-320"}, {Field::Z, "1e308"},
        {Field::S, "0"},      {Field::Tp, "1e308"},      {Field::Tl, "1e-308"},    {Field::R, "1e-300"},
        {Field::R, "1e308"},  {Field::Dx, "2000000000"}, {Field::Dz, "1000000"},
    };
    fe::Engine engine;
    for (const auto& [field, text] : cases) {
        SCOPED_TRACE(caption(field) + " = " + text);
        TextFieldSource form = test::usual_form();
        form.set(field, text);
        if (field == Field::WLosa)
            form.set(Field::WAcab, text);  // their sum overflows
        try {
            const ModelInputs in = read_model_inputs(form);
            const SeismicCheck r = run_seismic_check(engine, in, form);
            for (const DriftTable::Row& row : r.chosen().static_method.table.rows())
                for (double v : {row.vx, row.ux_max, row.uy_max, row.drift_x, row.drift_y})
                    EXPECT_TRUE(std::isfinite(v)) << "level " << row.nivel;
        } catch (const InputError& e) {
            EXPECT_STRNE(e.what(), "");
        } catch (const AnalysisError& e) {
            EXPECT_STRNE(e.what(), "");
        }
    }
}

}  // namespace
}  // namespace analysis
