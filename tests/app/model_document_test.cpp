#include "app_tests.h"
#include "form_fixture.h"
#include "form_texts.h"
#include "main_window.h"
#include "model_document.h"
#include "parameters_window.h"
#include "project_dialog.h"
#include "report_commands.h"
#include "verification_window.h"

#include "analysis/files/model_file.h"

#include "support/small_disk.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <map>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using analysis::Direction;
using analysis::Field;

// The title of a window without a file. With one it becomes "m.json — " and this text, or "m.json*
// — " and this text while there are unsaved edits.
const QString plain_title = QStringLiteral("Análisis Estático Lineal");

/// Every field's text and the direction, as the form shows them.
std::map<QString, QString> shown_texts(const Ui_MainWindow& ui)
{
    const analysis::TextFieldSource texts = app::form_texts(ui);
    std::map<QString, QString> out;
    for (const analysis::FieldKey& k : analysis::field_keys)
        out[k.key] = QString::fromStdString(texts.text(k.field));
    // The direction joins the map under a key of its own, with an empty text when neither is
    // chosen. Comparing two maps therefore covers the buttons as well as the fields.
    out["direction"] = texts.direction() == Direction::X ? "X" : texts.direction() == Direction::Y ? "Y" : "";
    return out;
}

QByteArray contents(const QString& path)
{
    // A file that cannot be opened reads the same as an empty one, so a comparison tells something
    // only where the other side is known to hold a saved model.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // QVERIFY returns from this helper and not from the test that called it: a failure is
    // recorded, but the caller goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes are flushed when the QFile goes out of scope, so the file is complete by the time
    // the caller opens it.
    file.write(bytes);
}

/// A model file of the usual form with one key's line replaced (or dropped when `line` is empty).
QByteArray usual_model_with(const char* key, const QByteArray& line)
{
    analysis::TextFieldSource texts;
    for (const analysis::FieldKey& k : analysis::field_keys)
        texts.set(k.field, "1");
    texts.set_direction(Direction::X);
    QByteArray out;
    for (const QByteArray& l : QByteArray::fromStdString(analysis::serialize_model(texts)).split('\n')) {
        // Relies on the serializer putting each key on a line of its own. The quotes are part of
        // the search, so a short key such as R does not match inside a longer one.
        if (l.contains(QByteArray("\"") + key + "\"")) {
            // The replacement has to bring its own comma. The rows for "fc" and "version" end in
            // one, while the row for "direction" does not.
            if (!line.isEmpty())
                out += line + '\n';
        } else {
            out += l + '\n';
        }
    }
    return out;
}

/// The driver's input of tests/data with the text of `key` replaced by `value` (as it stands in the file).
QByteArray small_model_with(const char* key, const QByteArray& value)
{
    QByteArray model = contents(TERVANE_TEST_DATA_DIR "/frame_small.json");
    const QByteArray quoted = QByteArray("\"") + key + "\": \"";
    const int at = model.indexOf(quoted) + quoted.size();
    return model.replace(at, model.indexOf('"', at) - at, value);
}

/// What analyze-frame says of the model file at `path`: its "error", or what it printed if it has none.
QString driver_refusal(const QString& path)
{
    QProcess driver;
    driver.start(QStringLiteral(ANALYZE_FRAME_PATH), {path});
    // A guard against a hang only: the refusals come before any analysis.
    if (!driver.waitForFinished(300000))
        return QStringLiteral("(no answer)");
    const QByteArray out = driver.readAllStandardOutput();
    const QJsonValue error = QJsonDocument::fromJson(out).object().value("error");
    return error.isString() ? error.toString() : "(no error: " + QString::fromUtf8(out.left(300)) + ")";
}

/// Field texts typed over the usual form.
using Edits = QList<QPair<int, QString>>;

}  // namespace

class ModelDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedModelReopensIntoTheSameTexts_data();
    void savedModelReopensIntoTheSameTexts();
    void driverInputOpensAndDraws();
    void badFileLeavesFormAndTitle_data();
    void badFileLeavesFormAndTitle();
    void refusalsAreWordedAsTheDriverWordsThem_data();
    void refusalsAreWordedAsTheDriverWordsThem();
    void failedSaveKeepsTheEarlierFile_data();
    void failedSaveKeepsTheEarlierFile();
    void titleAsteriskFollowsEditsAndSaves();
    void ctrlSSavesToTheSameFile();
    void cellBeingTypedSavesAsTyped();
    void closingAsksAboutEveryTypedChange();
    void openingAnotherModelAsksFirst();
    void projectDataTypedAnywhereAreAChange();
    void windowsOfTheModelCloseWithTheMainWindow();
    void aFileChangedOnDiskIsNotSavedOverWithoutAsking();
    void aProtectedModelIsRefusedAndALinkStays();
    void startsWithTheGivenModel();

