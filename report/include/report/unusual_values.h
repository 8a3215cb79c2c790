#pragma once
// Values that look typed in another unit than the form's (kg, m, s): a
// load in t/m² or kN/m², f'c in MPa, a density in t/m³, a bay in cm. They
// are analysed as typed; the program asks once and the report lists them.

#include "analysis/common/field.h"
#include "analysis/inputs/model_inputs.h"

#include <QString>

#include <vector>

namespace report {

struct UnusualValue {
    analysis::Field field;
    double value;   ///< as typed, in the form's unit
    QString unit;   ///< the unit the field expects ("kg/m²")
    QString usual;  ///< what the value is typical of ("t/m² o kN/m²")
};

/// The loads above 0 and under 10 kg/m², an f'c under 100 kg/cm², a density
/// under 100 kg/m³ and every bay over 30 m, in form order (a bay list once,
/// at its largest bay).
std::vector<UnusualValue> unusual_values(const analysis::ModelInputs& in);

/// "F'c = 21: se escribe en kg/cm² (parece un valor en MPa)".
QString unusual_value_text(const UnusualValue& v);

}  // namespace report
