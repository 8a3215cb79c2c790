#pragma once
// A small RAM disk of its own for a test: a tmpfs mounted over a fresh
// temporary folder, so a test can fill it or make it read-only. Mounting
// needs root (CI runs as root); elsewhere available() is false and the test
// skips.

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace test {

class SmallDisk {
public:
    /// `options` as mount(8) takes them for tmpfs, e.g. "size=256k"; `read_only` mounts it read-only.
    explicit SmallDisk(const std::string& options, bool read_only = false)
    {
        char folder[] = "/tmp/tervane_small_disk_XXXXXX";
        if (!mkdtemp(folder))
            return;
        folder_ = folder;
        mounted_ = ::mount("tmpfs", folder, "tmpfs", read_only ? MS_RDONLY : 0, options.c_str()) == 0;
        reason_ = mounted_ ? std::string() : "cannot mount a tmpfs here (needs root): errno " + std::to_string(errno);
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
        if (!folder_.empty())
            ::rmdir(folder_.c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return mounted_; }
    /// Remounts the disk read-only, its files kept; false when that fails.
    bool make_read_only() const
    {
        return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    /// Fills the disk to the last byte with a file named `name`.
    void fill(const std::string& name) const
    {
        if (FILE* file = std::fopen(path(name).c_str(), "wb")) {
            static const char block[4096] = {};
            while (std::fwrite(block, 1, sizeof block, file) == sizeof block) {
            }
            while (std::fwrite(block, 1, 1, file) == 1 && std::fflush(file) == 0) {
            }
            std::fclose(file);
        }
    }
    /// Why available() is false.
    const std::string& reason() const { return reason_; }
    /// A path on the disk.
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::string reason_ = "no temporary folder";
    bool mounted_ = false;
};

}  // namespace test