private:
    QString file(const char* name) const { return dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir;  // one per test
    std::unique_ptr<app::MainWindow> window;
    int questions = 0;
    QString asked_about;  // the file name of the latest question
    app::UnsavedChoice answer = app::UnsavedChoice::Cancel;
    int overwrite_questions = 0;
    bool overwrite = true;
};

void ModelDocumentTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    window = std::make_unique<app::MainWindow>();
    questions = 0;
    answer = app::UnsavedChoice::Cancel;
    window->document->ask_unsaved = [this](const QString& name) {
        ++questions;
        asked_about = name;
        return answer;
    };
    overwrite_questions = 0;
    overwrite = true;
    window->document->ask_overwrite_changed = [this](const QString&) {
        ++overwrite_questions;
        return overwrite;
    };
}

void ModelDocumentTest::cleanup()
{
    // The messages are looked up through the window, so they go while it still exists. The flush
    // comes after the window is gone, so that it also covers deletions put off until then.
    discard_messages(*window);
    window.reset();
    flush_deletes();
}

void ModelDocumentTest::savedModelReopensIntoTheSameTexts_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<bool>("grid_cells_never_edited");
    QTest::addColumn<int>("direction");

    QTest::newRow("usual") << Edits{} << false << int(Direction::X);
    QTest::newRow("empty cells") << Edits{{int(Field::Fc), ""}, {int(Field::Dy), ""}, {int(Field::R), ""}} << true
                                 << int(Direction::Y);
    QTest::newRow("no direction") << Edits{} << false << int(Direction::None);
    // These texts must survive as typed and not as numbers: "2.80" may not come back as "2.8", and
    // the spaces and comma of " 1,05 " and the non-ASCII characters have to stay.
    QTest::newRow("decimal lengths and odd texts")
        << Edits{{int(Field::Dx), "4.75"}, {int(Field::Dz), "2.80"}, {int(Field::S), " 1,05 "}, {int(Field::Z), "ñ‰"}}
        << false << int(Direction::Y);
}

void ModelDocumentTest::savedModelReopensIntoTheSameTexts()
{
    QFETCH(Edits, edits);
    QFETCH(bool, grid_cells_never_edited);
    QFETCH(int, direction);

    // The form starts without a direction here, so the row's own value decides which button is
    // clicked, if any.
    fill_form(window->ui, {}, false);
    for (const auto& [field, text] : edits)
        set_field(window->ui, Field(field), text);
    if (grid_cells_never_edited) {
        // takeItem() hands the item to the caller, who has to delete it. The cells for Nx and Dz
        // are then as in a new window, with no item at all, and must be read as empty texts.
        delete window->ui.table_grilla->takeItem(0, 0);
        delete window->ui.table_grilla->takeItem(2, 1);
    }
    if (direction == int(Direction::X))
        window->ui.rbtn_x->click();
    else if (direction == int(Direction::Y))
        window->ui.rbtn_y->click();
    const auto typed = shown_texts(window->ui);
    if (grid_cells_never_edited)
        QCOMPARE(typed.at("nx"), QString(""));

    QVERIFY(window->document->save_to(file("modelo.json")));
    QCOMPARE(window->windowTitle(), "modelo.json — " + plain_title);

    // A second window is used so that the texts can come only from the file and not from what was
    // typed into the first.
    app::MainWindow reopened;
    QVERIFY(reopened.document->open_file(file("modelo.json")));
    QCOMPARE(shown_texts(reopened.ui), typed);
    QCOMPARE(reopened.ui.rbtn_x->isChecked(), direction == int(Direction::X));
    QCOMPARE(reopened.ui.rbtn_y->isChecked(), direction == int(Direction::Y));
    // The cells hold items, as after an edit committed by the user.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            QVERIFY(reopened.ui.table_grilla->item(r, c));
    QCOMPARE(reopened.windowTitle(), "modelo.json — " + plain_title);
    QVERIFY(!reopened.document->is_modified());
    // Saving the reopened form gives the same file.
    QVERIFY(reopened.document->save_to(file("again.json")));
    // Byte equality shows that opening and saving again neither reorders nor reformats anything,
    // which the comparison of texts could not show.
    QCOMPARE(contents(file("again.json")), contents(file("modelo.json")));
}

