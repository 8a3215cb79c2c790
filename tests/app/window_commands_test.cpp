// The main window's commands as an engineer reaches them: every shortcut with
// the focus in a text field, F1's list, the project's data, the note that a
// file was written, and a model opened over another one.
#include "action_runner.h"
#include "app_tests.h"
#include "file_notice.h"
#include "form_fixture.h"
#include "help_window.h"
#include "main_window.h"
#include "model_document.h"
#include "mpl_widget.h"
#include "project_dialog.h"
#include "report_commands.h"

#include "analysis/files/model_file.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

/// Claims every key for the widget it watches, as a line edit does under X11 for the keys
/// of its editing scheme (Ctrl+E: end of line, Ctrl+D: delete, ...); the offscreen platform
/// uses another scheme, where a line edit claims none of the window's shortcuts.
class ClaimsEveryKey : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        event->accept();
        return true;
    }
};

}  // namespace

class WindowCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyShortcutWorksWithTheFocusInAField_data();
    void everyShortcutWorksWithTheFocusInAField();
    void ctrlEInAFieldOpensTheVerification();
    void f1ListsEveryShortcutAndMenu();
    void projectDataGoIntoTheModelFileAndTheReport();
    void aWrittenFileSaysSoForAFewSeconds();
    void openingAModelClearsWhatShowedThePreviousOne();
    void aQuestionsButtonsHaveTheRoomOfEveryDialogs();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<app::MainWindow> window;
};

void WindowCommandsTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    window = std::make_unique<app::MainWindow>();
    window->document->ask_unsaved = [](const QString&) { return app::UnsavedChoice::Discard; };
}

void WindowCommandsTest::cleanup()
{
    discard_messages(*window);
    window.reset();
    flush_deletes();
}

void WindowCommandsTest::everyShortcutWorksWithTheFocusInAField_data()
{
    QTest::addColumn<bool>("in_cell");  // a grid cell being typed into, else a line edit
    QTest::newRow("line edit") << false;
    QTest::newRow("grid cell editor") << true;
}

