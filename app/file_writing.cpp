#include "file_writing.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace app {

void write_file(const QString& path, const QByteArray& contents)
{
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit();
    if (!written)
        throw FileWriteError(QCoreApplication::translate("MainWindow", "No se pudo escribir el archivo «%1»: %2.")
                                 .arg(path, file.errorString())
                                 .toStdString());
}

}  // namespace app
