// A NUL pasted into a text of the window (a field of the form, the project data), as it
// comes from a binary file or a careless copy: said where it stands, never cut off, never a crash.
#include "app_tests.h"
#include "form_fields.h"
#include "form_fixture.h"
#include "main_window.h"
#include "model_document.h"
#include "project_dialog.h"

#include "analysis/files/model_file.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(analysis::Field)

namespace {

using analysis::Field;

/// `before`, a NUL and `after`.
QString with_nul(const char* before, const char* after) { return before + QString(QChar(0)) + after; }

/// Pastes `text` over what `edit` holds, with Ctrl+V as a user would.
void paste_over(QLineEdit& edit, const QString& text)
{
    QApplication::clipboard()->setText(text);
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

class NulCharacterTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aNulInAFieldIsQuotedWhole_data();
    void aNulInAFieldIsQuotedWhole();
    void aNulInTheProjectDataIsRefused_data();
    void aNulInTheProjectDataIsRefused();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<app::MainWindow> window;
};

void NulCharacterTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    window = std::make_unique<app::MainWindow>();
    window->document->ask_unsaved = [](const QString&) { return app::UnsavedChoice::Save; };
    window->show();
    fill_form(window->ui);
}

void NulCharacterTest::cleanup()
{
    window->document->ask_unsaved = [](const QString&) { return app::UnsavedChoice::Discard; };
    window.reset();
    dir.reset();
}

void NulCharacterTest::aNulInAFieldIsQuotedWhole_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("says");
    QTest::newRow("a line edit") << Field::Fc << with_nul("21", "0")
                                 << "\"F'c\": no es un número (se leyó \"21\\u00000\").";
    QTest::newRow("a list in a grid cell")
        << Field::Dx << with_nul("5", " 4") << "\"X · Distancia\": no es un número (se leyó \"5\\u0000\").";
    QTest::newRow("a seismic parameter") << Field::Z << with_nul("0.45", "")
                                         << "\"Z\": no es un número (se leyó \"0.45\\u0000\").";
}

// The field keeps what was pasted, NUL and all; ANALIZAR quotes it with the NUL written out
// and to its end, as it does for a file that holds one; the model file keeps it too.
void NulCharacterTest::aNulInAFieldIsQuotedWhole()
{
    QFETCH(Field, field);
    QFETCH(QString, pasted);
    QFETCH(QString, says);
    Ui_MainWindow& ui = window->ui;
    if (analysis::is_grid_cell(field)) {
        const auto [row, column] = grid_cell(field);
        ui.table_grilla->setCurrentCell(row, column);
        ui.table_grilla->editItem(ui.table_grilla->currentItem());
        auto* editor = qobject_cast<QLineEdit*>(ui.table_grilla->indexWidget(ui.table_grilla->currentIndex()));
        QVERIFY(editor);
        paste_over(*editor, pasted);
        QTest::keyClick(editor, Qt::Key_Return);
    } else {
        paste_over(*qobject_cast<QLineEdit*>(field_editor(*window, field)), pasted);
    }
    QTRY_COMPARE(app::field_text(ui, field), pasted);  // a cell takes its editor's text once the event loop runs

    ui.btn_analizar->click();
    const QMessageBox* message = error_message(*window);
    QVERIFY(message);
    QCOMPARE(message->text(), says);
    QCOMPARE(window->focusWidget(), field_editor(*window, field));

    const QString path = dir->filePath("m.json");
    QVERIFY(window->document->save_to(path));
    app::MainWindow reopened;
    QVERIFY(reopened.document->open_file(path));
    QCOMPARE(app::field_text(reopened.ui, field), pasted);
}

void NulCharacterTest::aNulInTheProjectDataIsRefused_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("caption");
    QTest::newRow("name") << "le_proyecto"
                          << "Proyecto";
    QTest::newRow("location") << "le_ubicacion"
                              << "Ubicación";
    QTest::newRow("engineer") << "le_ingeniero"
                              << "Ingeniero responsable";
    QTest::newRow("registration") << "le_registro"
                                  << "Registro profesional (CIP)";
    QTest::newRow("date") << "le_fecha"
                          << "Fecha";
}

// "Aceptar", and "Guardar" on closing with the dialog open, refuse a text holding a NUL: a
// message over the dialog names the text and where the NUL stands, the dialog stays open with
// the cursor there, and the model keeps its data. Without the NUL the text is taken.
void NulCharacterTest::aNulInTheProjectDataIsRefused()
{
    QFETCH(QString, edit);
    QFETCH(QString, caption);
    const QString path = dir->filePath("m.json");
    QVERIFY(window->document->save_to(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    app::project_command(*window)->trigger();
    app::ProjectDialog* dialog = app::project_dialog(*window);
    QVERIFY(dialog);
    auto* line = dialog->findChild<QLineEdit*>(edit);
    QVERIFY(line);
    paste_over(*line, with_nul("Añ", "o 2027"));

    const QString says = "\"" + caption +
                         "\": el texto tiene un carácter nulo (U+0000) en la posición 3, que no se puede imprimir: "
                         "bórrelo.";
    for (const bool closing : {false, true}) {
        if (closing)
            QVERIFY(!window->close());
        else
            QTest::keyClick(dialog, Qt::Key_Return);  // "Aceptar"
        QVERIFY(dialog->isVisible());
        const QMessageBox* message = error_message(*window);
        QVERIFY(message);
        QCOMPARE(message->parentWidget(), dialog);
        QCOMPARE(message->text(), says);
        QCOMPARE(dialog->focusWidget(), line);
        QCOMPARE(line->cursorPosition(), 2);
        QVERIFY(window->document->project().empty());
        QVERIFY(!window->document->is_modified());
        discard_messages(*window);
    }
    QVERIFY(window->isVisible());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);

    line->setText("Año 2027");
    QTest::keyClick(dialog, Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!error_message(*window));
    QVERIFY(window->document->is_modified());
}

int run_nul_character_tests(int argc, char** argv)
{
    NulCharacterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "nul_character_test.moc"