void WindowCommandsTest::everyShortcutWorksWithTheFocusInAField()
{
    QFETCH(bool, in_cell);
    fill_form(window->ui);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const QList<QPair<QString, QString>> shortcuts = app::window_shortcuts(*window);
    QVERIFY(shortcuts.size() >= 8);  // open, save, save as, verification, report, parameters, project, help
    for (QAction* action : window->actions()) {
        if (action->shortcut().isEmpty())
            continue;
        // What the command does (dialogs, windows) is not at stake here, only that it runs.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QSignalSpy triggered(action, &QAction::triggered);
        QWidget* field = window->ui.line_R;
        if (in_cell) {
            QTableWidget& grid = *window->ui.table_grilla;
            grid.setFocus();
            grid.setCurrentCell(0, 0);
            grid.edit(grid.currentIndex());
            field = QApplication::focusWidget();
            QVERIFY2(qobject_cast<QLineEdit*>(field) && field != window->ui.line_R,
                     field ? field->metaObject()->className() : "none");
        } else {
            field->setFocus();
        }
        ClaimsEveryKey claims;
        field->installEventFilter(&claims);
        const QKeySequence keys = action->shortcut();
        const int combined = keys[0];
        QTest::keyClick(field, Qt::Key(combined & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
        QVERIFY2(triggered.count() == 1, qPrintable(keys.toString() + " " + action->text()));
    }
}

void WindowCommandsTest::ctrlEInAFieldOpensTheVerification()
{
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    fill_form(window->ui);
    window->ui.line_R->setFocus();
    ClaimsEveryKey claims;
    window->ui.line_R->installEventFilter(&claims);
    QTest::keyClick(window->ui.line_R, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(!error_message(*window));
    QVERIFY(app::report_commands(*window).verification_window());
    // The field kept its text: the key did not go to it.
    QCOMPARE(window->ui.line_R->text(), QString("8"));
}

void WindowCommandsTest::f1ListsEveryShortcutAndMenu()
{
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->ui.line_R->setFocus();
    QTest::keyClick(window->ui.line_R, Qt::Key_F1);
    auto* help = window->findChild<app::HelpWindow*>();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->windowTitle(), QString("Ayuda"));
    const QString text = help->findChild<QLabel*>("texto_ayuda")->text();
    for (const auto& [keys, what] : app::window_shortcuts(*window)) {
        QVERIFY2(text.contains(keys.toHtmlEscaped()), qPrintable(keys));
        QVERIFY2(text.contains(what.toHtmlEscaped()), qPrintable(what));
    }
    for (const char* menu : {"Guardar imagen", "Números de nudos", "Exportar CSV", "Informe PDF", "Copiar"})
        QVERIFY2(text.contains(QString::fromUtf8(menu)), menu);
    // It teaches too: each field with its unit and range, the list syntax, where each feature is.
    QTextDocument document;
    document.setHtml(text);
    const QString plain = document.toPlainText();
    for (const char* line :
         {"F'c\nkg/cm²\n> 0 y ≤ 10000\n175 a 420", "Densidad\nkg/m³\n≥ 0 y ≤ 100000", "LOSA\nkg/m²\n",
          "Tp\ns\n≥ 0.01 y ≤ 1000", "Z · #Tramos\n—\nentero ≥ 1", "Z · Distancia\nm\n≥ 0.01 y ≤ 1000; uno o uno por piso",
          "X · Distancia = «6 4.5 6»", "botón derecho sobre PARÁMETROS DE ZONA", "pestaña Modos",
          "0.10 a 0.45 (Tabla 1)", "1.0 a 1.5 (Tabla 5)", "0.80 a 2.00 (Tabla 3)", "0.3 a 1.0 (Tabla 4)",
          "1.6 a 3.0 (Tabla 4)", "8 o menos (Tabla 7)"})
        QVERIFY2(plain.contains(QString::fromUtf8(line)), line);
}

void WindowCommandsTest::projectDataGoIntoTheModelFileAndTheReport()
{
    QVERIFY(window->document->open_file(TERVANE_TEST_DATA_DIR "/frame_small.json"));
    QVERIFY(window->document->project().empty());  // an older file has none

    app::project_command(*window)->trigger();
    app::ProjectDialog* dialog = app::project_dialog(*window);
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>("le_proyecto")->setText("  Vivienda multifamiliar ");
    dialog->findChild<QLineEdit*>("le_ingeniero")->setText("María Quispe");
    dialog->findChild<QLineEdit*>("le_registro")->setText("84512");
    dialog->accept();
    QCOMPARE(window->document->project().name, std::string("Vivienda multifamiliar"));
    QVERIFY(window->document->is_modified());

    const QString path = dir->filePath("modelo.json");
    QVERIFY(window->document->save_to(path));
    app::MainWindow reopened;
    QVERIFY(reopened.document->open_file(path));
    QCOMPARE(reopened.document->project(), window->document->project());
    // The dialog opens on what the model holds; "Cancelar" changes nothing.
    app::project_command(reopened)->trigger();
    dialog = app::project_dialog(reopened);
    QCOMPARE(dialog->findChild<QLineEdit*>("le_registro")->text(), QString("84512"));
    dialog->findChild<QLineEdit*>("le_registro")->setText("1");
    dialog->reject();
    QCOMPARE(reopened.document->project().registration, std::string("84512"));
    QVERIFY(!reopened.document->is_modified());
}

void WindowCommandsTest::aWrittenFileSaysSoForAFewSeconds()
{
    QVERIFY(window->document->save_to(dir->filePath("modelo.json")));
    app::FileNotice* notice = app::file_notice(*window);
    QVERIFY(notice);
    QVERIFY(notice->text().contains("«modelo.json»"));
    QVERIFY(notice->timer().isActive() && notice->timer().isSingleShot());
    QCOMPARE(notice->timer().interval(), app::FileNotice::shown_ms);

    // A report written next replaces it.
    fill_form(window->ui);
    app::ReportCommands& commands = app::report_commands(*window);
    commands.set_path_chooser([this](QWidget*) { return dir->filePath("informe.pdf"); });
    commands.export_report();
    QVERIFY(!error_message(*window));
    notice = app::file_notice(*window);
    QVERIFY(notice && notice->text().contains("«informe.pdf»"));
    flush_deletes();
    QCOMPARE(window->findChildren<app::FileNotice*>().size(), 1);  // the older ones closed

    // Its timer runs out: nothing is left to dismiss.
    notice->expire();
    QVERIFY(!app::file_notice(*window));
    flush_deletes();
    QVERIFY(window->findChildren<app::FileNotice*>().isEmpty());
}

void WindowCommandsTest::openingAModelClearsWhatShowedThePreviousOne()
{
    fill_form(window->ui);
    QTest::mouseClick(window->ui.btn_graficar, Qt::LeftButton);
    window->Resultados();
    app::report_commands(*window).open_verification();
    QVERIFY(!error_message(*window));
    QVERIFY(window->resultados && app::report_commands(*window).verification_window());
    QVERIFY(shown_figure(*window->ui.MplWidget_model) && shown_figure(*window->ui.MplWidget_defo));

    QVERIFY(window->document->open_file(TERVANE_TEST_DATA_DIR "/frame_small.json"));
    for (const app::MplWidget* panel : window->findChildren<app::MplWidget*>())
        QVERIFY2(!shown_figure(*panel) && !panel->current_canvas(), qPrintable(panel->objectName()));
    QVERIFY(!window->resultados && !window->model);
    QVERIFY(!app::report_commands(*window).verification_window());

    // The emptied panels draw the new model as before.
    QTest::mouseClick(window->ui.btn_graficar, Qt::LeftButton);
    QVERIFY(!error_message(*window));
    QVERIFY(shown_figure(*window->ui.MplWidget_model));
}

void WindowCommandsTest::aQuestionsButtonsHaveTheRoomOfEveryDialogs()
{
    // As "Cambios sin guardar" asks: three buttons under the main window's style sheet.
    QMessageBox box(QMessageBox::Question, "Cambios sin guardar", "¿Desea guardarlos?", QMessageBox::NoButton,
                    window.get());
    const QList<QPushButton*> buttons{box.addButton("Guardar", QMessageBox::AcceptRole),
                                      box.addButton("Descartar", QMessageBox::DestructiveRole),
                                      box.addButton("Cancelar", QMessageBox::RejectRole)};
    app::give_buttons_room(box);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    for (const QPushButton* button : buttons) {
        QVERIFY2(button->height() >= 28, qPrintable(QString::number(button->height())));
        QVERIFY2(button->width() >= 80, qPrintable(QString::number(button->width())));
    }
}

int run_window_commands_tests(int argc, char** argv)
{
    WindowCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_commands_test.moc"
