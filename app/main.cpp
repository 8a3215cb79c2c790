#include "fonts.h"
#include "qt_translation.h"
#include "splash_screen.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The icon set lives in a static library: register it before the splash's style refers to it.
    Q_INIT_RESOURCE(icons);
    QApplication application(argc, argv);
    app::substitute_missing_fonts();
    app::install_qt_spanish(application);
    app::SplashScreen splash;
    return application.exec();
}
