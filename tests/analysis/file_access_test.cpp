// Reading and saving the files a user names: every failure leaves the disk
// as it was and says why in Spanish; nothing but a regular file is read or
// replaced.
#include "analysis/files/file_reading.h"
#include "analysis/files/file_saving.h"
#include "analysis/common/system_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/small_disk.h"
#include "support/temp_folder.h"

namespace analysis {
namespace {

using testing::HasSubstr;

using test::contents_of;

void put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

/// The names in a folder, hidden ones included.
std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Folder : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.valid()); }
    std::string path(const std::string& name) const { return temp.path(name); }
    test::TempFolder temp;
    const std::string& folder = temp.folder();
};

TEST(SpanishReason, NamesWhatAPersonCanCause)
{
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "no existe"}, {EACCES, "permiso"}, {EPERM, "permiso"},         {EROFS, "solo lectura"},
        {ENOSPC, "lleno"},     {EDQUOT, "cuota"},   {EISDIR, "es una carpeta"}, {ENOTDIR, "no es una carpeta"},
        {EIO, "disco"},
    };
    for (const auto& [error, says] : cases)
        EXPECT_THAT(spanish_reason(error), HasSubstr(says)) << error;
    EXPECT_THAT(spanish_reason(12345), HasSubstr("12345"));
}

// Each step of a save fails in turn, through the calls the saving makes.
struct FailingStep {
    const char* name;
    int error;
    const char* says;
};

struct Faults {
    static inline std::string failing;
    static inline int error = 0;
    static inline bool unnamed_files = true;
    static int fault(const char* step)
    {
        if (failing != step)
            return 0;
        errno = error;
        return -1;
    }
    static SaveCalls calls()
    {
        const SaveCalls& real = system_save_calls();
        static SaveCalls c;
        c = real;
        c.open = [](const char* p, int flags, mode_t mode) {
            if ((flags & O_TMPFILE) == O_TMPFILE && !unnamed_files) {
                errno = EOPNOTSUPP;
                return -1;
            }
            return fault("open") ? -1 : system_save_calls().open(p, flags, mode);
        };
        c.write = [](int fd, const void* d, size_t n) -> ssize_t {
            // Half the bytes go through first, as on a disk that fills up on the way.
            if (failing == "write" && n > 1)
                return system_save_calls().write(fd, d, n / 2);
            return fault("write") ? -1 : system_save_calls().write(fd, d, n);
        };
        c.fsync = [](int fd) { return fault("fsync") ? -1 : system_save_calls().fsync(fd); };
        c.linkat = [](int a, const char* b, int cdir, const char* d, int e) {
            return fault("linkat") ? -1 : system_save_calls().linkat(a, b, cdir, d, e);
        };
        c.close = [](int fd) {
            const int closed = system_save_calls().close(fd);  // the descriptor goes in any case
            return fault("close") ? -1 : closed;
        };
        c.rename = [](const char* a, const char* b) { return fault("rename") ? -1 : system_save_calls().rename(a, b); };
        return c;
    }
};

class FileSaving : public Folder {};

