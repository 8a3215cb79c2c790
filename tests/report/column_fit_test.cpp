// Table columns fitted to a page narrower than the table.
#include "report/column_fit.h"

#include <gtest/gtest.h>

#include <numeric>

namespace report {
namespace {

double total(const std::vector<double>& w) { return std::accumulate(w.begin(), w.end(), 0.0); }

TEST(FitColumns, NarrowColumnsKeepTheirWidthsAndTheWideOnesWrap)
{
    // A name, a number, a long reading, a verdict: only the reading wraps.
    const std::vector<double> w = fit_columns({30, 10, 200, 25}, {20, 10, 15, 12}, 150);
    EXPECT_DOUBLE_EQ(w[0], 30);
    EXPECT_DOUBLE_EQ(w[1], 10);
    EXPECT_DOUBLE_EQ(w[3], 25);
    EXPECT_DOUBLE_EQ(w[2], 85);

    // Two wide columns share the rest in proportion.
    const std::vector<double> two = fit_columns({20, 120, 60}, {10, 10, 10}, 110);
    EXPECT_DOUBLE_EQ(two[0], 20);
    EXPECT_DOUBLE_EQ(two[1], 60);
    EXPECT_DOUBLE_EQ(two[2], 30);
}

TEST(FitColumns, NoColumnBelowItsLongestWordAndAFittingTableAsItIs)
{
    // The proportional share of the second column (50) is below its longest word (60).
    const std::vector<double> w = fit_columns({10, 100, 200}, {10, 60, 20}, 160);
    EXPECT_DOUBLE_EQ(w[0], 10);
    EXPECT_DOUBLE_EQ(w[1], 60);
    EXPECT_DOUBLE_EQ(w[2], 90);

    EXPECT_EQ(fit_columns({10, 20}, {5, 5}, 40), (std::vector<double>{10, 20}));
    // Words that cannot stand side by side: everything smaller, filling the page.
    const std::vector<double> tight = fit_columns({50, 50}, {40, 40}, 60);
    EXPECT_DOUBLE_EQ(total(tight), 60);
    EXPECT_DOUBLE_EQ(tight[0], tight[1]);
}

}  // namespace
}  // namespace report
