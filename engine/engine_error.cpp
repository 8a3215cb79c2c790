#include "engine/engine_error.h"

#include <utility>

namespace fe {

namespace {

std::string composeMessage(const std::string& command, const std::string& reason,
                           const std::optional<int>& tag)
{
    std::string text = command;
    if (tag)
        text += " " + std::to_string(*tag);
    return text + ": " + reason;
}

}  // namespace

EngineError::EngineError(std::string command, std::string reason, std::optional<int> tag)
    : std::runtime_error(composeMessage(command, reason, tag)),
      command_(std::move(command)),
      reason_(std::move(reason)),
      tag_(tag)
{
}

}  // namespace fe