// A file without the format keys must be accepted, although badFileLeavesFormAndTitle() expects a
// wrong value in them to be refused. Clicking the draw button then shows that the opened texts
// make a usable model and not just a filled form.
void ModelDocumentTest::driverInputOpensAndDraws()
{
    // An input file of the headless driver, without the format keys.
    QVERIFY(window->document->open_file(TERVANE_TEST_DATA_DIR "/frame_small.json"));
    QCOMPARE(window->ui.table_grilla->item(1, 1)->text(), QString("4"));
    QCOMPARE(window->ui.line_R->text(), QString("8"));
    QVERIFY(window->ui.rbtn_y->isChecked());
    QTest::mouseClick(window->ui.btn_graficar, Qt::LeftButton);
    QVERIFY(!error_message(*window));
    QVERIFY(shown_figure(*window->ui.MplWidget_model));
}

// The rows built with usual_model_with() differ from a good file in one line, so each is refused
// for that reason alone. "fifo" and "folder" are not contents but markers that tell the test what
// to create.
void ModelDocumentTest::badFileLeavesFormAndTitle_data()
{
    QTest::addColumn<QByteArray>("bytes");  // empty: no file at all
    QTest::newRow("not JSON") << QByteArray("{ \"nx\": \"2\", ");
    QTest::newRow("JSON but not an object") << QByteArray("[1, 2]");
    QTest::newRow("wrong format key") << usual_model_with("format", "  \"format\": \"otro-programa\",");
    QTest::newRow("unknown version") << usual_model_with("version", "  \"version\": 7,");
    QTest::newRow("missing key") << usual_model_with("R", "");
    QTest::newRow("number where a text goes") << usual_model_with("fc", "  \"fc\": [210],");
    QTest::newRow("bad direction") << usual_model_with("direction", "  \"direction\": \"Z\"");
    QTest::newRow("a key twice") << usual_model_with("fc", "  \"fc\": \"210\", \"fc\": \"280\",");
    // QByteArray(70000, '[') repeats the bracket 70,000 times. Nesting this deep could exhaust the
    // stack of a parser that recurses without a limit, so it has to end as an ordinary refusal.
    QTest::newRow("nested 70,000 deep") << QByteArray(70000, '[') + QByteArray(70000, ']');
    QTest::newRow("unreadable") << QByteArray();
    // Neither may keep the window waiting.
    QTest::newRow("a FIFO") << QByteArray("fifo");
    QTest::newRow("a folder") << QByteArray("folder");
}

void ModelDocumentTest::badFileLeavesFormAndTitle()
{
    QFETCH(QByteArray, bytes);
    // A named model with unsaved edits: the bad file must take neither the form nor the name.
    fill_form(window->ui);
    QVERIFY(window->document->save_to(file("good.json")));
    set_field(window->ui, Field::Fc, "280");
    const auto before = shown_texts(window->ui);
    const QString title = window->windowTitle();
    QCOMPARE(title, "good.json* — " + plain_title);

    const QString bad = file("bad.json");
    if (bytes == "fifo")
        QCOMPARE(mkfifo(QFile::encodeName(bad).constData(), 0644), 0);
    else if (bytes == "folder")
        QVERIFY(QDir(dir->path()).mkdir("bad.json"));
    else if (!bytes.isEmpty())
        write(bad, bytes);
    answer = app::UnsavedChoice::Discard;  // the edits may go, the bad file still may not come
    alarm(20);  // a window waiting on the FIFO ends the test program instead of hanging it
    QVERIFY(!window->document->open_file(bad));
    alarm(0);
    QCOMPARE(questions, 1);

    QCOMPARE(shown_texts(window->ui), before);
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(window->document->path(), file("good.json"));
    QVERIFY(window->document->is_modified());
    const QMessageBox* message = error_message(*window);
    QVERIFY(message);
    QVERIFY(message->windowModality() == Qt::NonModal);
    QCOMPARE(message->windowTitle(), QString("No se pudo abrir el modelo"));
    QVERIFY2(message->text().startsWith("«bad.json»: "), qPrintable(message->text()));
}

