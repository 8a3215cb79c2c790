#pragma once
#include <stdexcept>
#include <string>

#include "analysis/common/field.h"

namespace analysis {

/// A form value that cannot be used. what() is a complete Spanish sentence
/// that names the field by its caption and says what is wrong with it.
class InputError : public std::runtime_error {
public:
    /// `problem` is the reason without the caption, e.g. "no es un número".
    InputError(Field field, const std::string& problem);
    Field field() const { return field_; }

private:
    Field field_;
};

/// No direction of analysis is selected: the seismic loads have nowhere to
/// act. what() is the Spanish request to choose one.
class DirectionError : public std::runtime_error {
public:
    DirectionError();
};

/// A computation that could not be carried out (an engine failure, too few
/// modes, a singular structure). what() is a Spanish sentence saying what
/// could not be computed and why.
class AnalysisError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace analysis
