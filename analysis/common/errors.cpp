/*
 * Builds the Spanish messages of the input errors; InputError also keeps the field, and adds the
 * final full stop itself.
 */
#include "analysis/common/errors.h"

namespace analysis {

InputError::InputError(Field field, const std::string& problem)
    : std::runtime_error("\"" + caption(field) + "\": " + problem + "."), field_(field)
{
}

DirectionError::DirectionError() : std::runtime_error("Elija la dirección de análisis: X o Y.") {}

}  // namespace analysis