void ModelDocumentTest::refusalsAreWordedAsTheDriverWordsThem_data()
{
    QTest::addColumn<QByteArray>("name");  // the file name's bytes
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size");  // past the bytes, the file grows to this size; 0: it does not
    QTest::addColumn<QString>("says");
    const qint64 same = 0;
    QByteArray utf16("\xFF\xFE");
    for (const char c : usual_model_with("R", "  \"R\": \"8\","))
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    // Refused on opening: the window says it of the file it names.
    QTest::newRow("UTF-16 contents") << QByteArray("m.json") << utf16 << same
                                     << "El archivo no está en UTF-8: está en UTF-16 o UTF-32.";
    QTest::newRow("Latin-1 contents") << QByteArray("m.json") << small_model_with("direction", "\xD1") << same
                                      << "El archivo no está en UTF-8 (el byte";
    QTest::newRow("a NUL byte") << QByteArray("m.json") << small_model_with("R", QByteArray("8\0", 2)) << same
                                << "El archivo tiene un byte nulo en la posición";
    QTest::newRow("too large") << QByteArray("m.json") << small_model_with("R", "8") << qint64(16 * 1024 * 1024 + 1)
                               << "ocupa más de 16 MB";
    QByteArray project = small_model_with("R", "8");
    project.insert(project.lastIndexOf('}'), ", \"project\": {\"name\": \"Edif\\u0000icio\"}");
    QTest::newRow("a NUL in the project's name") << QByteArray("m.json") << project << same
                                                 << "El valor de \"project.name\" tiene un carácter nulo (U+0000) en "
                                                    "la posición 5";
    // Qt keeps a file name as Unicode text, so the window cannot reach this file the driver reads.
    QTest::newRow("a name not in UTF-8") << QByteArray("mod\xE9lo.json") << small_model_with("R", "8") << same
                                         << "el nombre del archivo no está en UTF-8";
    // Opened, and refused by ANALIZAR on the field.
    QTest::newRow("a value out of range") << QByteArray("m.json") << small_model_with("R", "1e4") << same
                                          << "\"R\": el valor está fuera del rango admitido, de 0.01 a 1000";
    QTest::newRow("a list with commas") << QByteArray("m.json") << small_model_with("dx", "5, 4") << same
                                        << "\"X · Distancia\": los valores se separan con espacios";
    QTest::newRow("a NUL in a value") << QByteArray("m.json") << small_model_with("fc", "21\\u00000") << same
                                      << "\"F'c\": no es un número (se leyó \"21\\u00000\").";
    QTest::newRow("a bay of 1e-300 m") << QByteArray("m.json") << small_model_with("dx", "1e-300") << same
                                       << "\"X · Distancia\": el valor está fuera del rango admitido, de 0.01 a 1000";
    QTest::newRow("a Z of 0.0001") << QByteArray("m.json") << small_model_with("Z", "0.0001") << same
                                   << "\"Z\": el valor está fuera del rango admitido, de 0.001 a 100";
    QTest::newRow("a Tp of 1e-300 s") << QByteArray("m.json") << small_model_with("Tp", "1e-300") << same
                                      << "\"Tp\": el valor está fuera del rango admitido, de 0.01 a 1000 (se leyó "
                                         "\"1e-300\"): ningún suelo tiene un Tp tan corto";
    QTest::newRow("a Tl of 1e-300 s") << QByteArray("m.json") << small_model_with("Tl", "1e-300") << same
                                      << "\"Tl\": el espectro necesita Tp < Tl, y Tp es 0.6 (se leyó \"1e-300\").";
}

// What the window refuses, on opening a file or on ANALIZAR, it says in the words of
// analyze-frame: its message carries the driver's error whole. Nothing is blamed on a NUL
// or on a missing file that is neither.
void ModelDocumentTest::refusalsAreWordedAsTheDriverWordsThem()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(QString, says);
    const QByteArray path = QFile::encodeName(dir->path()) + "/" + name;
    FILE* f = std::fopen(path.constData(), "wb");
    QVERIFY(f);
    QCOMPARE(std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), f),
             static_cast<std::size_t>(bytes.size()));
    std::fclose(f);
    if (size)
        QCOMPARE(::truncate(path.constData(), size), 0);  // sparse: no disk taken

    const bool opened = window->document->open_file(QFile::decodeName(path));
    if (opened) {
        QVERIFY(!error_message(*window));
        window->ui.btn_analizar->click();
    }
    const QMessageBox* message = error_message(*window);
    QVERIFY(message);
    QVERIFY2(message->text().contains(says), qPrintable(message->text()));
    if (name.contains('\xE9'))
        return;
    const QString driver = driver_refusal(QFile::decodeName(path));
    QVERIFY2(driver.contains(says), qPrintable(driver));
    QCOMPARE(message->text(), opened ? driver : "«" + QFile::decodeName(name) + "»: " + driver);
}

