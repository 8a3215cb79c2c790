// Replays the reference frames (figures of the real OpenSees run) through the
// engine: equation count, eigenvalues, mode shapes, the masters' mass block
// and the static displacements.

#include "engine/engine.h"
#include "support/grid_frame.h"

#include <Eigen/Dense>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>

namespace {

using fe::testing::GridFrame;
using nlohmann::json;

// ENGINE_TEST_DATA is a macro naming the data directory, and each reference is one JSON file in
// it. A missing file or malformed JSON throws; from SetUp, GoogleTest reports that as a failure
// and does not run the test body.
json loadReference(const std::string& name)
{
    std::ifstream in(std::string(ENGINE_TEST_DATA) + "/" + name + ".json");
    if (!in)
        throw std::runtime_error("cannot open reference " + name);
    return json::parse(in);
}

GridFrame frameOf(const json& ref)
{
    // operator[] on a const json does not add or report a missing key, so a reference file must
    // hold every key read here.
    const json& in = ref["inputs"];
    const json& d = ref["derived"];
    GridFrame g;
    g.nx = in["nx"];
    g.ny = in["ny"];
    g.nz = in["nz"];
    g.dx = in["dx"];
    g.dy = in["dy"];
    g.dz = in["dz"];
    g.E = d["E"];
    g.G = d["G"];
    // Both sections are filled by position, so these values must stay in the order in which the
    // section type declares its members.
    g.column = {d["Ac"], d["Jxxc"], d["Iyc"], d["Izc"], d["mCol"]};
    g.beam = {d["Av"], d["Jxxv"], d["Iyv"], d["Izv"], d["mBeam"]};
    g.carga = d["Carga"];
    return g;
}

// GoogleTest builds a new fixture for each test and each name, so loads or modes left in one
// engine never reach another test.
class ReferenceModel : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        ref = loadReference(GetParam());
        masters = fe::testing::buildGridFrame(engine, frameOf(ref));
    }
    fe::Engine engine;
    json ref;
    std::vector<int> masters;
};

// A model with fewer DOFs carrying mass than 12 refuses 12 modes, saying how
// many it has, and gives those.
TEST_P(ReferenceModel, EigenvaluesMatchOrFailWithTheCountItCanGive)
{
    const json& values = ref["eigen"]["values"];
    const int modes = ref["modes"];
    if (modes < 12) {
        EXPECT_THAT([&] { engine.eigen(12); },
                    testing::Throws<fe::EngineError>(
                        testing::AllOf(testing::Property(&fe::EngineError::kind, fe::EngineError::Kind::TooFewModes),
                                       testing::Property(&fe::EngineError::availableModes, modes))));
    }
    // The same engine has just refused 12 modes when the model has fewer, so this also checks that
    // a refusal leaves it able to answer.
    const std::vector<double> lambda = engine.eigen(modes);
    ASSERT_EQ(lambda.size(), values.size());
    // The tolerance is relative: an eigenvalue of 400 may differ by 4e-7.
    for (std::size_t i = 0; i < lambda.size(); ++i)
        EXPECT_NEAR(lambda[i], values[i].get<double>(), 1e-9 * values[i].get<double>()) << "mode " << i + 1;
}

TEST_P(ReferenceModel, NamesItsDiaphragmMasters) { EXPECT_EQ(engine.diaphragmMasters(), masters); }

TEST_P(ReferenceModel, MassMatrixHasTheEquationCountAndTheMastersBlock)
{
    const fe::PrintedMatrix a = fe::testing::massMatrix(engine);
    const int n = engine.systemSize();
    // Fatal, because the offsets below are counted back from n.
    ASSERT_EQ(n, ref["N"].get<int>());
    ASSERT_EQ(a.size(), n);
    // The reference block is compared with the last nf rows and columns, so the masters' equations
    // must be numbered last. With n = 204 and nf = 12, entry (0, 0) is a(192, 192).
    const json& mf = ref["MF_printA_sparse_ret_exact"];
    const int nf = static_cast<int>(mf.size());
    double largest = 0;
    for (const auto& row : mf)
        for (double v : row)
            largest = std::max(largest, std::abs(v));
    for (int r = 0; r < nf; ++r)
        for (int c = 0; c < nf; ++c) {
            // Entries near zero are judged against a thousandth of the largest one: if that is
            // 1e5, a zero may be off by 1e-7, while an entry of 5e4 may be off by 5e-5.
            const double expected = mf[r][c];
            const double got = a(n - nf + r, n - nf + c);
            EXPECT_NEAR(got, expected, 1e-9 * std::max(std::abs(expected), 1e-3 * largest))
                << "MF(" << r << ", " << c << ")";
        }
}

