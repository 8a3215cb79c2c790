#pragma once
// The drift table as a read-only Qt table model, for the results window.

#include "analysis/drift_table.h"

#include <QAbstractTableModel>

#include <utility>

namespace analysis {

/// Shows a DriftTable: one row per level, the six named columns, every cell
/// as text. Cells can be selected, not edited; the vertical header is empty.
class ResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultsModel(DriftTable table) : table_(std::move(table)) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    DriftTable table_;
};

/// The text form of a table value: the level as a whole number ("1"), the
/// others with at most four decimals, no trailing zeros and no exponent.
QString cell_text(double value, bool whole);

}  // namespace analysis
