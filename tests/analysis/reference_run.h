#pragma once
// The pieces of an OpenSees reference run (tests/data/*.json) that the modal
// and E.030 checks start from: the masters' mass block, eigenvalues, mode
// shapes at the masters, seismic inputs; and comparisons with its figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/check/modal_participation.h"
#include "analysis/inputs/model_inputs.h"
#include "analysis/common/table.h"

namespace analysis::test {

using nlohmann::json;

inline json reference_run(const std::string& name)
{
    std::ifstream file(std::string(TERVANE_TEST_DATA_DIR) + "/" + name + ".json");
    EXPECT_TRUE(file) << name;
    return json::parse(file);
}

inline std::vector<double> numbers(const json& values) { return values.get<std::vector<double>>(); }

/// The mass block as the run read it (exact doubles).
inline Table masters_mass_block(const json& ref)
{
    const json& rows = ref.at("MF_printA_sparse_ret_exact");
    std::vector<double> values;
    for (const json& row : rows)
        for (double v : row)
            values.push_back(v);
    return Table(rows.size(), rows.size(), std::move(values));
}

/// Per mode: ux, uy, rz of the master of level 1, then level 2...
inline MasterModeShapes masters_mode_shapes(const json& ref)
{
    MasterModeShapes shapes;
    for (const json& mode : ref.at("eigenvectors_masters_all_modes").at("values"))
        shapes.push_back(numbers(mode));
    return shapes;
}

inline std::vector<double> eigenvalues(const json& ref) { return numbers(ref.at("eigen").at("values")); }

inline Direction direction(const json& ref)
{
    const std::string d = ref.at("inputs").at("direction");
    return d == "X" ? Direction::X : d == "Y" ? Direction::Y : Direction::None;
}

inline SeismicInputs seismic(const json& ref)
{
    const json& in = ref.at("inputs");
    SeismicInputs s;
    s.Z = in.at("Z"), s.U = in.at("U"), s.S = in.at("S");
    s.Tp = in.at("Tp"), s.Tl = in.at("Tl"), s.R = in.at("R");
    s.direction = direction(ref);
    return s;
}

/// Groups of consecutive modes whose eigenvalues agree to 1e-9 (relative):
/// in a group any basis is as right as another, so only sums over it compare.
inline std::vector<std::vector<std::size_t>> equal_period_groups(const std::vector<double>& lambda)
{
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t n = 0; n < lambda.size(); ++n) {
        if (n > 0 && std::abs(lambda[n] - lambda[n - 1]) <= 1e-9 * lambda[n])
            groups.back().push_back(n);
        else
            groups.push_back({n});
    }
    return groups;
}

/// Each value within tol of the expected one, relative to it.
inline void expect_relative(const std::vector<double>& actual, const json& expected, double tol,
                            const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const double e = expected[i];
        EXPECT_NEAR(actual[i], e, tol * std::abs(e)) << what << "[" << i << "]";
    }
}

/// Per mode, for modes of a period of their own (a pair's split is the
/// basis's): within tol of the expected value, relative to the largest one
/// (the modes that do not move along an axis are rounding noise around zero).
inline void expect_single_modes_near(const std::vector<double>& actual, const json& expected,
                                     const std::vector<double>& lambda, double tol, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    double largest = 0;
    for (double e : expected)
        largest = std::max(largest, std::abs(e));
    for (const std::vector<std::size_t>& group : equal_period_groups(lambda)) {
        if (group.size() == 1) {
            const std::size_t n = group.front();
            EXPECT_NEAR(actual[n], expected[n].get<double>(), tol * largest) << what << " mode " << n + 1;
        }
    }
}

}  // namespace analysis::test
