#pragma once
// The unit forces and moments are shown in: kilonewtons or tonnes-force
// (1 tf = 9.80665 kN). Only what the engineer reads changes; the analysis and
// its JSON stay in newtons and metres.

#include <optional>
#include <string>

namespace analysis {

enum class ForceUnit { kN, tf };

/// A display unit of forces with its moments (unit·m) and stiffnesses (unit/m).
/// Labels are UTF-8; a value is the figure to print for a quantity in N, N·m or N/m.
class ForceUnits {
public:
    constexpr ForceUnits() = default;
    constexpr explicit ForceUnits(ForceUnit unit) : unit_(unit) {}

    constexpr ForceUnit unit() const { return unit_; }

    /// The force `newtons` in this unit.
    double force(double newtons) const { return newtons / newtons_per_unit(); }
    /// The moment `newton_metres` in this unit·m.
    double moment(double newton_metres) const { return newton_metres / newtons_per_unit(); }
    /// The stiffness `newtons_per_metre` in this unit/m.
    double stiffness(double newtons_per_metre) const { return newtons_per_metre / newtons_per_unit(); }

    /// "kN" or "tf": also the model file's value of the key "units".
    const char* force_label() const;
    /// "kN·m" or "tf·m".
    const char* moment_label() const;
    /// "kN/m" or "tf/m".
    const char* stiffness_label() const;

    /// Newtons in one unit: 1000 or 9806.65.
    double newtons_per_unit() const;

    constexpr bool operator==(ForceUnits o) const { return unit_ == o.unit_; }
    constexpr bool operator!=(ForceUnits o) const { return unit_ != o.unit_; }

private:
    ForceUnit unit_ = ForceUnit::kN;
};

/// The units named `label` ("kN" or "tf"); none for any other text.
std::optional<ForceUnits> force_units_of(const std::string& label);

}  // namespace analysis
