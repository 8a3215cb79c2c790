#include "analysis/rules/use_category.h"

#include <algorithm>
#include <cmath>

#include "analysis/rules/e030_tables.h"
#include "analysis/common/number_text.h"

namespace analysis {
namespace {

bool same(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); }

}  // namespace

std::optional<UseCategory> category_of_name(const std::string& name)
{
    for (UseCategory c : use_categories)
        if (name == category_name(c))
            return c;
    return std::nullopt;
}

std::optional<std::string> category_conflict(UseCategory category, double U)
{
    const double tabled = use_factor(category);
    // Without isolation an A1 building takes U of at least 1.5 (Table 5, note 1).
    const bool agrees = category == UseCategory::A1 ? U >= tabled * (1 - 1e-9) : same(U, tabled);
    if (agrees)
        return std::nullopt;
    return "no corresponde a la categoría " + category_name(category) + ", que pide U " +
           (category == UseCategory::A1 ? "de al menos " : "= ") + decimal_text(tabled, 1) +
           " (Tabla 5): corrija U o la categoría";
}

CategoryUsed category_used(const SeismicInputs& s)
{
    CategoryUsed used;
    if (s.category) {
        used.category = *s.category;
        used.text = category_name(used.category) + " (" + category_description(used.category) + ")";
        return used;
    }
    used.from_U = true;
    const double A = use_factor(UseCategory::A2), B = use_factor(UseCategory::B);
    used.category = s.U >= A * (1 - 1e-9) ? UseCategory::A2 : s.U >= B * (1 - 1e-9) ? UseCategory::B : UseCategory::C;
    used.text = category_name(used.category) + ", tomada de U = " + decimal_text(s.U, 1);
    if (used.category == UseCategory::A2)
        used.text += ": indique A1 si corresponde";
    return used;
}

}  // namespace analysis