void ModelDocumentTest::failedSaveKeepsTheEarlierFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << "full"
                               << "el disco está lleno";
    QTest::newRow("read-only disk") << "read-only"
                                    << "el disco es de solo lectura";
    QTest::newRow("a folder in the way") << "folder"
                                         << "es una carpeta";
}

// Ctrl+S, and "Guardar" in the close prompt, fail: the earlier file stays byte for byte, no
// temporary file is left, the title keeps its asterisk and the window stays open.
void ModelDocumentTest::failedSaveKeepsTheEarlierFile()
{
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    // A disk of its own can be filled or made read-only without touching anything else on the
    // machine.
    const test::SmallDisk disk("size=64k");
    // Where such a disk cannot be set up the row is skipped with the reason given, and does not
    // count as a failure.
    if (!disk.available())
        QSKIP(disk.reason().c_str());
    const QString folder = QString::fromStdString(disk.folder());
    const QString kept = folder + "/kept.json";
    fill_form(window->ui);
    // This save has to succeed before the disk is spoilt, as it makes the earlier file that the
    // failure must leave alone.
    QVERIFY(window->document->save_to(kept));
    const QByteArray saved = contents(kept);
    set_field(window->ui, Field::Fc, "280");
    QStringList expected_files{"kept.json"};
    if (failure == "full") {
        disk.fill("filler");
        // Put in front because entryList() sorts by name, and "filler" comes before "kept.json".
        expected_files.prepend("filler");
    } else if (failure == "read-only") {
        QVERIFY(disk.make_read_only());
    } else {
        // The model file was replaced by a folder of the same name since it was opened.
        QVERIFY(QFile::remove(kept) && QDir(folder).mkdir("kept.json"));
    }

    // The first way to fail is a direct save(), which needs no path because the document keeps the
    // one from save_to().
    QVERIFY(!window->document->save());
    const QMessageBox* message = error_message(*window);
    QVERIFY(message);
    QCOMPARE(message->windowTitle(), QString("No se pudo guardar el modelo"));
    QVERIFY2(message->text().contains(reason), qPrintable(message->text()));
    QCOMPARE(window->document->path(), kept);
    QCOMPARE(window->windowTitle(), "kept.json* — " + plain_title);
    QVERIFY(window->document->is_modified());
    // The second way is through the close prompt: the answer is to save, the save fails again, and
    // so the window must refuse to close rather than lose the edit.
    answer = app::UnsavedChoice::Save;
    window->show();
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QCOMPARE(questions, 1);
    // No temporary file is left beside the target either.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), expected_files);
    // In the folder case the test itself removed the earlier file, so there are no bytes left to
    // compare.
    if (failure != "folder")
        QCOMPARE(contents(kept), saved);
}

void ModelDocumentTest::titleAsteriskFollowsEditsAndSaves()
{
    // A form without a file keeps the window's own title, edited or not.
    set_field(window->ui, Field::Fc, "210");
    QCOMPARE(window->windowTitle(), plain_title);

    fill_form(window->ui);
    QVERIFY(window->document->save_to(file("m.json")));
    QCOMPARE(window->windowTitle(), "m.json — " + plain_title);

    // Typing into a line edit, committing a grid cell, switching the direction: each marks it.
    const auto edits = {
        std::function<void()>([this] { QTest::keyClick(window->ui.line_Z, Qt::Key_5); }),
        std::function<void()>([this] { set_field(window->ui, Field::Nz, "3"); }),
        std::function<void()>([this] { window->ui.rbtn_y->click(); }),
    };
    for (const auto& edit : edits) {
        edit();
        QCOMPARE(window->windowTitle(), "m.json* — " + plain_title);
        QVERIFY(window->document->save_to(file("m.json")));
        QCOMPARE(window->windowTitle(), "m.json — " + plain_title);
    }
    // The Y button alone, on a form with no direction yet: only its own toggle tells of the change.
    {
        app::MainWindow fresh;
        fill_form(fresh.ui, {}, false);
        QVERIFY(fresh.document->save_to(file("none.json")));
        fresh.ui.rbtn_y->click();
        QCOMPARE(fresh.windowTitle(), "none.json* — " + plain_title);
    }

    set_field(window->ui, Field::R, "6");
    answer = app::UnsavedChoice::Discard;
    QVERIFY(window->document->open_file(file("m.json")));
    QCOMPARE(window->windowTitle(), "m.json — " + plain_title);
    QCOMPARE(window->ui.line_R->text(), QString("8"));
}

