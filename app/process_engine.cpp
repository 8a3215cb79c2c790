#include "process_engine.h"

#include "engine/engine.h"

namespace app {

fe::Engine& process_engine()
{
    static fe::Engine engine;
    return engine;
}

}  // namespace app
