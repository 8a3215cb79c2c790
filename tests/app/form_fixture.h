#pragma once
// Filling the main form through its widgets, as a user would, and reading back what the
// figure panels show and which error message is open.

#include "analysis/common/field.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>

class QAction;
class QMainWindow;
class QMessageBox;
class QWidget;
class Ui_MainWindow;

namespace plot {
class Axes3D;
class Figure;
class FigureCanvas;
}  // namespace plot

namespace app {
class MplWidget;
}

/// Bays per direction and storeys of the frame typed into the form.
struct Grid {
    int nx = 2;
    int ny = 2;
    int nz = 2;
};

/// Types a frame of 5 m bays and 3 m storeys with the usual values (f'c 210, beam
/// 0.25 x 0.5, column 0.4, density 2400, loads 200 / 300 / 100 / 150; Z 0.45, U 1.0,
/// S 1.05, Tp 0.6, Tl 2.0, R 8) and picks direction X unless `direction_x` is false.
void fill_form(Ui_MainWindow& ui, Grid grid = {}, bool direction_x = true);

/// Gives `field` the text `text` the way a committed edit does (a grid cell gets a new item).
void set_field(Ui_MainWindow& ui, analysis::Field field, const QString& text);

/// The widget a user types `field` into (for a grid cell, the table), looked up by name.
QWidget* field_editor(const QMainWindow& window, analysis::Field field);

/// Row and column of a grid field in table_grilla; {-1, -1} for the others.
std::array<int, 2> grid_cell(analysis::Field field);

/// The canvas the panel's layout holds; null while the panel is empty.
plot::FigureCanvas* shown_canvas(const app::MplWidget& panel);
/// The figure the panel shows; null while the panel is empty.
std::shared_ptr<plot::Figure> shown_figure(const app::MplWidget& panel);
/// The axes of the figure the panel shows; the panel must show one.
const plot::Axes3D& shown_axes(const app::MplWidget& panel);

/// What the six panels show: model, modes 1 to 4, deformed shape. Holding the figures keeps
/// them alive, so comparing pointers later cannot be fooled by a reused address.
using PanelFigures = std::array<std::shared_ptr<plot::Figure>, 6>;
PanelFigures panel_figures(const Ui_MainWindow& ui);

/// The visible error message of `window`, or null.
QMessageBox* error_message(const QMainWindow& window);
/// The visible notice of values typical of another unit of `window`, or null.
QMessageBox* unit_notice(const QMainWindow& window);
/// Clicks the button of that notice whose text is `text` ("Continuar", "Corregir");
/// false when there is no such notice or button.
bool answer_unit_notice(const QMainWindow& window, const QString& text);

/// Closes and deletes every error message and unit notice of `window`.
void discard_messages(QMainWindow& window);

/// The text a tooltip set to `tip` shows, as Qt reads it: markup as what it renders to.
QString tooltip_shown(const QString& tip);

/// The entry `text` ("tf, tf·m") of the submenu "Unidades de fuerza" among `actions`, or null.
QAction* force_units_entry(const QList<QAction*>& actions, const QString& text);

/// Destroys what deleteLater left, e.g. replaced canvases.
void flush_deletes();
