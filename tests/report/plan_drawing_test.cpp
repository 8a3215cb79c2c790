// The plan the report prints, from the model the engine holds.
#include "usual_frame.h"

#include "report/plan_drawing.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(LevelPlan, GridLinesMasterAndEccentricitiesOfTheModel)
{
    report::test::AnalysedFrame frame;
    report::test::analyse(frame, "R.json");  // 3 x 2 bays of 4.5 m and 6.2 m
    const plot::PlanView plan = report::level_plan(frame.engine, frame.inputs, 2);
    EXPECT_EQ(plan.title.toStdString(), "Planta del nivel 2");
    EXPECT_EQ(plan.x_lines, (std::vector<double>{0, 4.5, 9, 13.5}));
    ASSERT_EQ(plan.y_lines.size(), 3u);
    EXPECT_DOUBLE_EQ(plan.y_lines.back(), 12.4);
    EXPECT_DOUBLE_EQ(plan.centre_of_mass.x(), 6.75);
    EXPECT_DOUBLE_EQ(plan.centre_of_mass.y(), 6.2);
    EXPECT_DOUBLE_EQ(plan.ex, 0.05 * 13.5);
    EXPECT_DOUBLE_EQ(plan.ey, 0.05 * 12.4);
    EXPECT_THROW(report::level_plan(frame.engine, frame.inputs, 5), std::out_of_range);
}

}  // namespace
