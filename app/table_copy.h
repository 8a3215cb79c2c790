#pragma once
// Copying a table view's selection as tab-separated text, the form that
// spreadsheets and word processors paste as a table.

#include <QString>

class QTableView;

namespace app {

/// The selected cells of `view`, one line per row and a tab between cells,
/// in the model's row and column order. When whole columns (or everything)
/// are selected, the first line holds the column names; in a table of one
/// row only when every column is. Empty when nothing is selected.
QString selection_as_text(const QTableView& view);

/// Gives `view` a "Copiar" action (Ctrl+C, and in its context menu) that
/// puts selection_as_text on the clipboard.
void add_copy_action(QTableView& view);

}  // namespace app