TEST_P(ReferenceModel, StaticStepMovesTheMastersAsTheReference)
{
    const std::string direction = ref["inputs"]["direction"];
    // For any other direction no pattern is made here, and the step below runs without these
    // loads.
    if (direction == "X" || direction == "Y") {
        const json& forces = ref["F"];
        const double le = ref["Le"];
        engine.timeSeries(fe::TimeSeriesType::Linear, 1);
        engine.pattern(fe::PatternType::Plain, 1, 1);
        for (std::size_t j = 0; j < masters.size() && j < forces.size(); ++j) {
            // Forces pair with masters by position. A force of 1000 with Le = 0.5 also puts a
            // moment of 500 in the sixth component, with the same sign for X and Y.
            const double f = forces[j];
            engine.load(masters[j],
                        direction == "X" ? fe::Vec6{f, 0, 0, 0, 0, f * le} : fe::Vec6{0, f, 0, 0, 0, f * le});
        }
    }
    ASSERT_EQ(fe::testing::staticStep(engine), 0) << fe::testing::failureText(engine);

    const json& expected = ref["master_disp"];
    // Translations share one scale, so a tiny sideways motion is judged against the largest
    // translation; rotations have another unit and their own scale. The 1e-300 keeps the tolerance
    // above zero when the reference does not move at all.
    double scaleU = 0, scaleR = 0;
    for (const auto& m : expected) {
        scaleU = std::max({scaleU, std::abs(m["ux"].get<double>()), std::abs(m["uy"].get<double>())});
        scaleR = std::max(scaleR, std::abs(m["rz"].get<double>()));
    }
    for (const auto& m : expected) {
        const int tag = m["master"];
        EXPECT_NEAR(engine.nodeDisp(tag, 1), m["ux"].get<double>(), 1e-8 * scaleU + 1e-300) << tag;
        EXPECT_NEAR(engine.nodeDisp(tag, 2), m["uy"].get<double>(), 1e-8 * scaleU + 1e-300) << tag;
        EXPECT_NEAR(engine.nodeDisp(tag, 6), m["rz"].get<double>(), 1e-8 * scaleR + 1e-300) << tag;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, ReferenceModel, ::testing::Values("A", "B", "C", "H", "P", "Q", "R"));

// Modes 1-2 and 4-5 of B come in pairs of equal eigenvalues, so a reference
// shape of a pair is checked as lying in the plane of the engine's pair.
TEST(ReferenceModeShapes, AllNodeShapesOfFrameBLieInTheEnginesModes)
{
    const json ref = loadReference("B");
    fe::Engine engine;
    fe::testing::buildGridFrame(engine, frameOf(ref));
    engine.eigen(12);

    const json& modes = ref["eigenvectors_all_nodes"];
    const std::vector<int> tags = engine.getNodeTags();
    // Stacks six values per node in tag order: the second DOF of the third node lands at index 13.
    // Modes and DOFs count from 1 in the engine.
    const auto shapeOf = [&](int mode) {
        Eigen::VectorXd v(6 * tags.size());
        for (std::size_t n = 0; n < tags.size(); ++n)
            for (int d = 0; d < 6; ++d)
                v(6 * n + d) = engine.nodeEigenvector(tags[n], mode, d + 1);
        return v;
    };
    // Indexed by the reference's mode number less one, so only reference modes 1 to 4 have an
    // entry; mode 4 is sought in the plane of engine modes 4 and 5.
    const std::vector<std::vector<int>> spans = {{1, 2}, {1, 2}, {3}, {4, 5}};
    for (const auto& mode : modes) {
        const int number = mode["mode"];
        Eigen::VectorXd expected(6 * tags.size());
        ASSERT_EQ(mode["nodes"].size(), tags.size());
        for (std::size_t n = 0; n < tags.size(); ++n) {
            // Both vectors must list the nodes in the same order for their entries to correspond.
            ASSERT_EQ(mode["nodes"][n]["node"].get<int>(), tags[n]);
            for (int d = 0; d < 6; ++d)
                expected(6 * n + d) = mode["nodes"][n]["v"][d];
        }
        const std::vector<int>& span = spans[static_cast<std::size_t>(number - 1)];
        Eigen::MatrixXd basis(expected.size(), static_cast<Eigen::Index>(span.size()));
        for (std::size_t c = 0; c < span.size(); ++c)
            basis.col(static_cast<Eigen::Index>(c)) = shapeOf(span[c]);
        // Least squares finds the nearest combination of the engine's shapes. A reference equal to
        // 0.6 of one and 0.8 of the other leaves no residual, though it matches neither alone.
        const Eigen::VectorXd coef = basis.colPivHouseholderQr().solve(expected);
        const double residual = (basis * coef - expected).lpNorm<Eigen::Infinity>();
        EXPECT_LT(residual, 1e-8 * expected.lpNorm<Eigen::Infinity>()) << "mode " << number;
        // A residual ignores scale, so a lone mode must also have a factor of 1 or -1, the sign of
        // an eigenvector being arbitrary.
        if (span.size() == 1) {
            EXPECT_NEAR(std::abs(coef(0)), 1.0, 1e-8) << "mode " << number << " is not mass-normalised alike";
        }
    }
}

}  // namespace
