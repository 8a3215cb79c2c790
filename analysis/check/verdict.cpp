/*
 * Maps each verdict item to two texts: a short language-neutral key and a Spanish label for
 * display. The two switches must be extended together when an item is added.
 */
#include "analysis/check/verdict.h"

namespace analysis {

const char* verdict_key(VerdictItem item)
{
    switch (item) {
    case VerdictItem::DriftX: return "drift_X";
    case VerdictItem::DriftY: return "drift_Y";
    case VerdictItem::Table6: return "table_6";
    case VerdictItem::Table10: return "table_10";
    case VerdictItem::R: return "R";
    case VerdictItem::StaticMethod: return "static_method";
    }
    // Reached only by a value outside the listed enumerators; verdict_label ends the same way.
    return "?";
}

std::string verdict_label(VerdictItem item)
{
    switch (item) {
    case VerdictItem::DriftX: return "derivas en X";
    case VerdictItem::DriftY: return "derivas en Y";
    case VerdictItem::Table6: return "sistema estructural (Tabla 6)";
    case VerdictItem::Table10: return "irregularidades (Tabla 10)";
    case VerdictItem::R: return "R mayor que R0·Ia·Ip";
    case VerdictItem::StaticMethod: return "método estático no aplicable (28.1)";
    }
    return "?";
}

}  // namespace analysis
