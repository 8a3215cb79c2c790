#pragma once
// Engine failures worded for the engineer, in Spanish.

#include <string>

#include "engine/engine_error.h"

namespace analysis {

/// Why the engine failed, as a Spanish clause to follow "No se pudo ...: "
/// (lower case, no final period), e.g. "el modelo solo tiene 9 grados de
/// libertad con masa". A refused command, which only a programming mistake
/// causes, keeps the engine's English text in parentheses.
std::string engine_reason_es(const fe::EngineError& error);

}  // namespace analysis
