// The report paints texts: its tests need a GUI application for the fonts.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Listing the tests (ctest does it while building) needs no platform: the
    // offscreen plugin's screen, which Qt never frees, would be reported as a
    // leak by a sanitizer build before any suppression applies.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    std::unique_ptr<QGuiApplication> application;
    if (!listing)
        application = std::make_unique<QGuiApplication>(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
