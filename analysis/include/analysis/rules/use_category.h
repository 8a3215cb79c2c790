#pragma once
// The use category of the building (E.030 Table 5) as the check takes it:
// the one given with the model, or else the one the use factor U stands for.

#include <optional>
#include <string>

#include "analysis/inputs/model_inputs.h"

namespace analysis {

/// "A1", "A2", "B" or "C" as a category; none for any other text.
std::optional<UseCategory> category_of_name(const std::string& name);

/// Why a category and a use factor cannot go together (Table 5: A1 at least
/// 1.5 without isolation, A2 1.5, B 1.3, C 1.0), as a Spanish clause naming
/// both; none when they agree.
std::optional<std::string> category_conflict(UseCategory category, double U);

/// The category the check uses and where it comes from.
struct CategoryUsed {
    UseCategory category = UseCategory::C;
    bool from_U = false;  ///< no category was given: the one U stands for
    std::string text;     ///< Spanish, e.g. "A2, tomada de U = 1.5: indique A1 si corresponde"
};
/// The given category, or the one of U: 1.5 and above A2, 1.3 B, 1.0 C; a U
/// off Table 5 takes the category of the largest tabled U not above it (C below 1.0).
CategoryUsed category_used(const SeismicInputs& s);

}  // namespace analysis
