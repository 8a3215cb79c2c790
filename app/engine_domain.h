#pragma once

namespace fe {
class Engine;
}

namespace app {

/// The one model domain of the process. Every action clears it and builds
/// its model afresh; it stays as the last action left it until the next.
fe::Engine& engine_domain();

}  // namespace app
