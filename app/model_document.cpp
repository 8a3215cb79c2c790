#include "model_document.h"

#include "action_runner.h"
#include "design_choices.h"
#include "file_dialogs.h"
#include "file_notice.h"
#include "file_writing.h"
#include "form_edits.h"
#include "form_texts.h"
#include "plain_text.h"
#include "project_dialog.h"
#include "question_box.h"
#include "ui_ui_main.h"

#include "analysis/files/model_file.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>

#include <new>
#include <sys/stat.h>

namespace app {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("MainWindow", text); }

const QStringList model_filters{QStringLiteral("Modelos Tervane (*.json)")};

/// A file name as a question quotes it: never markup, never wider than a screen.
QString quoted_name(const QString& file_name) { return cut_text(file_name, 120, 1); }

UnsavedChoice ask_in_dialog(QMainWindow& window, const QString& file_name)
{
    const QString text =
        file_name.isEmpty()
            ? tr("El modelo no se ha guardado en ningún archivo. ¿Desea guardarlo?")
            : tr("El modelo «%1» tiene cambios sin guardar. ¿Desea guardarlos?").arg(quoted_name(file_name));
    const UnsavedChoice choices[] = {UnsavedChoice::Save, UnsavedChoice::Discard, UnsavedChoice::Cancel};
    return choices[ask_question(window, QMessageBox::Question, tr("Cambios sin guardar"), text,
                                {{tr("Guardar"), QMessageBox::AcceptRole},
                                 {tr("Descartar"), QMessageBox::DestructiveRole},
                                 {tr("Cancelar"), QMessageBox::RejectRole}},
                                0)];
}

bool ask_overwrite_in_dialog(QMainWindow& window, const QString& file_name)
{
    const QString text = tr("«%1» cambió en el disco después de que se abrió o guardó aquí: otra ventana u otro "
                            "programa lo guardó. Si lo sobrescribe, se pierden esos cambios.")
                             .arg(quoted_name(file_name));
    return ask_question(window, QMessageBox::Warning, tr("El archivo cambió"), text,
                        {{tr("Sobrescribir"), QMessageBox::DestructiveRole}, {tr("Cancelar"), QMessageBox::RejectRole}},
                        1) == 0;
}

/// The file at `path` as it is on disk now (through a link, the file it names); empty when there is none.
std::optional<FileStamp> stamp_of(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size,
                     static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

}  // namespace

template <typename Slot>
void ModelDocument::add_shortcut(const char* text, const QString& keys, Slot slot)
{
    // Actions of the window itself: shortcuts without a menu bar to show them (F1 lists them).
    auto* action = new QAction(tr(text), &window_);
    action->setShortcut(QKeySequence(keys));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    window_.addAction(action);
}

ModelDocument::ModelDocument(QMainWindow& window, const Ui_MainWindow& ui)
    : QObject(&window), window_(window), ui_(ui), plain_title_(window.windowTitle())
{
    ask_unsaved = [this](const QString& file_name) { return ask_in_dialog(window_, file_name); };
    ask_overwrite_changed = [this](const QString& file_name) { return ask_overwrite_in_dialog(window_, file_name); };

    add_shortcut("Abrir modelo…", QStringLiteral("Ctrl+O"), &ModelDocument::open);
    add_shortcut("Guardar modelo", QStringLiteral("Ctrl+S"), &ModelDocument::save);
    add_shortcut("Guardar modelo como…", QStringLiteral("Ctrl+Shift+S"), &ModelDocument::save_as);

    // Any edit, committed cell or typed character, makes the form differ from its file.
    on_form_edit(ui_, this, [this] { set_modified(true); });
    connect(&design_choices(ui_), &DesignChoices::units_changed, this, [this] { set_modified(true); });

    window_.installEventFilter(this);
}

bool ModelDocument::open_file(const QString& path) { return may_leave() && load(path); }

