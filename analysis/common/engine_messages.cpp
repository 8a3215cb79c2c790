/*
 * Translates an engine error into a Spanish clause without a final full stop, which callers can
 * embed in their own message.
 */
#include "analysis/common/engine_messages.h"

namespace analysis {

std::string engine_reason_es(const fe::EngineError& error)
{
    using Kind = fe::EngineError::Kind;
    switch (error.kind()) {
    case Kind::TooFewModes: {
        const int n = error.availableModes();
        // Zero, one and several modes need different wording.
        if (n == 0)
            return "el modelo no tiene grados de libertad con masa";
        return "el modelo solo tiene " + std::to_string(n) +
               (n == 1 ? " grado de libertad con masa" : " grados de libertad con masa");
    }
    case Kind::SingularStiffness: return "la matriz de rigidez es singular (la estructura es inestable)";
    case Kind::NoConvergence: return "el cálculo de los modos de vibración no convergió";
    // Leaves the switch for the generic text, which quotes the engine's own message.
    case Kind::InvalidCommand: break;
    }
    return std::string("el motor de cálculo rechazó una orden (") + error.what() + ")";
}

}  // namespace analysis
