#include "qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {

bool install_qt_spanish(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (!translator->load("qtbase_es", QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    application.installTranslator(translator);
    return true;
}

}  // namespace app
