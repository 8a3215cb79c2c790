#pragma once
// Saving a file whole or not at all. The new contents go to a temporary
// file in the target's folder, are flushed to the disk, and only then take
// the target's name in one rename: a failure at any step (a full disk, a
// read-only disk, a missing folder) leaves the earlier file byte for byte as
// it was and no temporary file behind. Where the file system allows it the
// temporary file has no name until it is complete, so not even a kill
// leaves one.

#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace analysis {

/// A file that could not be saved; what() is a Spanish sentence naming the
/// file and the reason. Nothing was changed on the disk.
class FileSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The system calls the saving makes at each of its steps; tests replace
/// one with a failing one to see that step's failure handled.
struct SaveCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*linkat)(int from_dir, const char* from, int to_dir, const char* to, int flags);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};

/// The calls of the system itself.
const SaveCalls& system_save_calls();

/// Writes `contents` to `path` whole or not at all; through a symbolic link
/// (a chain of them, the last one dangling or not) to the file it names, the
/// links left as they are. Refused before anything is written: a `path` that
/// is a folder, a FIFO, a device or a socket; a write-protected file (its
/// mode gives no write permission, or none to this user: root is refused
/// too); and a `path` that is the same file (same device and inode, however
/// it is spelt) as one of `keep`, the files the program is reading from. An
/// existing file keeps its permissions. Throws FileSaveError.
void save_file(const std::string& path, std::string_view contents, const std::vector<std::string>& keep = {},
               const SaveCalls& calls = system_save_calls());

}  // namespace analysis