TEST_F(FileSaving, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary)
{
    const FailingStep steps[] = {
        {"open", EROFS, "solo lectura"},
        {"open", EACCES, "no tiene permiso"},
        {"write", ENOSPC, "el disco está lleno"},
        {"write", EDQUOT, "cuota"},
        {"fsync", EIO, "disco"},
        {"linkat", ENOSPC, "lleno"},
        {"close", EIO, "disco"},
        {"rename", EACCES, "permiso"},
    };
    const std::string old_bytes = "{\"old\": true}\n";
    const std::string new_bytes(100000, 'n');
    for (const bool unnamed : {true, false}) {
        for (const FailingStep& step : steps) {
            if (!unnamed && std::string(step.name) == "linkat")
                continue;  // a named temporary file needs no link
            SCOPED_TRACE(std::string(step.name) + (unnamed ? ", unnamed temporary" : ", named temporary"));
            const std::string target = path("m.json");
            put(target, old_bytes);
            Faults::failing = step.name;
            Faults::error = step.error;
            Faults::unnamed_files = unnamed;
            const SaveCalls calls = Faults::calls();
            try {
                save_file(target, new_bytes, {}, calls);
                ADD_FAILURE() << "saved in spite of the failure";
            } catch (const FileSaveError& e) {
                EXPECT_THAT(e.what(), HasSubstr("No se pudo guardar «" + target + "»: "));
                EXPECT_THAT(e.what(), HasSubstr(step.says));
            }
            EXPECT_EQ(contents_of(target), old_bytes);
            EXPECT_EQ(names_in(folder), std::vector<std::string>{"m.json"});
        }
    }
    // Without a failure, both ways replace the file whole.
    for (const bool unnamed : {true, false}) {
        Faults::failing.clear();
        Faults::unnamed_files = unnamed;
        save_file(path("m.json"), new_bytes, {}, Faults::calls());
        EXPECT_EQ(contents_of(path("m.json")), new_bytes);
        EXPECT_EQ(names_in(folder), std::vector<std::string>{"m.json"});
    }
}

// How a save meets a write that makes no progress, short writes and a signal: the contents go
// down whole, or the save fails at once with the reason, never looping on a write that writes nothing.
struct Writes {
    static inline int calls = 0;
    /// A write made again and again without progress stops here, so a loop fails the test instead of hanging it.
    static constexpr int kLooping = 1000;
    static ssize_t real(int fd, const void* d, size_t n) { return system_save_calls().write(fd, d, n); }
    static bool looping()
    {
        if (++calls < kLooping)
            return false;
        errno = E2BIG;
        return true;
    }
};

TEST_F(FileSaving, AWriteThatWritesNothingFailsAtOnceShortOnesAreCarriedOn)
{
    struct Case {
        const char* name;
        ssize_t (*write)(int, const void*, size_t);
        const char* says;  ///< nullptr: the new contents are saved whole
    };
    const Case cases[] = {
        {"nothing written, ever", [](int, const void*, size_t) -> ssize_t { return Writes::looping() ? -1 : 0; },
         "error de lectura o escritura en el disco"},
        {"half, then nothing",
         [](int fd, const void* d, size_t n) -> ssize_t {
             if (Writes::looping())
                 return -1;
             return Writes::calls == 1 ? Writes::real(fd, d, n / 2) : 0;
         },
         "error de lectura o escritura en el disco"},
        {"seven bytes at a time",
         [](int fd, const void* d, size_t n) -> ssize_t { return Writes::real(fd, d, std::min<size_t>(n, 7)); },
         nullptr},
        {"interrupted by a signal, then whole",
         [](int fd, const void* d, size_t n) -> ssize_t {
             if (++Writes::calls == 1) {
                 errno = EINTR;
                 return -1;
             }
             return Writes::real(fd, d, n);
         },
         nullptr},
    };
    const std::string old_bytes = "old";
    const std::string new_bytes(5000, 'n');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(path("m.json"), old_bytes);
        Writes::calls = 0;
        SaveCalls calls = system_save_calls();
        calls.write = c.write;
        if (c.says) {
            EXPECT_THAT([&] { save_file(path("m.json"), new_bytes, {}, calls); },
                        testing::ThrowsMessage<FileSaveError>(HasSubstr(std::string(": ") + c.says + ".")));
            EXPECT_LE(Writes::calls, 2);
            EXPECT_EQ(contents_of(path("m.json")), old_bytes);
        } else {
            save_file(path("m.json"), new_bytes, {}, calls);
            EXPECT_EQ(contents_of(path("m.json")), new_bytes);
        }
        EXPECT_EQ(names_in(folder), std::vector<std::string>{"m.json"});
    }
}

