/*
 * Hands the test runner a list of factories, called in list order, so that each suite object is
 * built only when its turn comes. A suite whose factory is missing from the list does not run
 * there.
 */
#pragma once
// The test classes of the plot layer, one factory per file.

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

std::unique_ptr<QObject> make_projection_tests();
std::unique_ptr<QObject> make_layout_tests();
std::unique_ptr<QObject> make_canvas_tests();
std::unique_ptr<QObject> make_drawings_tests();
std::unique_ptr<QObject> make_plan_view_tests();
std::unique_ptr<QObject> make_vector_lines_tests();

inline std::vector<std::function<std::unique_ptr<QObject>()>> plot_test_suites()
{
    return {make_projection_tests, make_layout_tests, make_canvas_tests, make_drawings_tests, make_plan_view_tests,
            make_vector_lines_tests};
}
