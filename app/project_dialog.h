#pragma once
// "Datos del proyecto": the project's name, location, engineer, professional
// registration and date, which the report prints in its title block and under
// its signature line. They are kept in the model file with the form.

#include "analysis/inputs/project_data.h"

#include <QDialog>
#include <QString>

#include <array>
#include <utility>

class QAction;
class QLineEdit;

namespace app {

class MainWindow;

class ProjectDialog : public QDialog {
    Q_OBJECT
public:
    /// Shows `project` for editing; it does not show itself.
    ProjectDialog(QWidget& parent, const analysis::ProjectData& project);

    /// The data as typed, each text trimmed.
    analysis::ProjectData project() const;

    /// Whether the data as typed can be kept. When not (a NUL pasted into a
    /// text), a message over the dialog says which text and why, and that
    /// text gets the focus.
    bool acceptable();

    /// Closes the dialog with its data only when acceptable().
    void accept() override;

private:
    /// Each line edit with its caption, in the order the dialog shows them.
    std::array<std::pair<QLineEdit*, QString>, 5> captioned_lines() const;

    QLineEdit* name_;
    QLineEdit* location_;
    QLineEdit* engineer_;
    QLineEdit* registration_;
    QLineEdit* date_;
};

/// Gives `window` "Datos del proyecto…" (Ctrl+D): the dialog over the window,
/// whose "Aceptar" hands the data to the window's model document.
void install_project_command(MainWindow& window);

/// That action of `window`, for the results table's menu too.
QAction* project_command(const MainWindow& window);

/// The project dialog open over `window`; null when none is.
ProjectDialog* project_dialog(const QWidget& window);

}  // namespace app
