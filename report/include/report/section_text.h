#pragma once
// The small texts the report's sections share: a direction's mark on a
// title, a column's name with its unit, the inelastic factor of the drifts
// as a formula and the storey height a drift is measured over.

#include "analysis/inputs/model_inputs.h"
#include "analysis/check/static_method.h"

#include <QString>

#include <vector>

namespace report {

/// "P (kN)": a column's name with the unit of its figures.
QString in_unit(const QString& name, const QString& unit);

/// " (X)": a direction's mark on a title, which the window also names its table by.
QString of(analysis::Direction d);

/// "0.75·R" for a regular structure, "0.85·R" for an irregular one: the factor the results took.
QString inelastic_formula(const analysis::StaticMethodResult& st);

/// A length typed one by one, as "4.00 6.00 5.00"; a single value as itself.
QString lengths(const std::vector<double>& list, double single);

/// "de la altura de piso (3.00 m)"; with storeys of several heights "de la altura
/// de su piso (4.50 3.00 3.00 m, el piso 1 primero)": each drift is over its own storey.
QString over_storey_height(const analysis::ModelInputs& in);

}  // namespace report
