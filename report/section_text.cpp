#include "report/section_text.h"

#include "report/number_format.h"
#include "report/report_content.h"

#include "analysis/model/frame_dimensions.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace report {

QString in_unit(const QString& name, const QString& unit) { return name + " (" + unit + ")"; }

QString of(analysis::Direction d) { return " (" + direction_name(d) + ")"; }

QString inelastic_formula(const analysis::StaticMethodResult& st)
{
    return trimmed(st.inelastic_factor / st.seismic.R) + "·R";
}

QString lengths(const std::vector<double>& list, double single)
{
    if (list.empty())
        return fixed(single, 2);
    QStringList out;
    for (double v : list)
        out << fixed(v, 2);
    return out.join(' ');
}

QString over_storey_height(const analysis::ModelInputs& in)
{
    const std::vector<double> h = analysis::storey_heights(in);
    if (std::adjacent_find(h.begin(), h.end(), std::not_equal_to<>()) == h.end())
        return "de la altura de piso (" + fixed(h.empty() ? in.dz : h.front(), 2) + " m)";
    return "de la altura de su piso (" + lengths(h, in.dz) + " m, el piso 1 primero)";
}

}  // namespace report
