#include "report/spectral_section.h"

#include "report/number_format.h"
#include "report/section_text.h"

#include "analysis/common/units.h"

namespace report {
namespace {

using analysis::Direction;
using analysis::DirectionCheck;
namespace u = analysis::units;


}  // namespace

ReportSection spectral_section(const analysis::ModelInputs& in, const analysis::ModalResult& modal,
                               const DirectionCheck& r)
{
    const analysis::SpectralResult& sp = r.spectral;
    const analysis::SeismicInputs& z = r.static_method.seismic;
    const QString dir = direction_name(z.direction);
    const analysis::ForceUnits& units = z.force_units;
    const QString force = units.force_label();
    ReportSection s;
    s.heading = "Análisis modal espectral (E.030 art. 29), dirección " + dir;
    s.short_title = "Espectral " + dir;
    s.paragraphs << QString(
                        "Espectro de diseño Sa = Z·U·C·S/R·g (sin el mínimo de C/R), en la dirección %1, con los "
                        "%2 modos calculados, combinados por CQC con 5 % de amortiguamiento. Cortantes y "
                        "desplazamientos en los centros de masa (nudos maestros); las derivas de diseño, en los dos "
                        "bordes de la planta con la excentricidad accidental (E.030 29.5).")
                        .arg(dir)
                        .arg(sp.Sa.size());

    ReportTable modes;
    modes.title = "Aceleración espectral por modo" + of(z.direction);
    modes.columns = QStringList{"Modo", "T (s)", "C", "Sa (m/s²)", "Γ"};
    for (std::size_t n = 0; n < sp.Sa.size(); ++n) {
        modes.add_row({QString::number(n + 1), fixed(modal.modes.periods[n], 4), fixed(sp.C[n], 4), fixed(sp.Sa[n], 4),
                       fixed(sp.Gamma[n], 3)});
    }
    modes.note =
        "Γ = φ^{T}·M·ι: factor de participación en la dirección de análisis de cada modo φ normalizado a la masa "
        "(φ^{T}·M·φ = 1, M en kg); Γ^{2} es la masa efectiva del modo en kg.";
    s.tables.push_back(modes);

    ReportTable base;
    base.title = "Cortante basal mínima (E.030 29.4)" + of(z.direction);
    base.columns = QStringList{"Magnitud", "Valor", "Unidad"};
    base.add_row({"Cortante basal estática de diseño", fixed(units.force(sp.V_static), 2), force});
    base.add_row({"Cortante basal dinámica (CQC)", fixed(units.force(sp.base_shear), 2), force});
    base.add_row({"Dinámica / estática", sp.V_static > 0 ? percent(sp.base_shear / sp.V_static, 1) : "—", "%"});
    base.add_row({"Mínimo exigido (" + QString(sp.irregular ? "estructura irregular" : "estructura regular") + ")",
                  percent(sp.minimum_ratio, 0), "%"});
    base.add_row({"Factor de escala de fuerzas y cortantes", fixed(sp.scale_factor, 4), "—"});
    base.note = "El factor de escala se aplica a las fuerzas y cortantes, no a los desplazamientos ni a las derivas.";
    s.tables.push_back(base);

    ReportTable storeys;
    storeys.title = "Resultados por nivel (combinación CQC)" + of(z.direction);
    storeys.columns = QStringList{"Nivel", in_unit("V dinámica", force), in_unit("V escalada", force),
                                  "Desplazamiento elástico (cm)", "Deriva en el centro de masa (‰)"};
    for (std::size_t j = 0; j < sp.storey_shears.size(); ++j)
        storeys.add_row({QString::number(j + 1), fixed(units.force(sp.storey_shears[j]), 2),
                         fixed(units.force(sp.design_storey_shears[j]), 2), fixed(sp.displacements[j] / u::cm, 3),
                         fixed(sp.drifts_permille[j], 2)});
    storeys.note = QString("Desplazamientos elásticos de los centros de masa; derivas inelásticas (× %2) en ‰ %1.")
                       .arg(over_storey_height(in), inelastic_formula(r.static_method));
    s.tables.push_back(storeys);

    const analysis::ModalTorsion& t = r.modal_torsion;
    const QString limit = trimmed(r.checks.drift_limit_permille);
    const QString axis = z.direction == Direction::X ? "y" : "x";
    ReportTable edges;
    edges.title = "Excentricidad accidental y derivas en los bordes" + of(z.direction);
    edges.columns = QStringList{"Nivel",
                                in_unit("F", units.force_label()),
                                in_unit("F·e", units.moment_label()),
                                "Borde " + axis + " = 0 (‰)",
                                "Borde " + axis + " = " + trimmed(t.edge_lines[1], 2) + " m (‰)",
                                "Deriva de diseño (‰)",
                                "≤ " + limit + " ‰"};
    const auto& ok = r.checks.spectral_storey_drift_ok;
    for (std::size_t j = 0; j < t.governing_drifts_permille.size(); ++j) {
        const bool pass = j < ok.size() ? ok[j] : true;
        edges.add_row({QString::number(j + 1), fixed(units.force(t.floor_forces[j]), 2),
                       fixed(units.moment(t.moments[j]), 2), fixed(t.edge_drifts_permille[j][0], 2),
                       fixed(t.edge_drifts_permille[j][1], 2), fixed(t.governing_drifts_permille[j], 2), verdict(pass)},
                      pass ? RowMark::None : RowMark::Failure);
    }
    edges.note =
        QString(
            "F: fuerzas de piso de las cortantes combinadas sin escalar, F_{i} = V_{i} − V_{i+1}; sus momentos "
            "con e = %1 m se aplican solos en un paso estático. En cada borde, la deriva de los modos "
            "combinada por CQC más el valor absoluto de la del paso de torsión, por %2; la de diseño es la "
            "mayor de los dos bordes.")
            .arg(fixed(t.eccentricity, 3), inelastic_formula(r.static_method));
    s.tables.push_back(edges);
    s.chart = SectionChart::Spectrum;
    return s;
}

}  // namespace report
