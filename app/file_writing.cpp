#include "file_writing.h"

#include <QFile>

#include <string>
#include <vector>

namespace app {

void write_file(const QString& path, const QByteArray& contents, const QStringList& keep)
{
    std::vector<std::string> kept;
    for (const QString& k : keep)
        if (!k.isEmpty())
            kept.push_back(QFile::encodeName(k).toStdString());
    analysis::save_file(QFile::encodeName(path).toStdString(), std::string_view(contents.data(), contents.size()),
                        kept);
}

}  // namespace app
