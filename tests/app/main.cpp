#include "app_tests.h"
#include "fonts.h"
#include "qt_translation.h"
#include "screen_area.h"

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <string>

bool has_content(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (argb.pixel(x, y) != argb.pixel(0, 0))
                return true;
    return false;
}

namespace {

struct Suite {
    const char* name;
    int (*run)(int argc, char** argv);
};

// The order a whole run takes. The splash's counter is process-wide, so its
// sequence runs once per process: last here, alone under ctest.
const Suite suites[] = {
    {"MainFormTest", run_main_form_tests},
    {"LookTest", run_look_tests},
    {"MplWidgetTest", run_mpl_widget_tests},
    {"ActionsTest", run_actions_tests},
    {"ResultsWindowTest", run_results_window_tests},
    {"ModelDocumentTest", run_model_document_tests},
    {"NulCharacterTest", run_nul_character_tests},
    {"CsvExportTest", run_csv_export_tests},
    {"FileWritingTest", run_file_writing_tests},
    {"DrawingMenuTest", run_drawing_menu_tests},
    {"VerificationWindowTest", run_verification_window_tests},
    {"MemberForcesWindowTest", run_member_forces_window_tests},
    {"WindowCommandsTest", run_window_commands_tests},
    {"ParametersWindowTest", run_parameters_window_tests},
    {"LaptopScreenTest", run_laptop_screen_tests},
    {"PlainTextTest", run_plain_text_tests},
    {"RandomFormTest", run_random_form_tests},
    {"SplashScreenTest", run_splash_screen_tests},
};

}  // namespace

/// app_tests [CLASS] [QtTest options]: every test class in turn, or CLASS alone
/// (ctest runs each class as a test of its own).
int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(icons);
    QApplication application(argc, argv);
    // As the program does.
    app::substitute_missing_fonts();
    app::install_qt_spanish(application);
    // The offscreen platform's one screen is 800 x 600, smaller than any engineer's: windows
    // open on a desktop's screen, at their own size, unless a test sets a smaller one.
    app::set_available_area(QRect(0, 0, 1920, 1040));

    if (argc > 1 && argv[1][0] != '-') {
        const std::string wanted = argv[1];
        for (const Suite& suite : suites) {
            if (wanted == suite.name) {
                argv[1] = argv[0];  // QtTest reads its options after the program name
                return suite.run(argc - 1, argv + 1);
            }
        }
        std::fprintf(stderr, "app_tests: no test class %s\n", argv[1]);
        return 2;
    }
    int failures = 0;
    for (const Suite& suite : suites)
        failures += suite.run(argc, argv);
    return failures;
}
