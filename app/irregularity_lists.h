#pragma once
// The irregularities of E.030 Tables 8 (height) and 9 (plan) as the
// parameters window offers them, each with its factor, and what the model's
// own check found of those it verifies.

#include "analysis/check/seismic_check.h"

#include <QString>

#include <optional>
#include <vector>

namespace app {

/// What of a check's result tells whether the model has an irregularity.
enum class ModelCheck { None, SoftStorey, ExtremeStiffness, Mass, Torsion, ExtremeTorsion };

struct IrregularityEntry {
    const char* name;                                ///< as the table names it; "Regular en altura" first
    std::optional<analysis::IrregularityKind> kind;  ///< none for the regular entry
    ModelCheck check;                                ///< ModelCheck::None where the model cannot verify it
    bool extreme;                                    ///< one of the extreme irregularities Table 10 restricts further
    /// Ia or Ip of the irregularity (1 for the regular entry).
    double factor() const { return kind ? analysis::irregularity_factor(*kind) : 1.0; }
};

/// Table 8: regular first, then every irregularity in height; Ia is the
/// least factor of those present (Article 20), so the most severe one is chosen.
const std::vector<IrregularityEntry>& height_entries();
/// Table 9 likewise, for Ip.
const std::vector<IrregularityEntry>& plan_entries();

/// "Piso blando (Ia = 0.75)": the entry as listed, `symbol` "Ia" or "Ip".
QString entry_text(const IrregularityEntry& e, const QString& symbol);

/// What the model's check found of the entry: "el modelo: no la tiene",
/// "el modelo: la tiene en X e Y" ("el modelo: la tiene" for the mass, which has
/// no direction); empty for an entry it does not verify.
QString model_verdict(const IrregularityEntry& e, const analysis::SeismicCheck& check);

}  // namespace app
