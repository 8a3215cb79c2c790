// The analysis of the reference frames, compared with the figures of the
// original program's run (tests/data/*.json).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/engine_messages.h"
#include "analysis/errors.h"
#include "analysis/frame_model.h"
#include "analysis/read_inputs.h"
#include "analysis/static_analysis.h"
#include "analysis/text_field_source.h"
#include "engine/engine.h"

namespace analysis {
namespace {

using nlohmann::json;

json load_reference(const std::string& name)
{
    std::ifstream file(std::string(TERVANE_TEST_DATA_DIR) + "/" + name + ".json");
    EXPECT_TRUE(file) << name;
    return json::parse(file);
}

// The reference inputs typed into the form.
TextFieldSource form_of(const json& inputs)
{
    const std::pair<Field, const char*> keys[] = {
        {Field::Dx, "dx"},       {Field::Nx, "nx"},       {Field::Dy, "dy"},       {Field::Ny, "ny"},
        {Field::Dz, "dz"},       {Field::Nz, "nz"},       {Field::Fc, "fc"},       {Field::B, "b"},
        {Field::H, "h"},         {Field::A, "a"},         {Field::Rho, "rho"},     {Field::WLive, "wLive"},
        {Field::WLosa, "wLosa"}, {Field::WAcab, "wAcab"}, {Field::WTabi, "wTabi"}, {Field::Z, "Z"},
        {Field::U, "U"},         {Field::S, "S"},         {Field::Tp, "Tp"},       {Field::Tl, "Tl"},
        {Field::R, "R"}};
    TextFieldSource form;
    for (const auto& [field, key] : keys)
        form.set(field, inputs.at(key).dump());
    const std::string direction = inputs.at("direction");
    form.set_direction(direction == "X" ? Direction::X : direction == "Y" ? Direction::Y : Direction::None);
    return form;
}

void expect_relative(const std::vector<double>& actual, const json& expected, double tol, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const double e = expected[i];
        EXPECT_NEAR(actual[i], e, tol * std::abs(e)) << what << "[" << i << "]";
    }
}

void expect_mass_block(const Table& MF, const json& expected)
{
    ASSERT_EQ(MF.rows(), expected.size());
    double largest = 0;
    for (const json& row : expected)
        for (double v : row)
            largest = std::max(largest, std::abs(v));
    for (std::size_t r = 0; r < MF.rows(); ++r)
        for (std::size_t c = 0; c < MF.cols(); ++c)
            EXPECT_NEAR(MF(r, c), expected[r][c].get<double>(), 1e-9 * largest) << "MF(" << r << "," << c << ")";
}

class ReferenceModel : public testing::TestWithParam<const char*> {};

TEST_P(ReferenceModel, ReproducesTheReferenceRun)
{
    const json ref = load_reference(GetParam());
    const TextFieldSource form = form_of(ref.at("inputs"));
    const ModelInputs in = read_model_inputs(form);
    fe::Engine engine;
    int drawn = 0;
    const StaticAnalysisResult r = run_static_analysis(
        engine, in, [&form] { return read_seismic_inputs(form); }, [&drawn] { ++drawn; });

    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(r.N, ref.at("N").get<int>());
    expect_relative(r.modes.eigenvalues, ref.at("eigen").at("values"), 1e-9, "eigenvalues");
    expect_relative(r.modes.periods, ref.at("periods"), 1e-9, "periods");
    expect_mass_block(r.MF, ref.at("MF"));
    expect_relative(r.P, ref.at("P"), 1e-9, "P");
    EXPECT_NEAR(r.C.front(), ref.at("C_1").get<double>(), 1e-12);
    EXPECT_EQ(r.k, ref.at("k").get<double>());
    expect_relative(r.F, ref.at("F"), 1e-9, "F");
    expect_relative(r.VS, ref.at("VS"), 1e-9, "VS");

    const json& disp = ref.at("master_disp");
    ASSERT_EQ(r.masters.size(), disp.size());
    double largest = 0;
    for (const json& d : disp)
        for (const char* key : {"ux", "uy", "rz"})
            largest = std::max(largest, std::abs(d.at(key).get<double>()));
    for (std::size_t j = 0; j < disp.size(); ++j) {
        EXPECT_EQ(r.masters[j].tag, disp[j].at("master").get<int>());
        EXPECT_NEAR(r.masters[j].ux, disp[j].at("ux").get<double>(), 1e-8 * largest) << j;
        EXPECT_NEAR(r.masters[j].uy, disp[j].at("uy").get<double>(), 1e-8 * largest) << j;
        EXPECT_NEAR(r.masters[j].rz, disp[j].at("rz").get<double>(), 1e-8 * largest) << j;
    }

    const json& rounded = ref.at("drift_table_round4");
    ASSERT_EQ(r.table.row_count(), rounded.size());
    for (std::size_t row = 0; row < rounded.size(); ++row)
        for (std::size_t c = 0; c < DriftTable::column_count; ++c)
            EXPECT_EQ(r.table.value(row, c), rounded[row][c].get<double>()) << row << "," << c;
}

INSTANTIATE_TEST_SUITE_P(Frames, ReferenceModel, testing::Values("B", "C", "H"));

TEST(ReferenceModelA, EndsAtThePeriodsButItsFloorMassIsThere)
{
    const json ref = load_reference("A");
    const TextFieldSource form = form_of(ref.at("inputs"));
    const ModelInputs in = read_model_inputs(form);
    fe::Engine engine;
    bool seismic_read = false;
    EXPECT_THROW(run_static_analysis(engine, in,
                                     [&] {
                                         seismic_read = true;
                                         return read_seismic_inputs(form);
                                     }),
                 AnalysisError);
    EXPECT_FALSE(seismic_read);

    build_frame_model(engine, in);
    try {
        compute_periods(engine);
        ADD_FAILURE() << "12 periods from 9 DOFs with mass";
    } catch (const AnalysisError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("No se pudieron calcular los 12 periodos: ", 0), 0u) << e.what();
    }
    const fe::PrintedMatrix M = assemble_mass_matrix(engine);
    EXPECT_EQ(M.size(), ref.at("N").get<int>());
    const Table MF = master_mass_block(M, in.nz);
    expect_mass_block(MF, ref.at("MF"));
    expect_relative(floor_weights(ux_block(MF)), ref.at("P"), 1e-9, "P");
}

