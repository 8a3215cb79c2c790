#include "analysis/files/file_saving.h"

#include "analysis/common/system_error.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace analysis {
namespace {

int system_open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

std::string quoted(const std::string& path) { return "«" + path + "»"; }

[[noreturn]] void fail(const std::string& path, int error)
{
    throw FileSaveError("No se pudo guardar " + quoted(path) + ": " + spanish_reason(error) + ".");
}

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// The file a path names: through every symbolic link of a chain to the
/// last one's target, whether that exists yet or not, so that each link
/// stays a link and a dangling one gets its file.
std::string resolved(const std::string& path)
{
    std::string at = path;
    for (int hop = 0; hop <= 40; ++hop) {  // the kernel's own limit on a chain of links
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
        if (n <= 0 || n >= PATH_MAX)
            fail(path, n < 0 ? errno : ENAMETOOLONG);
        target.resize(static_cast<std::size_t>(n));
        at = target.front() == '/' ? target : folder_of(at) + "/" + target;
    }
    fail(path, ELOOP);
}

/// True when the file's mode gives no one write permission, or gives none to
/// this user: an editor's "read-only file". Root may write any file, so the
/// mode bits themselves are read, not only access().
bool write_protected(const std::string& file, mode_t mode)
{
    return (mode & 0222) == 0 || (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES);
}

/// How many temporary names found taken in a row are each replaced by another
/// before the save gives up: names left by earlier runs, or a rare clash.
constexpr int kTakenNamesRetried = 10;

/// A hidden name beside the target for the temporary file, unlikely to be taken.
std::string temporary_name(const std::string& target)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string suffix(8, 'x');
    for (char& c : suffix)
        c = letters[random() % (sizeof letters - 1)];
    return folder_of(target) + "/." + name_of(target) + "." + suffix + ".tmp";
}

/// The temporary file being written, removed again unless it was renamed into place.
class Temporary {
public:
    Temporary(const SaveCalls& calls, std::string target) : calls_(calls), target_(std::move(target)) {}
    ~Temporary()
    {
        if (fd_ >= 0)
            calls_.close(fd_);
        if (!name_.empty())
            ::unlink(name_.c_str());
    }

    /// Opens an unnamed file in the target's folder, or a named one where the file system has none.
    void open(mode_t mode)
    {
        fd_ = calls_.open(folder_of(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0)
            return;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            fail(target_, errno);
        name_ = fresh_name([&](const std::string& name) {
            fd_ = calls_.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            return fd_ >= 0;
        });
    }

    void write(std::string_view contents)
    {
        while (!contents.empty()) {
            const ssize_t n = calls_.write(fd_, contents.data(), contents.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                fail(target_, n < 0 ? errno : EIO);
            contents.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    /// Flushes the contents to the disk, gives an unnamed file a name, and closes it.
    void finish()
    {
        if (calls_.fsync(fd_) != 0)
            fail(target_, errno);
        if (name_.empty()) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd_);
            name_ = fresh_name([&](const std::string& name) {
                return calls_.linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
            });
        }
        const int fd = fd_;
        fd_ = -1;
        if (calls_.close(fd) != 0)
            fail(target_, errno);
    }

    void rename()
    {
        if (calls_.rename(name_.c_str(), target_.c_str()) != 0)
            fail(target_, errno);
        name_.clear();
    }

    int fd() const { return fd_; }

private:
    /// A new temporary name that `take` (a call failing with EEXIST on a name
    /// in use) made the file's: a taken name is tried again with another, up
    /// to a number no chance explains.
    template <class Take>
    std::string fresh_name(Take take) const
    {
        for (int tried = 1;; ++tried) {
            std::string name = temporary_name(target_);
            if (take(name))
                return name;
            if (errno != EEXIST || tried > kTakenNamesRetried)
                fail(target_, errno);
        }
    }

    const SaveCalls& calls_;
    const std::string target_;
    int fd_ = -1;
    std::string name_;
};

/// Flushes the folder's entry of the renamed file; the file is in place already, so this may fail quietly.
void flush_folder(const std::string& target)
{
    const int dir = ::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

const SaveCalls& system_save_calls()
{
    static const SaveCalls calls{system_open, ::write, ::fsync, ::linkat, ::close, ::rename};
    return calls;
}

void save_file(const std::string& path, std::string_view contents, const std::vector<std::string>& keep,
               const SaveCalls& calls)
{
    const std::string target = resolved(path);
    mode_t mode = 0666;  // less the umask, as for any new file
    bool existed = false;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (const char* kind = special_file_kind(st.st_mode))
            throw FileSaveError("No se guarda en " + quoted(path) + ": es " + kind + ", no un archivo.");
        for (const std::string& k : keep) {
            struct stat kept {};
            if (::stat(k.c_str(), &kept) == 0 && kept.st_dev == st.st_dev && kept.st_ino == st.st_ino)
                throw FileSaveError("No se guarda en " + quoted(path) + ": es el archivo " + quoted(k) +
                                    ", del que se leen los datos; elija otro nombre.");
        }
        if (write_protected(target, st.st_mode))
            throw FileSaveError("No se guarda en " + quoted(path) +
                                ": el archivo está protegido contra escritura (solo lectura); quite la protección o "
                                "elija otro nombre.");
        mode = st.st_mode & 07777;
        existed = true;
    } else if (errno != ENOENT) {
        fail(path, errno);
    }

    Temporary file(calls, target);
    file.open(mode);
    if (existed)
        ::fchmod(file.fd(), mode);  // the creation mode went through the umask
    file.write(contents);
    file.finish();
    file.rename();
    flush_folder(target);
}

}  // namespace analysis
