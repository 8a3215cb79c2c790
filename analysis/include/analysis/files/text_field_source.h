/*
 * Setters fill a map of unparsed texts and the selections beside it, and code that knows only
 * FieldSource reads them back through the overrides; a missing text surfaces only when text() is
 * asked for it.
 */
#pragma once
#include <map>
#include <string>
#include <utility>

#include "analysis/common/errors.h"
#include "analysis/files/read_inputs.h"

namespace analysis {

/// A FieldSource over texts held in memory (a file's contents, a test's
/// table). A field without a text is refused like a grid cell never edited.
class TextFieldSource : public FieldSource {
public:
    TextFieldSource() = default;
    // Category, design method and force units keep their defaults until their setters are called.
    TextFieldSource(std::map<Field, std::string> texts, Direction direction)
        : texts_(std::move(texts)), direction_(direction)
    {
    }

    // Replaces any earlier text. An empty string still counts as one: has() turns true and text()
    // returns it instead of throwing.
    void set(Field field, std::string text) { texts_[field] = std::move(text); }
    void erase(Field field) { texts_.erase(field); }
    void set_direction(Direction direction) { direction_ = direction; }
    void set_category(std::optional<UseCategory> category) { category_ = category; }
    void set_design_method(DesignMethod method) { design_method_ = method; }
    void set_force_units(ForceUnits units) { force_units_ = units; }
    bool has(Field field) const { return texts_.count(field) != 0; }

    std::string text(Field field) const override
    {
        // Looks up without inserting, so asking for a missing field never makes has() true for it.
        const auto it = texts_.find(field);
        if (it == texts_.end())
            throw InputError(field, "el campo no tiene ningún valor");
        return it->second;
    }
    Direction direction() const override { return direction_; }
    std::optional<UseCategory> category() const override { return category_; }
    DesignMethod design_method() const override { return design_method_; }
    ForceUnits force_units() const override { return force_units_; }

private:
    std::map<Field, std::string> texts_;
    Direction direction_ = Direction::None;
    std::optional<UseCategory> category_;
    // Starts at the value FieldSource itself answers, so a form that never sets it reads as modal.
    DesignMethod design_method_ = DesignMethod::Modal;
    ForceUnits force_units_;
};

}  // namespace analysis
