#include "app_tests.h"
#include "fonts.h"
#include "qt_translation.h"

#include <QApplication>
#include <QImage>

bool has_content(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (argb.pixel(x, y) != argb.pixel(0, 0)) return true;
    return false;
}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(icons);
    QApplication application(argc, argv);
    // As the program does.
    app::substitute_missing_fonts();
    app::install_qt_spanish(application);
    int failures = 0;
    failures += run_main_form_tests(argc, argv);
    failures += run_look_tests(argc, argv);
    failures += run_mpl_widget_tests(argc, argv);
    failures += run_actions_tests(argc, argv);
    failures += run_results_window_tests(argc, argv);
    failures += run_model_document_tests(argc, argv);
    failures += run_csv_export_tests(argc, argv);
    failures += run_drawing_menu_tests(argc, argv);
    failures += run_verification_window_tests(argc, argv);
    failures += run_random_form_tests(argc, argv);
    // Last: the splash's counter is process-wide, so its sequence runs once per process.
    failures += run_splash_screen_tests(argc, argv);
    return failures;
}
