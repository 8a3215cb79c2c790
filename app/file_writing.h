#pragma once
// Writing a file the user asked for, whole or not at all.

#include "analysis/files/file_saving.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace app {

/// A file that could not be written; what() is a Spanish sentence naming
/// the file and the reason.
using FileWriteError = analysis::FileSaveError;

/// Writes `contents` to `path` through a temporary file beside it that is
/// renamed over the target at the end, so a failure (a full disk, a
/// missing folder) leaves any earlier file as it was. A folder, a device, a
/// FIFO or a socket at `path` is refused, and so is a `path` that is the
/// same file as one of `keep` (the model the form was opened from, for
/// anything but the model itself). Throws FileWriteError.
void write_file(const QString& path, const QByteArray& contents, const QStringList& keep = {});

}  // namespace app