void ModelDocumentTest::ctrlSSavesToTheSameFile()
{
    fill_form(window->ui);
    QVERIFY(window->document->save_to(file("m.json")));
    set_field(window->ui, Field::Fc, "280");
    window->activateWindow();
    // A shortcut works only in the active window, so the key is not sent until the window has
    // become active.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(window->windowTitle(), "m.json — " + plain_title);
    // Reads the value back from the file, since a title without its asterisk does not prove that
    // anything was written.
    QCOMPARE(QString::fromStdString(analysis::read_model_file(file("m.json").toStdString()).text(Field::Fc)),
             QString("280"));
}

void ModelDocumentTest::cellBeingTypedSavesAsTyped()
{
    fill_form(window->ui);
    QTableWidget& grid = *window->ui.table_grilla;
    grid.setCurrentCell(2, 0);
    grid.editItem(grid.item(2, 0));
    // While a cell is being edited, indexWidget() returns its open editor.
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
    QVERIFY(editor);
    // At this point "7" exists in the editor alone and the item still holds its old text, so
    // save_to() has to commit the editor before it reads the form.
    editor->setText("7");  // typed, Enter not pressed yet
    QVERIFY(window->document->save_to(file("m.json")));
    QCOMPARE(analysis::read_model_file(file("m.json").toStdString()).text(Field::Nz), std::string("7"));
    QCOMPARE(window->windowTitle(), "m.json — " + plain_title);
}

void ModelDocumentTest::closingAsksAboutEveryTypedChange()
{
    // Nothing typed: closes without a word.
    QVERIFY(window->close());
    QCOMPARE(questions, 0);

    // Typed, never saved: asked, without a file name.
    window->show();
    fill_form(window->ui);
    answer = app::UnsavedChoice::Cancel;
    QVERIFY(!window->close());
    QCOMPARE(questions, 1);
    QCOMPARE(asked_about, QString());
    QVERIFY(window->isVisible());
    // "Guardar" on a form never saved asks where; cancelling that keeps the window open.
    answer = app::UnsavedChoice::Save;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->reject();
    });
    QVERIFY(!window->close());
    QCOMPARE(questions, 2);
    QVERIFY(window->isVisible());
    answer = app::UnsavedChoice::Discard;
    QVERIFY(window->close());
    QCOMPARE(questions, 3);

    window->show();
    QVERIFY(window->document->save_to(file("m.json")));
    const QByteArray saved = contents(file("m.json"));
    QVERIFY(window->close());  // nothing unsaved
    QCOMPARE(questions, 3);

    window->show();
    set_field(window->ui, Field::Fc, "280");
    answer = app::UnsavedChoice::Cancel;
    QVERIFY(!window->close());
    QCOMPARE(questions, 4);
    QCOMPARE(asked_about, QString("m.json"));
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), "m.json* — " + plain_title);

    answer = app::UnsavedChoice::Discard;
    QVERIFY(window->close());
    QCOMPARE(contents(file("m.json")), saved);

    window->show();
    answer = app::UnsavedChoice::Save;
    QVERIFY(window->close());
    QCOMPARE(questions, 6);
    QCOMPARE(QString::fromStdString(analysis::read_model_file(file("m.json").toStdString()).text(Field::Fc)),
             QString("280"));

    // A cell being typed into, Enter not pressed yet, is a change too.
    window->show();
    QTableWidget& grid = *window->ui.table_grilla;
    grid.setCurrentCell(2, 0);
    grid.editItem(grid.item(2, 0));
    qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()))->setText("9");
    answer = app::UnsavedChoice::Cancel;
    QVERIFY(!window->close());
    QCOMPARE(questions, 7);
}

