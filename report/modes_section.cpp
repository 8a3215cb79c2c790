#include "report/modes_section.h"

#include "report/mode_kind.h"
#include "report/number_format.h"

#include "analysis/rules/e030.h"
#include "analysis/check/modal_participation.h"

namespace report {
namespace {

using analysis::Direction;

std::size_t axis_index(Direction d) { return static_cast<std::size_t>(analysis::axis_of(d)); }


}  // namespace

ReportSection modes_section(const analysis::ModalResult& modal)
{
    const analysis::ModalParticipation& p = modal.participation;
    const QString required = percent(analysis::required_mass_participation, 0);
    ReportSection s;
    s.heading = "Modos de vibración y participación de masa";
    s.short_title = "Modos";
    s.paragraphs << QString(
                        "Modelo de %1 ecuaciones; %2 modos calculados. Masa de los pisos (nudos maestros): "
                        "%3 kg en X, %4 kg en Y y %5 kg·m² en RZ.")
                        .arg(modal.N)
                        .arg(p.mode_count())
                        .arg(fixed(p.total[0], 0), fixed(p.total[1], 0), fixed(p.total[2], 0));
    for (const Direction direction : {Direction::X, Direction::Y}) {
        const QString dir = direction_name(direction);
        const int first = analysis::first_mode_reaching_required(p, direction);
        const double reached = p.mode_count() > 0 ? p.cumulative[axis_index(direction)].back() : 0.0;
        s.paragraphs << (first >= 0
                             ? QString("La masa efectiva acumulada en %1 alcanza el %2 % en el modo %3 (E.030 29.1.2).")
                                   .arg(dir, required)
                                   .arg(first + 1)
                             : QString("Con los %1 modos calculados la masa efectiva acumulada en %2 llega al %3 %: "
                                       "no alcanza el %4 % de E.030 29.1.2.")
                                   .arg(p.mode_count())
                                   .arg(dir, percent(reached, 1), required));
    }

    ReportTable t;
    t.title = "Periodos y fracciones de masa efectiva";
    t.columns = QStringList{"Modo",
                            "T (s)",
                            "Tipo",
                            "X (%)",
                            "Y (%)",
                            "RZ (%)",
                            "ΣX (%)",
                            "ΣY (%)",
                            "ΣRZ (%)",
                            "ΣX ≥ " + required + " %",
                            "ΣY ≥ " + required + " %"};
    for (int n = 0; n < p.mode_count(); ++n) {
        const auto i = static_cast<std::size_t>(n);
        const bool x = analysis::reaches_required(p, Direction::X, n);
        const bool y = analysis::reaches_required(p, Direction::Y, n);
        t.add_row(
            {QString::number(n + 1), fixed(modal.modes.periods[i], 4), mode_kind(modal, n), percent(p.fraction[0][i]),
             percent(p.fraction[1][i]), percent(p.fraction[2][i]), percent(p.cumulative[0][i]),
             percent(p.cumulative[1][i]), percent(p.cumulative[2][i]), x ? "sí" : "", y ? "sí" : ""},
            x && y ? RowMark::Highlight : RowMark::None);
    }
    t.note =
        "Fracción de la masa de los pisos que mueve cada modo (masa efectiva / masa total) y su suma acumulada por "
        "eje; las filas marcadas son los modos con los que ya se alcanza el " +
        required + " % en las dos direcciones.";
    s.tables.push_back(t);
    return s;
}

}  // namespace report
