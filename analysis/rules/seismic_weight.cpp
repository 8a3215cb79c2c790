#include "analysis/rules/seismic_weight.h"

#include <cmath>

#include "analysis/rules/e030.h"
#include "analysis/common/units.h"

namespace analysis {
namespace {

std::string percent(double fraction) { return std::to_string(static_cast<int>(std::lround(fraction * 100))); }

}  // namespace

double live_fraction(const ModelInputs& in, int level) { return live_load_fraction(in.U, level >= in.nz); }

double floor_load(const ModelInputs& in, int level)
{
    return 1.0 * (in.wLosa + in.wAcab + in.wTabi) + live_fraction(in, level) * in.wLive;
}

double bay_floor_mass(const ModelInputs& in, int level)
{
    return floor_load(in, level) * in.dx * in.dy * std::pow(units::m, 2);
}

std::string combination_caption(double U)
{
    const std::string roof = percent(live_load_fraction(U, true));
    const std::string floors = percent(live_load_fraction(U, false));
    std::string caption = "Combinación 100%CM + " + floors + "%CV";
    if (floors != roof)
        caption += " (azotea " + roof + "%CV)";
    return caption;
}

void derive_floor_load(ModelInputs& in)
{
    in.wTotal = floor_load(in, in.nz);
    in.Carga = in.wTotal * in.dx * in.dy * units::m * units::m;
}

}  // namespace analysis