// Ctrl+O asks before its file dialog; a file given to open (as on the command line) asks too.
void ModelDocumentTest::openingAnotherModelAsksFirst()
{
    QVERIFY(window->document->open_file(TERVANE_TEST_DATA_DIR "/frame_small.json"));  // nothing typed yet
    QCOMPARE(questions, 0);
    set_field(window->ui, Field::Fc, "999");
    answer = app::UnsavedChoice::Cancel;
    window->document->open();  // no dialog follows a Cancelar: the test would wait on it
    QCOMPARE(questions, 1);
    QVERIFY(!window->document->open_file(TERVANE_TEST_DATA_DIR "/B.json"));
    QCOMPARE(questions, 2);
    QCOMPARE(app::form_texts(window->ui).text(Field::Fc), std::string("999"));
    QVERIFY(window->document->path().endsWith("frame_small.json"));

    answer = app::UnsavedChoice::Discard;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->reject();
    });
    window->document->open();
    QCOMPARE(questions, 3);
    QVERIFY(window->document->open_file(TERVANE_TEST_DATA_DIR "/B.json"));
    QCOMPARE(questions, 4);
    QVERIFY(window->document->path().endsWith("B.json"));

    // A form never saved asks as well.
    app::MainWindow fresh;
    int asked = 0;
    fresh.document->ask_unsaved = [&asked](const QString&) {
        ++asked;
        return app::UnsavedChoice::Cancel;
    };
    fill_form(fresh.ui);
    QVERIFY(!fresh.document->open_file(TERVANE_TEST_DATA_DIR "/B.json"));
    QCOMPARE(asked, 1);
}

// Project data accepted from the results window's menu mark the model; typed in the open dialog
// and not yet accepted, they are asked about on closing and saved with "Guardar".
void ModelDocumentTest::projectDataTypedAnywhereAreAChange()
{
    fill_form(window->ui);
    QVERIFY(window->document->save_to(file("m.json")));
    window->Resultados();
    QVERIFY(window->resultados);
    app::project_command(*window)->trigger();  // as from the results table's menu
    app::ProjectDialog* dialog = app::project_dialog(*window);
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>("le_proyecto")->setText("Edificio Los Pinos");
    dialog->accept();
    QVERIFY(window->document->is_modified());
    QCOMPARE(window->windowTitle(), "m.json* — " + plain_title);
    QVERIFY(window->document->save_to(file("m.json")));

    app::project_command(*window)->trigger();
    dialog = app::project_dialog(*window);
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>("le_ingeniero")->setText("Ing. Rosa Torres");
    QVERIFY(!window->document->is_modified());
    answer = app::UnsavedChoice::Cancel;
    QVERIFY(!window->close());
    QCOMPARE(questions, 1);
    QVERIFY(app::project_dialog(*window));  // still open, still as typed
    QCOMPARE(window->document->project().engineer, std::string());
    answer = app::UnsavedChoice::Save;
    QVERIFY(window->close());
    analysis::ProjectData saved;
    analysis::read_model_file(file("m.json").toStdString(), &saved);
    QCOMPARE(saved.name, std::string("Edificio Los Pinos"));
    QCOMPARE(saved.engineer, std::string("Ing. Rosa Torres"));
}

// Results, verification, parameters and project data go with the main window, after its
// question; "Cancelar" leaves every one of them open.
void ModelDocumentTest::windowsOfTheModelCloseWithTheMainWindow()
{
    fill_form(window->ui);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    window->Resultados();
    app::report_commands(*window).open_verification();
    app::project_command(*window)->trigger();
    QVERIFY(!error_message(*window));
    QPointer<QWidget> project = app::project_dialog(*window);  // deleted once closed
    const QList<QWidget*> windows{window->resultados.get(), app::report_commands(*window).verification_window(),
                                  &app::parameters_window(*window)};
    QList<QWidget*> dependents = windows;
    dependents << project;
    for (QWidget* w : dependents)
        QVERIFY2(w && w->isVisible(), w ? qPrintable(w->objectName()) : "missing");

    answer = app::UnsavedChoice::Cancel;
    QVERIFY(!window->close());
    for (QWidget* w : dependents)
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));

    answer = app::UnsavedChoice::Discard;
    QVERIFY(window->close());
    QCOMPARE(questions, 2);
    for (QWidget* w : windows)
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    QVERIFY(!app::project_dialog(*window));
    flush_deletes();
    QVERIFY(!project);
    // Nothing that could still take typing is left on screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible() || qobject_cast<QMenu*>(w), qPrintable(w->metaObject()->className()));
}

