#pragma once
// Reading the form into ModelInputs and SeismicInputs, field by field in the
// form's order, so that the first unusable field is the one reported.

#include <optional>
#include <string>

#include "analysis/common/field.h"
#include "analysis/inputs/geo_model.h"
#include "analysis/inputs/model_inputs.h"

namespace analysis {

/// Where the texts of the fields come from (the form, a file, a test).
struct FieldSource {
    virtual ~FieldSource() = default;
    /// The text of the field as typed. May throw InputError itself
    /// (e.g. a grid cell that was never edited).
    virtual std::string text(Field field) const = 0;
    /// The direction of analysis selected; None when neither is.
    virtual Direction direction() const = 0;
    /// The use category given with the model; none when the check is to take the one U stands for.
    virtual std::optional<UseCategory> category() const { return std::nullopt; }
    /// The analysis whose drifts decide the check.
    virtual DesignMethod design_method() const { return DesignMethod::Modal; }
    /// The unit forces and moments are shown in.
    virtual ForceUnits force_units() const { return {}; }
};

/// The grid may hold at most this many nodes: the tags from first_master_tag
/// up belong to the floor masters.
inline constexpr int max_grid_nodes = first_master_tag;

/// Reads dx, nx, dy, ny, dz, nz, fc, b, h, a, rho, wLive, wLosa, wAcab, wTabi
/// in that order, deriving each group of values as soon as its inputs are read.
/// Throws InputError naming the first field that cannot be used.
ModelInputs read_model_inputs(const FieldSource& source);

/// Reads Z, U, S, Tp, Tl, R in that order, then the direction, the category
/// the design method and the units of forces. Throws InputError naming the first field that
/// cannot be used; a category whose Table 5 use factor is not U is refused on U.
SeismicInputs read_seismic_inputs(const FieldSource& source);

}  // namespace analysis
