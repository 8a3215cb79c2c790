#include "fonts.h"

#include <QFont>

namespace app {

void substitute_missing_fonts() { QFont::insertSubstitution("Segoe UI", kSegoeUiSubstitute); }

}  // namespace app
