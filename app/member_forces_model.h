#pragma once
// Every member's design forces as one table, for copying and CSV: one row
// per member and case (CM, CV, the static steps, CS, each combination, the
// envelope's largest and smallest), the member named by its tag, kind,
// storey and axes; its 12 end forces in the localForce signs and, for a
// beam, M and V at its five stations (M > 0 sagging). Forces and moments in
// the unit chosen, which may change while the table is shown.

#include "analysis/forces/design_forces.h"
#include "analysis/common/force_units.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace app {

class MemberForcesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MemberForcesModel(const analysis::DesignForces& forces, analysis::ForceUnits units = {},
                               QObject* parent = nullptr);

    analysis::ForceUnits force_units() const { return units_; }
    /// Renames the columns and rescales every figure to `units`.
    void set_force_units(analysis::ForceUnits units);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Case {
        QString name;
        analysis::CaseResponse response;
    };
    std::vector<analysis::FrameMember> members_;
    std::vector<Case> cases_;
    analysis::ForceUnits units_;
    QStringList columns_;
};

/// The model as tab-separated text with its header line, as spreadsheets paste it.
QString model_as_text(const QAbstractItemModel& model);

}  // namespace app