// Someone else takes the temporary file's name just before the save does, several times in a row:
// each time the save tries another name and leaves the other file alone, and a run of names taken
// longer than chance explains ends the save cleanly. Both for a name given at the end (an unnamed
// file linked in) and for a named temporary file.
struct TakenNames {
    static inline int left = 0;
    static inline bool unnamed_files = true;
    static inline std::vector<std::string> taken;
    static void take(const char* name)
    {
        if (left <= 0)
            return;
        --left;
        put(name, "someone else's");
        taken.push_back(name_of(name));
    }
    static std::string name_of(const std::string& path) { return path.substr(path.rfind('/') + 1); }
    static SaveCalls calls()
    {
        SaveCalls c = system_save_calls();
        c.open = [](const char* p, int flags, mode_t mode) {
            if ((flags & O_TMPFILE) == O_TMPFILE) {
                if (!unnamed_files) {
                    errno = EOPNOTSUPP;
                    return -1;
                }
            } else {
                take(p);
            }
            return system_save_calls().open(p, flags, mode);
        };
        c.linkat = [](int from_dir, const char* from, int to_dir, const char* to, int flags) {
            take(to);
            return system_save_calls().linkat(from_dir, from, to_dir, to, flags);
        };
        return c;
    }
};

TEST_F(FileSaving, ATemporaryNameTakenIsTriedAgainTenTimesThenTheSaveFails)
{
    const std::pair<int, bool> cases[] = {{1, true}, {10, true}, {11, false}};  // names taken in a row, saved
    for (const bool unnamed : {true, false}) {
        for (const auto& [taken, saved] : cases) {
            SCOPED_TRACE(std::to_string(taken) + (unnamed ? " taken, unnamed temporary" : " taken, named temporary"));
            test::TempFolder here;
            ASSERT_TRUE(here.valid());
            const std::string target = here.path("m.json");
            put(target, "old");
            TakenNames::left = taken;
            TakenNames::unnamed_files = unnamed;
            TakenNames::taken.clear();
            if (saved) {
                save_file(target, "new", {}, TakenNames::calls());
            } else {
                EXPECT_THAT([&] { save_file(target, "new", {}, TakenNames::calls()); },
                            testing::ThrowsMessage<FileSaveError>(
                                HasSubstr("No se pudo guardar «" + target + "»: el archivo ya existe.")));
            }
            EXPECT_EQ(contents_of(target), saved ? "new" : "old");
            // Every taken name was a fresh one, and is still the other's file; nothing else is left.
            std::vector<std::string> expected = TakenNames::taken;
            ASSERT_EQ(expected.size(), std::size_t(taken));
            for (const std::string& name : expected)
                EXPECT_EQ(contents_of(here.path(name)), "someone else's") << name;
            expected.push_back("m.json");
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(std::adjacent_find(expected.begin(), expected.end()), expected.end());
            EXPECT_EQ(names_in(here.folder()), expected);
        }
    }
}

