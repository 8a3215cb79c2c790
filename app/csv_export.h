#pragma once
// A table view's whole table as a CSV file, for spreadsheets and scripts.

#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemModel;
class QTableView;

namespace app {

/// The table as CSV: a header line of the column names, then one line per
/// row, comma-separated, each cell as the table shows it (so the point is
/// the decimal separator, whatever the locale). Cells holding a comma, a
/// quote or a line break are quoted.
QString table_as_csv(const QAbstractItemModel& model);

/// Writes table_as_csv to `path` in UTF-8 with a byte-order mark, whole or
/// not at all, never over one of `keep`. Throws FileWriteError.
void export_csv(const QAbstractItemModel& model, const QString& path, const QStringList& keep = {});

/// Gives `view` an "Exportar CSV…" entry in its context menu, which asks
/// for a file and exports the view's table to it, never over the model file
/// that `model_path` gives.
void add_csv_export_action(QTableView& view, const std::function<QString()>& model_path = {});

}  // namespace app
