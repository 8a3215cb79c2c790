#include "analysis/inputs/geo_model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace analysis {
namespace {

using Rows = std::vector<std::vector<double>>;

Rows rows_of(const Table& t)
{
    Rows out(t.rows(), std::vector<double>(t.cols()));
    for (std::size_t r = 0; r < t.rows(); ++r)
        for (std::size_t c = 0; c < t.cols(); ++c)
            out[r][c] = t(r, c);
    return out;
}

std::vector<double> column(const Table& t, std::size_t c, std::size_t first = 0, std::size_t last = SIZE_MAX)
{
    std::vector<double> out;
    for (std::size_t r = first; r < t.rows() && r < last; ++r)
        out.push_back(t(r, c));
    return out;
}

TEST(GeoModel2, TwoByOneBaysOnOneStorey)
{
    const FrameTables t = GeoModel2(4, 5, 3, 2, 1, 1);
    EXPECT_EQ(rows_of(t.Nodes), (Rows{{0, 0, 0, 0, 0},
                                      {1, 4, 0, 0, 0},
                                      {2, 8, 0, 0, 0},
                                      {3, 0, 5, 0, 0},
                                      {4, 4, 5, 0, 0},
                                      {5, 8, 5, 0, 0},
                                      {6, 0, 0, 3, .25},
                                      {7, 4, 0, 3, .5},
                                      {8, 8, 0, 3, .25},
                                      {9, 0, 5, 3, .25},
                                      {10, 4, 5, 3, .5},
                                      {11, 8, 5, 3, .25}}));
    EXPECT_EQ(rows_of(t.Elems), (Rows{{0, 0, 6, 1},
                                      {1, 1, 7, 1},
                                      {2, 2, 8, 1},
                                      {3, 3, 9, 1},
                                      {4, 4, 10, 1},
                                      {5, 5, 11, 1},
                                      {6, 6, 7, 2},
                                      {7, 7, 8, 2},
                                      {8, 9, 10, 2},
                                      {9, 10, 11, 2},
                                      {10, 6, 9, 2},
                                      {11, 7, 10, 2},
                                      {12, 8, 11, 2}}));
    EXPECT_EQ(rows_of(t.Diap), (Rows{{1000, 4, 2.5, 3}}));
}

TEST(GeoModel2, TwoStoreysContinueTheTagsBlockByBlock)
{
    const FrameTables t = GeoModel2(4, 5, 3, 2, 1, 2);
    ASSERT_EQ(t.Nodes.rows(), 18u);
    ASSERT_EQ(t.Elems.rows(), 26u);
    EXPECT_EQ(column(t.Elems, 2, 6, 12), (std::vector<double>{12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(column(t.Elems, 1, 12, 20), (std::vector<double>{6, 7, 9, 10, 12, 13, 15, 16}));
    EXPECT_EQ(column(t.Elems, 1, 20), (std::vector<double>{6, 7, 8, 12, 13, 14}));
    EXPECT_EQ(column(t.Elems, 2, 20), (std::vector<double>{9, 10, 11, 15, 16, 17}));
    EXPECT_EQ(rows_of(t.Diap), (Rows{{1000, 4, 2.5, 3}, {1001, 4, 2.5, 6}}));
    for (std::size_t r = 0; r < t.Elems.rows(); ++r)
        EXPECT_EQ(t.Elems(r, 0), static_cast<double>(r));
}

TEST(GeoModel2, BeamsAlongYAreGroupedByTheirXPosition)
{
    const FrameTables t = GeoModel2(5, 5, 3, 2, 2, 2);
    // Level 1 factors, rows from y = 0 up; they add up to nx * ny.
    EXPECT_EQ(column(t.Nodes, 4, 9, 18), (std::vector<double>{.25, .5, .25, .5, 1, .5, .25, .5, .25}));
    EXPECT_EQ(column(t.Elems, 1, 30, 36), (std::vector<double>{9, 12, 10, 13, 11, 14}));
    EXPECT_EQ(column(t.Elems, 2, 30, 36), (std::vector<double>{12, 15, 13, 16, 14, 17}));
}

struct LineCase {
    int nx, ny;
    std::vector<double> floor_factors;
    std::size_t members_per_storey;
};

TEST(GeoModel2, DegeneratePlans)
{
    const LineCase cases[] = {
        {1, 1, {.25, .25, .25, .25}, 8},
        {1, 2, {.25, .25, .5, .5, .25, .25}, 6 + 3 + 4},
        {0, 2, {.25, .5, .25}, 3 + 2},
        {2, 0, {.25, .5, .25}, 3 + 2},
        {0, 0, {.25}, 1},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nx << " x " << c.ny);
        const FrameTables t = GeoModel2(4, 5, 3, c.nx, c.ny, 2);
        const std::size_t NL = c.floor_factors.size();
        EXPECT_EQ(column(t.Nodes, 4, NL, 2 * NL), c.floor_factors);
        EXPECT_EQ(column(t.Nodes, 4, 0, NL), std::vector<double>(NL, 0.0));
        EXPECT_EQ(t.Elems.rows(), 2 * c.members_per_storey);
        EXPECT_EQ(t.Diap(1, 1), 4.0 * c.nx / 2);
        EXPECT_EQ(t.Diap(1, 2), 5.0 * c.ny / 2);
    }
}

TEST(GeoModel2, SingleLineAlongYJoinsConsecutiveNodes)
{
    const FrameTables t = GeoModel2(4, 5, 3, 0, 2, 2);
    ASSERT_EQ(t.Nodes.rows(), 9u);
    EXPECT_EQ(rows_of(t.Elems), (Rows{{0, 0, 3, 1},
                                      {1, 1, 4, 1},
                                      {2, 2, 5, 1},
                                      {3, 3, 6, 1},
                                      {4, 4, 7, 1},
                                      {5, 5, 8, 1},
                                      {6, 3, 4, 2},
                                      {7, 4, 5, 2},
                                      {8, 6, 7, 2},
                                      {9, 7, 8, 2}}));
    EXPECT_EQ(rows_of(t.Diap), (Rows{{1000, 0, 5, 3}, {1001, 0, 5, 6}}));
}

TEST(GeoModel2, NoStoreyLeavesTheBaseOnly)
{
    const FrameTables t = GeoModel2(4, 5, 3, 2, 1, 0);
    EXPECT_EQ(t.Nodes.rows(), 6u);
    EXPECT_EQ(column(t.Nodes, 4), std::vector<double>(6, 0.0));
    EXPECT_EQ(t.Elems.rows(), 0u);
    EXPECT_EQ(t.Diap.rows(), 0u);
}

TEST(GeoModel2, LargestGridKeepsNodeTagsBelowTheMasters)
{
    const FrameTables t = GeoModel2(5, 5, 3, 9, 9, 9);
    EXPECT_EQ(t.Nodes(t.Nodes.rows() - 1, 0), 999.0);
    EXPECT_EQ(t.Diap(0, 0), 1000.0);
    EXPECT_EQ(t.Diap(8, 0), 1008.0);
}

TEST(GeoModel2, RefusesNegativeCounts)
{
    EXPECT_THROW(GeoModel2(4, 5, 3, -1, 1, 1), std::invalid_argument);
    EXPECT_THROW(GeoModel2(4, 5, 3, 1, -1, 1), std::invalid_argument);
    EXPECT_THROW(GeoModel2(4, 5, 3, 1, 1, -1), std::invalid_argument);
}

}  // namespace
}  // namespace analysis
