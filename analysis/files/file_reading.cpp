#include "analysis/files/file_reading.h"

#include "analysis/common/system_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace analysis {
namespace {

std::string quoted(const std::string& path) { return "«" + path + "»"; }

[[noreturn]] void refuse_special(const std::string& path, const char* kind)
{
    throw FileReadError("No se abre " + quoted(path) + ": es " + kind + ", no un archivo.");
}

[[noreturn]] void refuse_size(const std::string& path, std::size_t limit)
{
    throw FileReadError("No se abre " + quoted(path) + ": ocupa más de " + std::to_string(limit / (1024 * 1024)) +
                        " MB, mucho más que cualquier modelo.");
}

/// Closes the descriptor whatever way the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

}  // namespace

std::string read_regular_file(const std::string& path, std::size_t limit)
{
    // The kind of file first: opening a FIFO for reading would wait for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw FileReadError("No se pudo abrir " + quoted(path) + ": " + spanish_reason(errno) + ".");
    if (const char* kind = special_file_kind(st.st_mode))
        refuse_special(path, kind);
    if (static_cast<unsigned long long>(st.st_size) > limit)
        refuse_size(path, limit);

    // Non-blocking all the same, should the file be swapped for a FIFO in between.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0)
        throw FileReadError("No se pudo abrir " + quoted(path) + ": " + spanish_reason(errno) + ".");
    if (::fstat(file.fd, &st) != 0)
        throw FileReadError("No se pudo leer " + quoted(path) + ": " + spanish_reason(errno) + ".");
    if (const char* kind = special_file_kind(st.st_mode))
        refuse_special(path, kind);

    // The size the file states may be wrong (/proc, a file still growing): read to its end, or
    // to one byte past the limit, and only then judge the size.
    std::string contents(std::min<std::size_t>(limit + 1, static_cast<std::size_t>(st.st_size) + 4096), '\0');
    std::size_t used = 0;
    while (used < contents.size()) {
        const ssize_t n = ::read(file.fd, contents.data() + used, contents.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileReadError("No se pudo leer " + quoted(path) + ": " + spanish_reason(errno) + ".");
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
        if (used == contents.size())
            contents.resize(std::min(limit + 1, 2 * used));
    }
    if (used > limit)
        refuse_size(path, limit);
    contents.resize(used);
    return contents;
}

}  // namespace analysis