/// Sets the process's umask for a scope.
class Umask {
public:
    explicit Umask(mode_t mask) : earlier_(::umask(mask)) {}
    ~Umask() { ::umask(earlier_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t earlier_;
};

// A new file gets the mode any program's new file gets, 0666 less the umask; a file replaced keeps
// its own mode whatever the umask.
TEST_F(FileSaving, ANewFileFollowsTheUmaskAReplacedOneKeepsItsMode)
{
    struct Case {
        mode_t umask;
        int existing;  ///< the earlier file's mode, or -1 for none
        mode_t mode;
    };
    const Case cases[] = {
        {022, -1, 0644}, {077, -1, 0600}, {0, -1, 0666}, {022, 0600, 0600}, {077, 0754, 0754}, {077, 0666, 0666},
    };
    for (const bool unnamed : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("umask 0" + std::to_string(c.umask / 8) + std::to_string(c.umask % 8) + ", earlier " +
                         std::to_string(c.existing) + (unnamed ? ", unnamed temporary" : ", named temporary"));
            unlink(path("m.json").c_str());
            if (c.existing >= 0) {
                put(path("m.json"), "old");
                ASSERT_EQ(chmod(path("m.json").c_str(), mode_t(c.existing)), 0);
            }
            Faults::failing.clear();
            Faults::unnamed_files = unnamed;
            {
                const Umask mask(c.umask);
                save_file(path("m.json"), "new", {}, Faults::calls());
            }
            struct stat st {};
            ASSERT_EQ(stat(path("m.json").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.mode);
            EXPECT_EQ(contents_of(path("m.json")), "new");
        }
    }
}

// A save killed half-way (the program ended by a signal, the machine switched off) leaves the old
// file and nothing else: until it is complete, the new file has no name.
TEST_F(FileSaving, AKillHalfWayLeavesNoTemporaryFile)
{
    put(path("m.json"), "old");
    const int probe = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "this file system has no unnamed files; a kill would leave the named temporary file";
    close(probe);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveCalls calls = system_save_calls();
        calls.write = [](int fd, const void* data, size_t size) -> ssize_t {
            system_save_calls().write(fd, data, size / 2);
            kill(getpid(), SIGKILL);
            return -1;
        };
        save_file(path("m.json"), std::string(100000, 'n'), {}, calls);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(contents_of(path("m.json")), "old");
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"m.json"});
}

// A real full disk, at several amounts of free space: the file is either the new one whole or
// the old one byte for byte, and no temporary file is left.
TEST(FileSavingOnASmallDisk, AFullDiskNeverLeavesAPartialFile)
{
    const test::SmallDisk disk("size=256k");
    if (!disk.available())
        GTEST_SKIP() << disk.reason();
    const std::string old_bytes(40000, 'o');
    const std::string new_bytes(100000, 'n');
    int refused = 0;
    for (const std::size_t free_kb : {0, 4, 8, 40, 96, 100, 104, 140}) {
        SCOPED_TRACE("free " + std::to_string(free_kb) + " KB");
        put(disk.path("m.json"), old_bytes);
        // Fill the disk, then free what this case leaves.
        put(disk.path("filler"), std::string(256 * 1024, 'f'));
        truncate(disk.path("filler").c_str(), 256 * 1024 - 40960 - free_kb * 1024);
        try {
            save_file(disk.path("m.json"), new_bytes);
            EXPECT_EQ(contents_of(disk.path("m.json")), new_bytes);
        } catch (const FileSaveError& e) {
            ++refused;
            EXPECT_THAT(e.what(), HasSubstr("el disco está lleno"));
            EXPECT_EQ(contents_of(disk.path("m.json")), old_bytes);
        }
        EXPECT_EQ(names_in(disk.folder()), (std::vector<std::string>{"filler", "m.json"}));
        unlink(disk.path("filler").c_str());
    }
    EXPECT_GE(refused, 4);  // the disk was full for the small amounts at least
}

TEST(FileSavingOnASmallDisk, AReadOnlyDiskSaysSo)
{
    const test::SmallDisk disk("size=64k", true);
    if (!disk.available())
        GTEST_SKIP() << disk.reason();
    EXPECT_THAT([&] { save_file(disk.path("m.json"), "x"); },
                testing::ThrowsMessage<FileSaveError>(HasSubstr("el disco es de solo lectura")));
}