// Engine failures reach the engineer as whole Spanish sentences.
TEST(EngineFailures, AreToldInSpanish)
{
    const TextFieldSource form = form_of(load_reference("A").at("inputs"));
    fe::Engine engine;
    build_frame_model(engine, read_model_inputs(form));
    try {
        compute_periods(engine);
        ADD_FAILURE() << "12 periods from 9 DOFs with mass";
    } catch (const AnalysisError& e) {
        EXPECT_STREQ(e.what(),
                     "No se pudieron calcular los 12 periodos: el modelo solo tiene 9 grados de libertad con masa.");
    }

    engine.node(5000, 99, 99, 99);  // a node held by nothing
    try {
        run_static_step(engine);
        ADD_FAILURE() << "solved a mechanism";
    } catch (const AnalysisError& e) {
        EXPECT_STREQ(e.what(),
                     "No se pudo resolver el paso estático: la matriz de rigidez es singular (la estructura es inestable).");
    }

    using Kind = fe::EngineError::Kind;
    EXPECT_EQ(engine_reason_es(fe::EngineError::tooFewModes(4, 1)), "el modelo solo tiene 1 grado de libertad con masa");
    EXPECT_EQ(engine_reason_es(fe::EngineError::tooFewModes(4, 0)), "el modelo no tiene grados de libertad con masa");
    EXPECT_EQ(engine_reason_es(fe::EngineError(Kind::NoConvergence, "eigen", "did not converge")),
              "el cálculo de los modos de vibración no convergió");
    EXPECT_EQ(engine_reason_es(fe::EngineError("load", "no load pattern has been defined", 7)),
              "el motor de cálculo rechazó una orden (load 7: no load pattern has been defined)");
}

TEST(StaticAnalysis, ABadSeismicFieldSurfacesAfterThePeriodsAndMasses)
{
    const json ref = load_reference("B");
    TextFieldSource form = form_of(ref.at("inputs"));
    form.set(Field::Tp, "0,6");
    fe::Engine engine;
    bool drawn = false;
    try {
        run_static_analysis(
            engine, read_model_inputs(form), [&form] { return read_seismic_inputs(form); }, [&] { drawn = true; });
        ADD_FAILURE() << "accepted";
    } catch (const InputError& e) {
        EXPECT_EQ(e.field(), Field::Tp);
    }
    EXPECT_FALSE(drawn);
    EXPECT_EQ(engine.systemSize(), ref.at("N").get<int>());  // the mass matrix was assembled
}

TEST(StaticAnalysis, TwoRunsOnOneEngineGiveEqualTables)
{
    const TextFieldSource form = form_of(load_reference("C").at("inputs"));
    const ModelInputs in = read_model_inputs(form);
    fe::Engine engine;
    const auto seismic = [&form] { return read_seismic_inputs(form); };
    const DriftTable first = run_static_analysis(engine, in, seismic).table;
    EXPECT_EQ(run_static_analysis(engine, in, seismic).table, first);
}

// A beam of zero base or height has no stiffness and no mass: the frame is
// its columns alone, softer than with beams, and still analysed.
TEST(StaticAnalysis, ABeamWithoutBaseOrHeightLeavesTheColumnsAlone)
{
    const TextFieldSource usual = form_of(load_reference("C").at("inputs"));
    fe::Engine engine;
    const auto roof_sway = [&engine](const TextFieldSource& form) {
        const StaticAnalysisResult r =
            run_static_analysis(engine, read_model_inputs(form), [&form] { return read_seismic_inputs(form); });
        return std::max(r.table.rows().back().ux_max, r.table.rows().back().uy_max);
    };
    const double with_beams = roof_sway(usual);
    for (const Field zero : {Field::B, Field::H}) {
        SCOPED_TRACE(caption(zero));
        TextFieldSource form = usual;
        form.set(zero, "0");
        EXPECT_GT(roof_sway(form), 1.5 * with_beams);
    }
}

}  // namespace
}  // namespace analysis
