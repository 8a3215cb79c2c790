#pragma once
// A fresh folder for one test, removed with everything in it at the end,
// and the whole contents of a file as bytes.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace test {

class TempFolder {
public:
    TempFolder()
    {
        char name[] = "/tmp/tervane_test_XXXXXX";
        if (mkdtemp(name))
            folder_ = name;
    }
    ~TempFolder()
    {
        if (!folder_.empty())
            std::system(("rm -rf '" + folder_ + "'").c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool valid() const { return !folder_.empty(); }
    const std::string& folder() const { return folder_; }
    std::string path(const std::string& name) const { return folder_ + "/" + name; }

private:
    std::string folder_;
};

/// The bytes of the file at `path`; empty when it cannot be read.
inline std::string contents_of(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream out;
    out << file.rdbuf();
    return out.str();
}

}  // namespace test
