#pragma once
// Engine failures worded for the engineer, in Spanish.

#include <string>

#include "engine/engine_error.h"
#include "analysis/common/errors.h"

namespace analysis {

/// Why the engine failed, as a Spanish clause to follow "No se pudo ...: "
/// (lower case, no final period), e.g. "el modelo solo tiene 9 grados de
/// libertad con masa". A refused command, which only a programming mistake
/// causes, keeps the engine's English text in parentheses.
std::string engine_reason_es(const fe::EngineError& error);

/// Runs `step`, which drives the engine, and returns what it returns. An
/// engine failure becomes an AnalysisError "<what>: <reason>." in Spanish,
/// `what` saying what could not be computed ("No se pudo resolver el paso
/// estático"). The one place where engine errors are worded.
template <class Step>
decltype(auto) engine_step(const std::string& what, Step&& step)
{
    try {
        return step();
    } catch (const fe::EngineError& e) {
        throw AnalysisError(what + ": " + engine_reason_es(e) + ".");
    }
}

}  // namespace analysis
