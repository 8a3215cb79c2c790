// Texts from a model file or a field are shown as typed wherever the window shows them: a
// message, a question, a tooltip, the note of a written file. Markup in them stays text, so
// nothing shown can make the window open a file (an <img> naming a terminal, a FIFO,
// /dev/zero or a huge picture would), and a text of megabytes is shown cut.
#include "app_tests.h"
#include "file_dialogs.h"
#include "file_notice.h"
#include "form_fixture.h"
#include "main_window.h"
#include "model_document.h"
#include "plain_text.h"

#include "analysis/files/model_file.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using analysis::Field;

/// `markup` with FIFO replaced by the path of a FIFO in `folder`: opening it would wait forever.
QString with_fifo(QString markup, const QTemporaryDir& folder)
{
    const QString fifo = folder.filePath("p");
    if (!QFile::exists(fifo))
        mkfifo(QFile::encodeName(fifo).constData(), 0600);
    return markup.replace("FIFO", fifo);
}

/// The text a message box, a question or a label shows, after it was laid out and painted.
void paint(QWidget& widget)
{
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.grab();
}

/// Answers the next modal question with `button`, recording its text and format first; then runs
/// `after` in the event loop that follows.
void answer_next_question(const QString& button, QString* text, Qt::TextFormat* format,
                          std::function<void()> after = {})
{
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        *text = box->text();
        *format = box->textFormat();
        paint(*box);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button)
                b->click();
        if (after)
            QTimer::singleShot(0, after);
    });
}

}  // namespace

class PlainTextTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aRefusalQuotesMarkupAsTyped_data();
    void aRefusalQuotesMarkupAsTyped();
    void tooltipsShowListsAsTypedAndCut();
    void aNoteShowsTheFileNameAsTypedWithinTheWindow();
    void questionsQuoteTheFileNameAsTyped();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<app::MainWindow> window;
};

void PlainTextTest::init()
{
    // A short folder: the FIFO's path must fit in the 40 characters a message quotes of a value.
    dir = std::make_unique<QTemporaryDir>("/tmp/tvXXXXXX");
    QVERIFY(dir->isValid());
    window = std::make_unique<app::MainWindow>();
    window->document->ask_unsaved = [](const QString&) { return app::UnsavedChoice::Discard; };
}

void PlainTextTest::cleanup()
{
    discard_messages(*window);
    window.reset();
    flush_deletes();
    alarm(0);
}

void PlainTextTest::aRefusalQuotesMarkupAsTyped_data()
{
    QTest::addColumn<QString>("markup");
    QTest::newRow("the terminal") << "<img src=/dev/tty>";
    QTest::newRow("a FIFO") << "<img src=FIFO>";
    QTest::newRow("an endless device") << "<img src=/dev/zero>";
    QTest::newRow("a huge picture") << "<img width=99999 height=99999 src=x>";
    QTest::newRow("bold") << "<b>negrita</b>";
}

