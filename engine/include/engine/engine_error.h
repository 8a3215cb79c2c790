#pragma once
// The one error type of the engine's commands.

#include <optional>
#include <stdexcept>
#include <string>

namespace fe {

/// A command that could not be carried out: names the command, the tag
/// (when one is involved) and the reason, in English. kind() tells callers
/// that word the failure for a user what went wrong without parsing text.
class EngineError : public std::runtime_error {
public:
    enum class Kind {
        InvalidCommand,     ///< a command or argument the model refuses (a caller's mistake)
        TooFewModes,        ///< eigen asked for more modes than DOFs with mass; see availableModes()
        SingularStiffness,  ///< K is singular or not positive definite: the structure is a mechanism
        NoConvergence,      ///< the eigenvalue iteration did not converge
    };

    /// An InvalidCommand error.
    EngineError(std::string command, std::string reason, std::optional<int> tag = std::nullopt);
    EngineError(Kind kind, std::string command, std::string reason, std::optional<int> tag = std::nullopt);
    /// eigen asked for `asked` modes of a model that has only `available` DOFs with mass.
    static EngineError tooFewModes(int asked, int available);

    Kind kind() const { return kind_; }
    const std::string& command() const { return command_; }
    const std::string& reason() const { return reason_; }
    std::optional<int> tag() const { return tag_; }
    /// For TooFewModes, how many modes the model can give (>= 0); 0 for the other kinds.
    int availableModes() const { return availableModes_; }

private:
    Kind kind_ = Kind::InvalidCommand;
    std::string command_;
    std::string reason_;
    std::optional<int> tag_;
    int availableModes_ = 0;
};

}  // namespace fe
