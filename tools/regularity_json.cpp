#include "regularity_json.h"

#include <optional>

namespace tools {
namespace {

const char* soft_storey_name(analysis::Irregularity i)
{
    switch (i) {
    case analysis::Irregularity::Irregular: return "irregular";
    case analysis::Irregularity::Extreme: return "extreme";
    case analysis::Irregularity::None: break;
    }
    return "none";
}

const char* torsion_name(analysis::Irregularity i)
{
    return i == analysis::Irregularity::None ? "regular" : soft_storey_name(i);
}

json optional_values(const std::vector<std::optional<double>>& values)
{
    json out = json::array();
    for (const std::optional<double>& v : values)
        out.push_back(v ? json(*v) : json(nullptr));
    return out;
}

}  // namespace

json centre_of_mass_json(const std::vector<analysis::PlanPoint>& centres)
{
    json out = json::array();
    for (std::size_t i = 0; i < centres.size(); ++i)
        out.push_back({{"level", i + 1}, {"x", centres[i].x}, {"y", centres[i].y}});
    return out;
}

json regularity_json(const analysis::Regularity& r)
{
    return {{"Ia", r.Ia},
            {"Ip", r.Ip},
            {"R0", r.R0},
            {"R_required", r.R_required},
            {"R_ok", r.R_ok},
            {"regular", r.regular},
            {"drift_factor", r.drift_factor},
            {"spectral_min_shear_fraction", r.min_spectral_shear_fraction}};
}

void add_direction_regularity(json& direction, const analysis::DirectionRegularity& r, int governing_sign)
{
    direction["governing_sign"] = governing_sign;
    direction["soft_storey"] = {{"stiffness", r.soft_storey.stiffness},
                                {"ratio_to_storey_above", optional_values(r.soft_storey.ratio_to_storey_above)},
                                {"ratio_to_mean_of_3_above", optional_values(r.soft_storey.ratio_to_mean_of_3_above)},
                                {"verdict", soft_storey_name(r.soft_storey.verdict)}};
    direction["torsional_irregularity"] = torsion_name(r.torsion_worst.verdict);
    direction["torsion_worst_ratio"] = r.torsion_worst.worst_ratio ? json(*r.torsion_worst.worst_ratio) : json(nullptr);
}

}  // namespace tools
