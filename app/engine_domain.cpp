#include "engine_domain.h"

#include "engine/engine.h"

namespace app {

fe::Engine& engine_domain()
{
    static fe::Engine domain;
    return domain;
}

}  // namespace app