bool ModelDocument::load(const QString& path)
{
    analysis::TextFieldSource texts;
    analysis::ProjectData project;
    // Taken before the reading: a change between the two is then seen at the next save.
    const std::optional<FileStamp> stamp = stamp_of(path);
    try {
        texts = analysis::read_model_file(QFile::encodeName(path).toStdString(), &project);
    } catch (const analysis::ModelFileError& e) {
        // Qt keeps a file name as Unicode text: bytes of a name that UTF-8 has
        // not arrive as U+FFFD, and no file has the name they make.
        const bool undecodable = path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path);
        show_message(window_, tr("No se pudo abrir el modelo"),
                     undecodable ? tr("«%1»: el nombre del archivo no está en UTF-8, y esta ventana solo abre archivos "
                                      "por un nombre UTF-8. Cámbielo de nombre (por ejemplo con convmv) y ábralo de "
                                      "nuevo.")
                                       .arg(QFileInfo(path).fileName())
                                 : tr("«%1»: %2").arg(QFileInfo(path).fileName(), QString::fromStdString(e.what())));
        return false;
    } catch (const std::bad_alloc&) {
        show_message(window_, tr("No se pudo abrir el modelo"),
                     tr("«%1»: no hay memoria suficiente para leerlo.").arg(QFileInfo(path).fileName()));
        return false;
    }
    set_form_texts(ui_, texts);
    project_ = project;
    path_ = QFileInfo(path).absoluteFilePath();
    stamp_ = stamp;
    set_modified(false);
    show_title();
    emit opened();
    return true;
}

void ModelDocument::set_project(const analysis::ProjectData& project)
{
    if (project == project_)
        return;
    project_ = project;
    set_modified(true);
}

void ModelDocument::commit_cell_being_typed()
{
    QTableWidget& grid = *ui_.table_grilla;
    if (QWidget* editor = grid.indexWidget(grid.currentIndex()))
        QMetaObject::invokeMethod(&grid, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
}

bool ModelDocument::save_to(const QString& path)
{
    // A cell still being typed into is saved as typed, as the line edits are.
    commit_cell_being_typed();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (absolute == path_ && stamp_) {
        const std::optional<FileStamp> now = stamp_of(path);
        if (now && *now != *stamp_ && !ask_overwrite_changed(QFileInfo(path).fileName()))
            return false;
    }
    try {
        write_file(path, QByteArray::fromStdString(analysis::serialize_model(form_texts(ui_), project_)));
    } catch (const FileWriteError& e) {
        show_message(window_, tr("No se pudo guardar el modelo"), QString::fromStdString(e.what()));
        return false;
    }
    announce_written(window_, path);
    path_ = absolute;
    stamp_ = stamp_of(path);
    set_modified(false);
    show_title();
    return true;
}

void ModelDocument::open()
{
    if (!may_leave())
        return;
    const QString folder = path_.isEmpty() ? QString() : QFileInfo(path_).absolutePath();
    const QString path = ask_open_path(window_, tr("Abrir modelo"), folder, model_filters);
    if (!path.isEmpty())
        load(path);
}

bool ModelDocument::save() { return path_.isEmpty() ? save_as() : save_to(path_); }

bool ModelDocument::save_as()
{
    const QString suggested = path_.isEmpty() ? QStringLiteral("modelo.json") : path_;
    const QString path = ask_save_path(window_, tr("Guardar modelo"), suggested, model_filters);
    return !path.isEmpty() && save_to(path);
}

bool ModelDocument::may_leave()
{
    commit_cell_being_typed();
    // Project data typed in its dialog and not yet accepted would go with the form too.
    ProjectDialog* dialog = project_dialog(window_);
    const bool project_typed = dialog && dialog->project() != project_;
    if (!modified_ && !project_typed)
        return true;
    switch (ask_unsaved(path_.isEmpty() ? QString() : QFileInfo(path_).fileName())) {
    case UnsavedChoice::Save:
        if (dialog) {
            if (!dialog->acceptable())
                return false;
            set_project(dialog->project());
        }
        return save();
    case UnsavedChoice::Discard: return true;
    case UnsavedChoice::Cancel: break;
    }
    return false;
}

bool ModelDocument::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && event->type() == QEvent::Close && !may_leave()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ModelDocument::set_modified(bool modified)
{
    if (modified == modified_)
        return;
    modified_ = modified;
    show_title();
}

void ModelDocument::show_title()
{
    if (path_.isEmpty())
        return;
    window_.setWindowTitle(
        QStringLiteral("%1%2 — %3")
            .arg(QFileInfo(path_).fileName(), modified_ ? QStringLiteral("*") : QString(), plain_title_));
}

QString model_path_of(const QWidget& widget)
{
    const auto* document = widget.window()->findChild<ModelDocument*>(QString(), Qt::FindDirectChildrenOnly);
    return document ? document->path() : QString();
}

}  // namespace app
