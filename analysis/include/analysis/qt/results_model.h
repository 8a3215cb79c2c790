#pragma once
// The drift table as a read-only Qt table model, for the results window.

#include "analysis/check/drift_table.h"
#include "analysis/common/force_units.h"

#include <QAbstractTableModel>

#include <utility>

namespace analysis {

/// Shows a DriftTable: one row per level, the six named columns, every cell
/// as text. Cells can be selected, not edited; the vertical header is empty.
/// The shear column is in the units given, "Vx(kN)" or "Vx(tf)".
class ResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultsModel(DriftTable table, ForceUnits units = {}) : table_(std::move(table)), units_(units) {}

    ForceUnits force_units() const { return units_; }
    /// Shows the shears in `units`; the views are told of the new header and cells.
    void set_force_units(ForceUnits units);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    DriftTable table_;  ///< shears in kN, as the analysis gives them
    ForceUnits units_;
};

/// The shear column's name in `units`: "Vx(kN)" or "Vx(tf)".
QString shear_column_name(ForceUnits units);

/// The text form of a table value: the level as a whole number ("1"), the
/// others with at most four decimals, no trailing zeros and no exponent.
QString cell_text(double value, bool whole);

}  // namespace analysis
