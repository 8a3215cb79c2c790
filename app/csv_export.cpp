#include "csv_export.h"

#include "file_notice.h"

#include "action_runner.h"
#include "file_dialogs.h"
#include "file_writing.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QStringList>
#include <QTableView>

namespace app {
namespace {

QString csv_field(QString text)
{
    if (!text.contains(',') && !text.contains('"') && !text.contains('\n') && !text.contains('\r'))
        return text;
    text.replace('"', QStringLiteral("\"\""));
    return '"' + text + '"';
}

}  // namespace

QString table_as_csv(const QAbstractItemModel& model)
{
    QString out;
    QStringList line;
    for (int c = 0; c < model.columnCount(); ++c)
        line << csv_field(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    out += line.join(',') + '\n';
    for (int r = 0; r < model.rowCount(); ++r) {
        line.clear();
        for (int c = 0; c < model.columnCount(); ++c)
            line << csv_field(model.data(model.index(r, c), Qt::DisplayRole).toString());
        out += line.join(',') + '\n';
    }
    return out;
}

void export_csv(const QAbstractItemModel& model, const QString& path, const QStringList& keep)
{
    // The byte-order mark tells a spreadsheet the file is UTF-8, so "‰" does not come out as "â€°".
    write_file(path, "\xEF\xBB\xBF" + table_as_csv(model).toUtf8(), keep);
}

void add_csv_export_action(QTableView& view, const std::function<QString()>& model_path)
{
    auto* action = new QAction(QCoreApplication::translate("Resultados", "Exportar CSV…"), &view);
    QObject::connect(action, &QAction::triggered, &view, [&view, model_path] {
        if (!view.model())
            return;
        const QString path = ask_save_path(view, QCoreApplication::translate("Resultados", "Exportar tabla"),
                                           QStringLiteral("resultados.csv"),
                                           {QCoreApplication::translate("Resultados", "Tabla CSV (*.csv)")});
        if (path.isEmpty())
            return;
        try {
            export_csv(*view.model(), path, {model_path ? model_path() : QString()});
            announce_written(view, path);
        } catch (const FileWriteError& e) {
            show_message(view, QCoreApplication::translate("Resultados", "No se pudo exportar la tabla"),
                         QString::fromStdString(e.what()));
        }
    });
    view.addAction(action);
    view.setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace app
