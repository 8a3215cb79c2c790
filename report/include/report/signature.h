#pragma once
// The report's signature block: the engineer's title and name, the CIP
// registration and the place to sign and seal.

#include "analysis/inputs/project_data.h"

#include <QStringList>

namespace report {

/// "Ing. <name>", "CIP n.º <number>" and "Firma y sello"; a blank line to fill
/// in by hand where the project has no name or number. A title or a "CIP" the
/// engineer typed already (any case, with or without its dots, with or without
/// "n.º") is not printed twice: "ING. María" gives "Ing. María", "cip Nº 84512"
/// gives "CIP n.º 84512".
QStringList signature_lines(const analysis::ProjectData& project);

}  // namespace report
