#include "table_copy.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QTableView>

#include <map>
#include <set>

namespace app {

QString selection_as_text(const QTableView& view)
{
    const QItemSelectionModel* selection = view.selectionModel();
    const QAbstractItemModel* model = view.model();
    if (!selection || !model || !selection->hasSelection())
        return {};

    // Rows and columns in model order, whatever order the user selected them in.
    std::map<int, std::map<int, QString>> cells;
    std::set<int> columns;
    for (const QModelIndex& index : selection->selectedIndexes()) {
        cells[index.row()][index.column()] = model->data(index, Qt::DisplayRole).toString();
        columns.insert(index.column());
    }

    QStringList lines;
    // In a one-row table every cell is a whole column: only everything selected earns the names.
    const bool whole_columns =
        model->rowCount() > 1 ? !selection->selectedColumns().isEmpty() : int(columns.size()) == model->columnCount();
    if (whole_columns) {
        QStringList names;
        for (int column : columns)
            names << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        lines << names.join('\t');
    }
    for (const auto& [row, values] : cells) {
        QStringList line;
        for (int column : columns) {
            const auto found = values.find(column);
            line << (found != values.end() ? found->second : QString());
        }
        lines << line.join('\t');
    }
    return lines.join('\n') + '\n';
}

void add_copy_action(QTableView& view)
{
    auto* copy = new QAction(QCoreApplication::translate("Resultados", "Copiar"), &view);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(copy, &QAction::triggered, &view,
                     [&view] { QApplication::clipboard()->setText(selection_as_text(view)); });
    view.addAction(copy);
    view.setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace app
