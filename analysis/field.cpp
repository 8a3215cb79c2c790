#include "analysis/field.h"

namespace analysis {

std::string caption(Field field) { return spec_of(field).caption; }

}  // namespace analysis
