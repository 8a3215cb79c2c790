#pragma once

namespace fe {
class Engine;
}

namespace app {

/// The process's one engine, which holds its one model domain. Every action clears it and builds
/// its model afresh; it stays as the last action left it until the next.
fe::Engine& process_engine();

}  // namespace app