TEST_F(FileSaving, RefusesWhatItMustNotReplace)
{
    const std::string model = path("m.json");
    put(model, "the model");
    ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
    ASSERT_EQ(symlink("m.json", path("link.pdf").c_str()), 0);
    ASSERT_EQ(link(model.c_str(), path("hard.pdf").c_str()), 0);
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_path = path("socket");
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    std::copy(socket_path.begin(), socket_path.end(), address.sun_path);
    ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // A device node of its own (the null device's numbers); only root may make one.
    const bool device = mknod(path("device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;

    const std::pair<std::string, const char*> cases[] = {
        {model, "del que se leen los datos"},
        {folder + "/./m.json", "del que se leen los datos"},
        {folder + "/sub/../m.json", "del que se leen los datos"},
        {path("link.pdf"), "del que se leen los datos"},
        {path("hard.pdf"), "del que se leen los datos"},
        {path("sub"), "es una carpeta"},
        {path("fifo"), "es una tubería (FIFO)"},
        {path("socket"), "es un socket"},
        {device ? path("device") : path("fifo"), device ? "es un dispositivo" : "FIFO"},
    };
    for (const auto& [target, says] : cases) {
        EXPECT_THAT([&] { save_file(target, "%PDF-", {model}); },
                    testing::ThrowsMessage<FileSaveError>(HasSubstr(says)))
            << target;
    }
    close(sock);
    struct stat st {};
    EXPECT_EQ(contents_of(model), "the model");
    ASSERT_EQ(lstat(path("link.pdf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(path("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (device) {
        ASSERT_EQ(stat(path("device").c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
}

// Through a symbolic link the file it names is replaced, the link kept; the file keeps its permissions.
TEST_F(FileSaving, WritesThroughALinkAndKeepsThePermissions)
{
    put(path("real.csv"), "old");
    ASSERT_EQ(chmod(path("real.csv").c_str(), 0600), 0);
    ASSERT_EQ(symlink("real.csv", path("link.csv").c_str()), 0);
    save_file(path("link.csv"), "new");
    struct stat st {};
    ASSERT_EQ(lstat(path("link.csv").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(contents_of(path("real.csv")), "new");
    ASSERT_EQ(stat(path("real.csv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    EXPECT_THAT([&] { save_file(path("no/such/folder.csv"), "x"); },
                testing::ThrowsMessage<FileSaveError>(HasSubstr("no existe ese archivo o carpeta")));
}

// A link whose file does not exist yet gets its file, at the place it names; a chain of links is
// followed to its end; each link stays a link.
TEST_F(FileSaving, ALinkDanglingOrChainedGetsItsTargetWritten)
{
    ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
    ASSERT_EQ(symlink("sub/new.pdf", path("relative.pdf").c_str()), 0);
    ASSERT_EQ(symlink(path("absolute-target.pdf").c_str(), path("absolute.pdf").c_str()), 0);
    ASSERT_EQ(symlink("../end.pdf", path("sub/middle.pdf").c_str()), 0);
    ASSERT_EQ(symlink("sub/middle.pdf", path("chain.pdf").c_str()), 0);
    const std::pair<std::string, std::string> cases[] = {
        {"relative.pdf", "sub/new.pdf"},
        {"absolute.pdf", "absolute-target.pdf"},
        {"chain.pdf", "end.pdf"},
    };
    for (const auto& [link, file] : cases) {
        SCOPED_TRACE(link);
        save_file(path(link), "written " + link);
        EXPECT_EQ(contents_of(path(file)), "written " + link);
        struct stat st {};
        ASSERT_EQ(lstat(path(link).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        ASSERT_EQ(lstat(path(file).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
    }
    EXPECT_EQ(names_in(folder),
              (std::vector<std::string>{"absolute-target.pdf", "absolute.pdf", "chain.pdf", "end.pdf", "relative.pdf",
                                        "sub"}));
    ASSERT_EQ(symlink("loop-b", path("loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", path("loop-b").c_str()), 0);
    EXPECT_THAT([&] { save_file(path("loop-a"), "x"); },
                testing::ThrowsMessage<FileSaveError>(HasSubstr("demasiados enlaces simbólicos")));
}

// A file whose mode lets no one write it is an editor's read-only file: refused, as root too
// (who could write it), and left as it was, reached directly or through a link.
TEST_F(FileSaving, AWriteProtectedFileIsRefusedAndLeftAsItWas)
{
    const std::pair<mode_t, bool> modes[] = {
        {0444, false}, {0400, false}, {0555, false}, {0000, false}, {0200, true}, {0644, true},
    };
    ASSERT_EQ(symlink("m.json", path("link.json").c_str()), 0);
    for (const auto& [mode, writable] : modes) {
        for (const std::string name : {"m.json", "link.json"}) {
            SCOPED_TRACE(std::to_string(mode) + " " + name);
            put(path("m.json"), "old");
            ASSERT_EQ(chmod(path("m.json").c_str(), mode), 0);
            if (writable) {
                save_file(path(name), "new");
                EXPECT_EQ(contents_of(path("m.json")), "new");
            } else {
                EXPECT_THAT([&] { save_file(path(name), "new"); },
                            testing::ThrowsMessage<FileSaveError>(
                                HasSubstr("No se guarda en «" + path(name) + "»: el archivo está protegido contra "
                                          "escritura")));
                EXPECT_EQ(contents_of(path("m.json")), "old");
            }
            struct stat st {};
            ASSERT_EQ(stat(path("m.json").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode);
            EXPECT_EQ(names_in(folder), (std::vector<std::string>{"link.json", "m.json"}));
            chmod(path("m.json").c_str(), 0644);
        }
    }
}

class FileReading : public Folder {};

TEST_F(FileReading, OnlyARegularFileWithinTheLimit)
{
    put(path("m.json"), "{}");
    EXPECT_EQ(read_regular_file(path("m.json"), 16), "{}");
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
    put(path("big.json"), std::string(17, ' '));
    // A file of /proc states a size of 0 and has more.
    EXPECT_THAT(read_regular_file("/proc/self/status", 1 << 20), HasSubstr("Name:"));

    const std::pair<std::string, const char*> cases[] = {
        {path("fifo"), "es una tubería (FIFO), no un archivo"},
        {folder, "es una carpeta, no un archivo"},
        {"/dev/zero", "es un dispositivo, no un archivo"},
        {path("big.json"), "ocupa más de"},
        {"/proc/self/status", "ocupa más de"},  // past the limit while reading, whatever its stated size
        {path("missing.json"), "no existe ese archivo o carpeta"},
        {path("m.json/x"), "una parte de la ruta no es una carpeta"},
        {"/proc/self/mem", "No se pudo leer"},  // opens, but reading it fails
    };
    // Opening a FIFO for reading would wait for a writer: a hang ends the test program instead.
    alarm(20);
    for (const auto& [file, says] : cases) {
        EXPECT_THAT([&] { read_regular_file(file, 16); }, testing::ThrowsMessage<FileReadError>(HasSubstr(says)))
            << file;
    }
    alarm(0);
}


// The limit is the largest size read: a file of exactly the limit is read and one byte more is
// refused, whether the size is the one the file states or only shows on reading (a file of /proc
// states 0).
TEST_F(FileReading, AFileOfExactlyTheLimitIsReadOneByteMoreIsRefused)
{
    const std::string cmdline = read_regular_file("/proc/self/cmdline", 1 << 20);
    ASSERT_GT(cmdline.size(), 1u);
    const std::string bytes(5000, 'x');
    put(path("m.json"), bytes);
    put(path("empty.json"), "");
    const std::pair<std::string, std::string> files[] = {
        {path("m.json"), bytes}, {"/proc/self/cmdline", cmdline}, {path("empty.json"), ""}};
    for (const auto& [file, contents] : files) {
        for (const std::size_t limit : {contents.size() + 1, contents.size(), contents.size() - 1}) {
            if (limit == std::size_t(-1))
                continue;
            SCOPED_TRACE(file + " of " + std::to_string(contents.size()) + " bytes, limit " + std::to_string(limit));
            if (contents.size() <= limit) {
                EXPECT_EQ(read_regular_file(file, limit), contents);
            } else {
                EXPECT_THAT([&] { read_regular_file(file, limit); },
                            testing::ThrowsMessage<FileReadError>(HasSubstr("ocupa más de")));
            }
        }
    }
}

}  // namespace
}  // namespace analysis
