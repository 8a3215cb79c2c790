#pragma once
// "Fuerzas en elementos": the design forces of one frame line at a time.
// The line is chosen by its axis, the diagram (moment, shear, axial force)
// and the case, combination or envelope from lists; the elevation draws it
// with its values, a table beside it lists the line's members with theirs,
// and a member selected in one is selected in the other. "Copiar" and
// "Exportar CSV…" hand in every member of the model in every case. Forces
// and moments are shown in the unit chosen, and follow it when it changes.

#include "analysis/forces/design_forces.h"
#include "analysis/common/force_units.h"
#include "analysis/model/frame_line.h"
#include "analysis/forces/member_diagram.h"
#include "analysis/inputs/model_inputs.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QTableWidget;

namespace app {

class DesignChoices;
class ElevationWidget;
class MemberForcesModel;

class MemberForcesWindow : public QMainWindow {
    Q_OBJECT
public:
    /// Where the CSV goes: a file chosen by the user, or empty to cancel.
    using PathChooser = std::function<QString(QWidget* parent)>;

    /// A top-level window without parent; it does not show itself. The CSV is
    /// never written over the file `model_path` names.
    MemberForcesWindow(const analysis::ModelInputs& in, analysis::DesignForces forces,
                       std::function<QString()> model_path = {});
    ~MemberForcesWindow() override;

    ElevationWidget* elevation() const { return elevation_; }
    QTableWidget* members_table() const { return table_; }
    QComboBox* line_list() const { return lines_; }
    QComboBox* quantity_list() const { return quantities_; }
    QComboBox* case_list() const { return cases_; }
    const analysis::DesignForces& forces() const { return forces_; }
    /// The indices into forces().members of the line shown, in the table's and the drawing's order.
    const std::vector<std::size_t>& shown_members() const { return shown_; }
    /// Every member in every case, as copied and exported.
    const MemberForcesModel& all_members() const { return *all_; }

    void set_path_chooser(PathChooser chooser) { choose_path_ = std::move(chooser); }

    analysis::ForceUnits force_units() const { return units_; }
    /// Redraws the line, its table and every member's figures in `units`, keeping the
    /// member selected.
    void set_force_units(analysis::ForceUnits units);
    /// Shows the units `choices` hold and follows them; the drawing's and the table's
    /// right-click menus offer the choice.
    void follow_units(DesignChoices& choices);

public slots:
    /// Puts every member's forces on the clipboard as a table.
    void copy_all();
    /// Asks for a file and writes every member's forces to it as CSV.
    void export_all();

private:
    void show_line();
    void select_member(int index);

    analysis::ModelInputs inputs_;
    analysis::DesignForces forces_;
    std::vector<analysis::FrameLine> frame_lines_;
    std::vector<analysis::ForceCase> force_cases_;
    std::vector<std::size_t> shown_;
    analysis::ForceUnits units_;
    std::unique_ptr<MemberForcesModel> all_;
    std::function<QString()> model_path_;
    PathChooser choose_path_;
    ElevationWidget* elevation_;
    QTableWidget* table_;
    QComboBox* lines_;
    QComboBox* quantities_;
    QComboBox* cases_;
};

}  // namespace app