// A model file whose direction reads as markup is refused with a message that quotes it as typed,
// fits on the screen and opens nothing.
void PlainTextTest::aRefusalQuotesMarkupAsTyped()
{
    QFETCH(QString, markup);
    markup = with_fifo(markup, *dir);
    analysis::TextFieldSource texts;
    for (const analysis::FieldKey& k : analysis::field_keys)
        texts.set(k.field, "1");
    QByteArray model = QByteArray::fromStdString(analysis::serialize_model(texts));
    model.replace("\"direction\": \"\"", "\"direction\": \"" + markup.toUtf8() + "\"");
    QVERIFY(model.contains(markup.toUtf8()));
    QFile file(dir->filePath("m.json"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(model) == model.size());
    file.close();

    alarm(20);  // a window opening the terminal or the FIFO ends the test program instead of hanging it
    QVERIFY(!window->document->open_file(file.fileName()));
    QMessageBox* message = error_message(*window);
    QVERIFY(message);
    paint(*message);
    QCOMPARE(message->textFormat(), Qt::PlainText);
    QVERIFY2(message->text().contains(markup), qPrintable(message->text()));
    const QRect screen = message->screen()->availableGeometry();
    QVERIFY2(message->width() <= screen.width() && message->height() <= screen.height(),
             qPrintable(QString("%1 x %2").arg(message->width()).arg(message->height())));
}

// A list in a grid cell or the column side: its tooltip shows it as typed, markup included,
// and a list of megabytes cut with "…", in the tooltip and in the cell.
void PlainTextTest::tooltipsShowListsAsTypedAndCut()
{
    const QString markup = with_fifo("<img src=FIFO> 3 <b>3</b>", *dir);
    set_field(window->ui, Field::Dz, markup);
    window->ui.L->setText(markup);
    QTableWidgetItem* cell = window->ui.table_grilla->item(grid_cell(Field::Dz)[0], grid_cell(Field::Dz)[1]);
    QVERIFY(cell);
    for (const QString& tip : {cell->toolTip(), window->ui.L->toolTip()}) {
        QCOMPARE(tooltip_shown(tip), markup);
        alarm(20);
        QToolTip::showText(window->mapToGlobal(QPoint(100, 100)), tip, window.get());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                w->grab();
        QToolTip::hideText();
        alarm(0);
    }

    const QString huge = QString("2.8 ").repeated(3500000);  // 14 MB
    set_field(window->ui, Field::Dz, huge);
    cell = window->ui.table_grilla->item(grid_cell(Field::Dz)[0], grid_cell(Field::Dz)[1]);
    const QString shown = tooltip_shown(cell->toolTip());
    QVERIFY2(shown.size() <= app::tooltip_characters + 1, qPrintable(QString::number(shown.size())));
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(huge.startsWith(shown.chopped(1)));
    // The cell lays out what it can show, not the megabytes (23 s a paint, laid out whole).
    const auto* delegate = qobject_cast<QStyledItemDelegate*>(window->ui.table_grilla->itemDelegate());
    QVERIFY(delegate);
    const QString laid_out = delegate->displayText(cell->text(), QLocale());
    QVERIFY2(laid_out.size() < 2000 && laid_out.endsWith(QChar(0x2026)), qPrintable(QString::number(laid_out.size())));
    window->ui.table_grilla->grab();
    QCOMPARE(cell->text(), huge);  // the cell keeps the text whole
}

// The note that a file was written names it as typed, cut in its middle to the window's width.
void PlainTextTest::aNoteShowsTheFileNameAsTypedWithinTheWindow()
{
    // The folder's name reads as markup.
    const QString markup = with_fifo("<img src=FIFO>", *dir);
    alarm(20);
    app::announce_written(*window, markup + "/m.json");
    app::FileNotice* notice = app::file_notice(*window);
    QVERIFY(notice);
    QCOMPARE(notice->textFormat(), Qt::PlainText);
    QVERIFY2(notice->text().contains("/" + markup), qPrintable(notice->text()));
    notice->grab();
    alarm(0);

    app::announce_written(*window, dir->filePath(QString(3000, 'n') + ".json"));
    notice = app::file_notice(*window);
    QVERIFY(notice);
    QVERIFY2(notice->width() <= window->width(), qPrintable(QString::number(notice->width())));
    QVERIFY(notice->text().contains(QChar(0x2026)));
    QVERIFY(notice->text().startsWith("Guardado: «nnn"));
    QVERIFY(notice->text().endsWith(dir->path()));
}

// The questions the window asks itself (unsaved changes, a file changed on disk, replacing a
// file) quote a file name that reads as markup as typed.
void PlainTextTest::questionsQuoteTheFileNameAsTyped()
{
    const QString name = "<font color=red size=99>modelo.json";  // no slash: a name, not a folder
    fill_form(window->ui);
    QVERIFY(window->document->save_to(dir->filePath(name)));
    app::MainWindow fresh;  // its own default questions
    QVERIFY(fresh.document->open_file(dir->filePath(name)));
    set_field(fresh.ui, Field::Fc, "280");

    QString text;
    Qt::TextFormat format = Qt::AutoText;
    answer_next_question("Cancelar", &text, &format);
    QVERIFY(!fresh.close());
    QCOMPARE(format, Qt::PlainText);
    QVERIFY2(text.contains("«" + name + "»"), qPrintable(text));

    // Saved meanwhile by the first window: the question before saving over it.
    QVERIFY(window->document->save());
    text.clear();
    answer_next_question("Cancelar", &text, &format);
    QVERIFY(!fresh.document->save());
    QCOMPARE(format, Qt::PlainText);
    QVERIFY2(text.contains("«" + name + "»"), qPrintable(text));

    // The file dialog's question before replacing a file is asked as above.
    text.clear();
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Nor does its "Delete" command, whose question would quote a listed name as markup.
        const auto* remove = dialog->findChild<QAction*>("qt_delete_action");
        QVERIFY(remove && !remove->isVisible() && remove->shortcut().isEmpty());
        dialog->selectFile(dir->filePath(name));
        // Back in the dialog after "Cancelar": close it.
        answer_next_question("Cancelar", &text, &format, [dialog] { dialog->reject(); });
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    QCOMPARE(app::ask_save_path(*window, "Guardar modelo", QString(), {"Modelos Tervane (*.json)"}), QString());
    QCOMPARE(format, Qt::PlainText);
    QVERIFY2(text.contains("«" + name + "»"), qPrintable(text));
    fresh.document->ask_unsaved = [](const QString&) { return app::UnsavedChoice::Discard; };
}

int run_plain_text_tests(int argc, char** argv)
{
    PlainTextTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "plain_text_test.moc"
