/*
 * Looks up a field's caption and returns it as a string.
 */
#include "analysis/common/field.h"

namespace analysis {

std::string caption(Field field) { return info_of(field).caption; }

}  // namespace analysis
