#pragma once
// Reading a file the user named, bounded: only a regular file is opened (a
// folder, a FIFO, a device or a socket is refused before anything could
// block on it), and never more than a limit is read.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace analysis {

/// A file that cannot be read; what() is a Spanish sentence naming the file
/// and the reason.
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The whole contents of the regular file at `path` (symbolic links
/// followed), at most `limit` bytes. Throws FileReadError for a file that
/// does not exist or cannot be read, for one that is not a regular file, and
/// for one larger than `limit`.
std::string read_regular_file(const std::string& path, std::size_t limit);

}  // namespace analysis
