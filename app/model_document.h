#pragma once
// The main form as a document: opened from and saved to a model file, its
// file's name and unsaved state in the window title, a question before
// unsaved changes are closed or opened away (whether the form was ever saved
// or not), and another before a file that changed on disk since it was
// opened or saved here is saved over.

#include "analysis/inputs/project_data.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <sys/types.h>
#include <tuple>

class QMainWindow;
class QWidget;
class Ui_MainWindow;

namespace app {

/// What the engineer answers when unsaved changes would be lost.
enum class UnsavedChoice { Save, Discard, Cancel };

/// A file's identity and state on disk: another program's save (a new file
/// renamed over it, or the same file rewritten) changes it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified_ns = 0;

    bool operator==(const FileStamp& o) const
    {
        return std::tie(device, inode, size, modified_ns) == std::tie(o.device, o.inode, o.size, o.modified_ns);
    }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

class ModelDocument : public QObject {
    Q_OBJECT

public:
    /// Follows the edits of `ui`, the form of `window`, and gives the window
    /// Ctrl+O (open), Ctrl+S (save) and Ctrl+Shift+S (save as). The window
    /// keeps its title until the form has a file.
    ModelDocument(QMainWindow& window, const Ui_MainWindow& ui);

    /// Fills the form from the model file at `path`, which becomes the form's
    /// file, once unsaved changes are saved or discarded (may_leave). A file
    /// that cannot be read or is not a model leaves form and title as they
    /// were and shows why. True when the form was filled.
    bool open_file(const QString& path);
    /// Writes the form's texts to `path`, which becomes the form's file; a
    /// failure shows why and changes nothing. The form's own file, changed on
    /// disk since it was opened or saved here, is saved over only when the
    /// engineer says so. True when written.
    bool save_to(const QString& path);

    /// True when the form may be replaced or closed: nothing typed since it
    /// was opened or saved (project data typed in its open dialog counts), or
    /// the engineer saved or discarded it. Asks when there is.
    bool may_leave();

    /// The form's file (absolute), empty while the form was never saved or opened.
    const QString& path() const { return path_; }
    /// True when the form changed since it was last saved or opened.
    bool is_modified() const { return modified_; }

    /// The project the model belongs to, kept in its file under "project".
    const analysis::ProjectData& project() const { return project_; }
    /// Replaces the project's data; a change is an unsaved change of the model.
    void set_project(const analysis::ProjectData& project);

    /// Asked before unsaved changes are closed or opened away; `file_name` is
    /// empty for a form never saved or opened. A Guardar / Descartar / Cancelar
    /// dialog unless replaced (tests do).
    std::function<UnsavedChoice(const QString& file_name)> ask_unsaved;
    /// Asked before the form's file is saved over when it changed on disk
    /// since it was opened or saved here (another window or program saved
    /// it); true to save over it. A Sobrescribir / Cancelar dialog unless
    /// replaced (tests do).
    std::function<bool(const QString& file_name)> ask_overwrite_changed;

signals:
    /// A model file was opened into the form: what showed the previous model is stale.
    void opened();

public slots:
    /// Ctrl+O: asks for a model file and opens it.
    void open();
    /// Ctrl+S: saves to the form's file; asks for one the first time. True when saved.
    bool save();
    /// Ctrl+Shift+S: asks for a file and saves to it. True when saved.
    bool save_as();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool load(const QString& path);
    /// Hands a grid cell being typed into to the form, as Enter would.
    void commit_cell_being_typed();
    void set_modified(bool modified);
    void show_title();
    template <typename Slot>
    void add_shortcut(const char* text, const QString& keys, Slot slot);

    QMainWindow& window_;
    const Ui_MainWindow& ui_;
    const QString plain_title_;
    QString path_;
    /// The form's file as it was when opened or last saved here; empty without a file.
    std::optional<FileStamp> stamp_;
    analysis::ProjectData project_;
    bool modified_ = false;
};

/// The model file of the form in the window that holds `widget`; empty when
/// that window has no form or its form no file. What the window writes
/// besides the model never goes over it.
QString model_path_of(const QWidget& widget);

}  // namespace app
