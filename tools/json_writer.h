#pragma once
// A JSON text written as it is produced, byte for byte what nlohmann::json's
// dump(2) prints for the same document (two spaces a level, one member or
// element a line, "[]" and "{}" when empty, the library's own digits for
// numbers, which read back as the same double). The driver's output is
// written this way rather than built as a tree and then printed: the tree cost
// it more than everything else it does outside the analysis.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

class JsonWriter {
public:
    JsonWriter();

    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    /// The key of the next member of the open object; its value follows.
    JsonWriter& key(std::string_view name);

    void value(double v);  ///< a number, null when not finite
    void value(int v);
    void value(std::size_t v);
    void value(bool v);
    void value(const char* text) { value(std::string_view(text)); }
    void value(const std::string& text) { value(std::string_view(text)); }
    /// A text; bytes that are not UTF-8 are replaced by U+FFFD.
    void value(std::string_view text);
    void null();

    template <class T>
    void value(const std::optional<T>& v)
    {
        if (v)
            value(*v);
        else
            null();
    }
    template <class T>
    void value(const std::vector<T>& values)
    {
        begin_array();
        for (const T& v : values)
            value(v);
        end_array();
    }
    template <class T, std::size_t N>
    void value(const std::array<T, N>& values)
    {
        begin_array();
        for (const T& v : values)
            value(v);
        end_array();
    }

    /// A member: key and value.
    template <class T>
    void member(std::string_view name, const T& v)
    {
        key(name).value(v);
    }

    /// The text so far; whole once every container opened is closed.
    const std::string& text() const { return out_; }

private:
    void begin_value();
    void end_container(char close);

    std::string out_;
    std::vector<int> counts_;  // per open container, the members or elements written
    bool after_key_ = false;
};

}  // namespace tools
