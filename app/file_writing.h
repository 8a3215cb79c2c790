#pragma once
// Writing a file the user asked for, whole or not at all.

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace app {

/// A file that could not be written; what() is a Spanish sentence naming
/// the file and the reason.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Writes `contents` to `path` through a temporary file beside it that is
/// renamed over the target at the end, so a failure (a full disk, a
/// missing folder) leaves any earlier file as it was. Throws FileWriteError.
void write_file(const QString& path, const QByteArray& contents);

}  // namespace app