// Another window or program saved the model since it was opened or saved here: Ctrl+S asks
// before it saves over their work, and "Cancelar" leaves their file and the asterisk.
void ModelDocumentTest::aFileChangedOnDiskIsNotSavedOverWithoutAsking()
{
    fill_form(window->ui);
    QVERIFY(window->document->save_to(file("m.json")));
    set_field(window->ui, Field::Fc, "250");
    QVERIFY(window->document->save());  // its own save is no change on disk
    QCOMPARE(overwrite_questions, 0);

    app::MainWindow other;
    QVERIFY(other.document->open_file(file("m.json")));
    set_field(other.ui, Field::Fc, "280");
    QVERIFY(other.document->save());
    const QByteArray theirs = contents(file("m.json"));

    set_field(window->ui, Field::Fc, "300");
    overwrite = false;
    QVERIFY(!window->document->save());
    QCOMPARE(overwrite_questions, 1);
    QCOMPARE(contents(file("m.json")), theirs);
    QCOMPARE(window->windowTitle(), "m.json* — " + plain_title);
    QVERIFY(!error_message(*window));  // the engineer chose; nothing failed
    overwrite = true;
    QVERIFY(window->document->save());
    QCOMPARE(overwrite_questions, 2);
    QCOMPARE(analysis::read_model_file(file("m.json").toStdString()).text(Field::Fc), std::string("300"));

    // Rewritten in place by an editor (the same file, other contents): asked too.
    QFile edited(file("m.json"));
    QVERIFY(edited.open(QIODevice::Append));
    edited.write("\n");
    edited.close();
    set_field(window->ui, Field::Fc, "310");
    overwrite = false;
    QVERIFY(!window->document->save());
    QCOMPARE(overwrite_questions, 3);
    // Deleted meanwhile: nothing to lose, saved without a question.
    QVERIFY(QFile::remove(file("m.json")));
    QVERIFY(window->document->save());
    QCOMPARE(overwrite_questions, 3);
}

// A model file its mode protects is refused with the reason and left as it was; saved through a
// link, dangling or not, the link stays and its file is written.
void ModelDocumentTest::aProtectedModelIsRefusedAndALinkStays()
{
    fill_form(window->ui);
    QVERIFY(window->document->save_to(file("m.json")));
    const QByteArray saved = contents(file("m.json"));
    QVERIFY(QFile::setPermissions(file("m.json"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    set_field(window->ui, Field::Fc, "280");
    QVERIFY(!window->document->save());
    const QMessageBox* message = error_message(*window);
    QVERIFY(message);
    QVERIFY2(message->text().contains("está protegido contra escritura"), qPrintable(message->text()));
    QCOMPARE(contents(file("m.json")), saved);
    QCOMPARE(window->windowTitle(), "m.json* — " + plain_title);

    QVERIFY(QFile::link("sub/target.json", file("link.json")));  // dangling: sub/ does not hold it yet
    QVERIFY(QDir(dir->path()).mkdir("sub"));
    QVERIFY(window->document->save_to(file("link.json")));
    QVERIFY(window->document->save());  // again, over the file it now names
    QVERIFY(QFileInfo(file("link.json")).isSymLink());
    QCOMPARE(analysis::read_model_file(file("sub/target.json").toStdString()).text(Field::Fc), std::string("280"));
    QCOMPARE(overwrite_questions, 0);
}

void ModelDocumentTest::startsWithTheGivenModel()
{
    fill_form(window->ui, {3, 1, 4});
    QVERIFY(window->document->save_to(file("start.json")));

    // Given a path, the constructor opens the file and shows the window by itself; neither
    // open_file() nor show() is called here.
    app::MainWindow started(file("start.json"));
    QVERIFY(started.isVisible());
    QCOMPARE(shown_texts(started.ui), shown_texts(window->ui));
    QCOMPARE(started.windowTitle(), "start.json — " + plain_title);

    // A path that leads to no file is reported, but the window still comes up as a usable empty
    // form under the plain title.
    app::MainWindow missing(file("missing.json"));
    QVERIFY(error_message(missing));
    QCOMPARE(missing.windowTitle(), plain_title);
    QCOMPARE(app::form_texts(missing.ui).text(Field::Nx), std::string());
}

// The tests build widgets, so this may be called only once the QApplication exists, as it does in
// main().
int run_model_document_tests(int argc, char** argv)
{
    ModelDocumentTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "model_document_test.moc"
