#pragma once
// The one error type of the engine's commands.

#include <optional>
#include <stdexcept>
#include <string>

namespace fe {

/// A command that could not be carried out: names the command, the tag
/// (when one is involved) and the reason.
class EngineError : public std::runtime_error {
public:
    EngineError(std::string command, std::string reason, std::optional<int> tag = std::nullopt);
    const std::string& command() const { return command_; }
    const std::string& reason() const { return reason_; }
    std::optional<int> tag() const { return tag_; }

private:
    std::string command_;
    std::string reason_;
    std::optional<int> tag_;
};

}  // namespace fe
