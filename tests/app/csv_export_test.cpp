#include "app_tests.h"
#include "csv_export.h"
#include "form_fixture.h"
#include "main_window.h"

#include "analysis/qt/results_model.h"

#include <QAction>
#include <QFile>
#include <QLocale>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextStream>
#include <QtTest>

namespace {

const QStringList column_names = {"Nivel", "Vx(kN)", "UxMax(cm)", "UyMax(cm)", "DriftX(‰)", "DriftY(‰)"};

analysis::DriftTable sample_table()
{
    analysis::DriftTable table;
    table.append({1, 1413.4375, 0.69, -0.0912, 2.3, 0});
    table.append({2, 336.875, 1.62, 0.18, 3.1, 0.3});
    table.append({3, 12345678.5, 2.1, 0.25, 1.6, 0.2333});
    return table;
}

}  // namespace

class CsvExportTest : public QObject {
    Q_OBJECT

private slots:
    void csvReadsBackToTheTable();
    void quotesCellsWithSeparators();
    void resultsTableOffersTheExport();
};

void CsvExportTest::csvReadsBackToTheTable()
{
    // A locale that writes decimal commas, and one whose encoding has no "‰", must not reach the file.
    const QLocale before;
    QTextCodec* const encoding = QTextCodec::codecForLocale();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    const analysis::DriftTable table = sample_table();
    const analysis::ResultsModel model(table);
    QTemporaryDir dir;
    const QString path = dir.filePath("tabla.csv");
    app::export_csv(model, path);
    QLocale::setDefault(before);
    QTextCodec::setCodecForLocale(encoding);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));        // the byte-order mark that tells a spreadsheet it is UTF-8
    QVERIFY(bytes.contains("DriftX(\xE2\x80\xB0)"));  // the per mille sign in UTF-8
    // Read back as a spreadsheet does: the mark says UTF-8 and is no part of the first cell.
    file.seek(0);
    QTextStream in(&file);
    in.setCodec("ISO-8859-1");
    in.setAutoDetectUnicode(true);
    const QStringList lines = in.readAll().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.front().split(','), column_names);
    for (int r = 0; r < 3; ++r) {
        const QStringList cells = lines[r + 1].split(',');
        QCOMPARE(cells.size(), 6);
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(cells[c], model.data(model.index(r, c)).toString());
            bool ok = false;
            const double value = QLocale::c().toDouble(cells[c], &ok);
            QVERIFY2(ok, qPrintable(cells[c]));
            QCOMPARE(value, table.value(std::size_t(r), std::size_t(c)));
        }
    }
}

void CsvExportTest::quotesCellsWithSeparators()
{
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({"a,b", "c", "d\"e"});
    model.setItem(0, 0, new QStandardItem("1,5"));
    model.setItem(0, 1, new QStandardItem("x"));
    model.setItem(0, 2, new QStandardItem("dos\nlíneas"));
    QCOMPARE(app::table_as_csv(model), QString("\"a,b\",c,\"d\"\"e\"\n\"1,5\",x,\"dos\nlíneas\"\n"));
}

void CsvExportTest::resultsTableOffersTheExport()
{
    app::MainWindow window;
    fill_form(window.ui);
    QTest::mouseClick(window.ui.btn_resultados, Qt::LeftButton);
    QVERIFY(window.resultados);
    const QTableView& view = *window.ui2.table_resultados;
    QCOMPARE(view.contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList entries;
    for (const QAction* action : view.actions())
        entries << action->text();
    QCOMPARE(entries.mid(0, 2), (QStringList{"Copiar", "Exportar CSV…"}));
    window.resultados.reset();
}

int run_csv_export_tests(int argc, char** argv)
{
    CsvExportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "csv_export_test.moc"
