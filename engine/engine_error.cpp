/*
 * Builds the errors that commands throw: both constructors end in the one taking a Kind, which
 * composes the what() text once and keeps its parts for separate reading.
 */
#include "engine/engine_error.h"

#include <utility>

namespace fe {

namespace {

std::string composeMessage(const std::string& command, const std::string& reason, const std::optional<int>& tag)
{
    std::string text = command;
    // Tag 7 on command node gives "node 7: reason"; tag 0 is printed too, since only an absent tag
    // is skipped.
    if (tag)
        text += " " + std::to_string(*tag);
    return text + ": " + reason;
}

}  // namespace

EngineError::EngineError(std::string command, std::string reason, std::optional<int> tag)
    : EngineError(Kind::InvalidCommand, std::move(command), std::move(reason), tag)
{
}

// The base is initialised first, so composeMessage reads command and reason before they are moved
// into the members.
EngineError::EngineError(Kind kind, std::string command, std::string reason, std::optional<int> tag)
    : std::runtime_error(composeMessage(command, reason, tag)),
      kind_(kind),
      command_(std::move(command)),
      reason_(std::move(reason)),
      tag_(tag)
{
}

EngineError EngineError::tooFewModes(int asked, int available)
{
    EngineError e(Kind::TooFewModes, "eigen",
                  "asked for " + std::to_string(asked) + " eigenvalues, but the model can give only " +
                      std::to_string(available) + " (degrees of freedom with mass)");
    e.availableModes_ = available;
    return e;
}

}  // namespace fe
