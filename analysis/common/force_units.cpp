/*
 * Supplies the labels and the newton conversion for the chosen force unit, kN or tf, and finds the
 * unit that a label names.
 */
#include "analysis/common/force_units.h"

#include "analysis/common/units.h"

namespace analysis {

const char* ForceUnits::force_label() const { return unit_ == ForceUnit::tf ? "tf" : "kN"; }

const char* ForceUnits::moment_label() const { return unit_ == ForceUnit::tf ? "tf\u00b7m" : "kN\u00b7m"; }

const char* ForceUnits::stiffness_label() const { return unit_ == ForceUnit::tf ? "tf/m" : "kN/m"; }

double ForceUnits::newtons_per_unit() const { return unit_ == ForceUnit::tf ? units::tonf : units::kN; }

std::optional<ForceUnits> force_units_of(const std::string& label)
{
    // Matches against force_label itself, so the accepted spellings follow the displayed ones; the
    // match is exact, including case.
    for (const ForceUnit u : {ForceUnit::kN, ForceUnit::tf})
        if (label == ForceUnits(u).force_label())
            return ForceUnits(u);
    return std::nullopt;
}

}  // namespace analysis
