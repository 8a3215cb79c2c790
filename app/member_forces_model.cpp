#include "member_forces_model.h"

#include "analysis/forces/member_diagram.h"
#include "report/force_elevation.h"

namespace app {
namespace {

constexpr int kNamed = 5;  // Elemento, Tipo, Piso, Ejes, Caso
constexpr int kEnd = 12;
constexpr int kStations = 10;

QStringList column_names(analysis::ForceUnits units)
{
    const QString force = QString::fromUtf8(units.force_label()), moment = QString::fromUtf8(units.moment_label());
    QStringList out{QStringLiteral("Elemento"), QStringLiteral("Tipo"), QStringLiteral("Piso"),
                    QStringLiteral("Ejes"), QStringLiteral("Caso")};
    const char* end[] = {"N", "Vy", "Vz", "T", "My", "Mz"};
    for (const char* node : {"i", "j"})
        for (int c = 0; c < 6; ++c)
            out << QString("%1_%2 (%3)").arg(end[c], node, c < 3 ? force : moment);
    for (const char* s : {"0", "L/4", "L/2", "3L/4", "L"})
        out << QString("M(%1) (%2)").arg(s, moment);
    for (const char* s : {"0", "L/4", "L/2", "3L/4", "L"})
        out << QString("V(%1) (%2)").arg(s, force);
    return out;
}

}  // namespace

MemberForcesModel::MemberForcesModel(const analysis::DesignForces& forces, analysis::ForceUnits units,
                                     QObject* parent)
    : QAbstractTableModel(parent), members_(forces.members), units_(units), columns_(column_names(units))
{
    for (const analysis::ForceCase& c : analysis::force_cases(forces)) {
        analysis::CaseValues v = analysis::case_values(forces, c);
        if (v.envelope()) {
            cases_.push_back({QStringLiteral("envolvente máx."), std::move(v.upper)});
            cases_.push_back({QStringLiteral("envolvente mín."), std::move(v.lower)});
        } else {
            cases_.push_back({QString::fromStdString(c.name), std::move(v.upper)});
        }
    }
}

int MemberForcesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(members_.size() * cases_.size());
}

int MemberForcesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_.size(); }

QVariant MemberForcesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    // Rows run case by case within each member, members in the model's order.
    const std::size_t m = static_cast<std::size_t>(index.row()) / cases_.size();
    const Case& c = cases_[static_cast<std::size_t>(index.row()) % cases_.size()];
    const analysis::FrameMember& fm = members_[m];
    const int col = index.column();
    switch (col) {
    case 0: return fm.tag;
    case 1: return report::member_kind_text(fm.kind);
    case 2: return fm.storey;
    case 3: return report::member_place(fm);
    case 4: return c.name;
    default: break;
    }
    const analysis::MemberResponse& r = c.response[m];
    const auto text = [this](double v, bool moment) {
        return QString::number(moment ? units_.moment(v) : units_.force(v), 'f', 3);
    };
    const int k = col - kNamed;
    if (k < kEnd)
        return text(r.end[static_cast<std::size_t>(k)], k % 6 >= 3);
    if (fm.kind == analysis::MemberKind::Column || k >= kEnd + kStations)
        return QString();
    return text(r.stations[static_cast<std::size_t>(k - kEnd)], k - kEnd < kStations / 2);
}

void MemberForcesModel::set_force_units(analysis::ForceUnits units)
{
    if (units == units_)
        return;
    units_ = units;
    columns_ = column_names(units);
    emit headerDataChanged(Qt::Horizontal, kNamed, columnCount() - 1);
    if (rowCount() > 0)
        emit dataChanged(index(0, kNamed), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

QVariant MemberForcesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return columns_.value(section);
}

QString model_as_text(const QAbstractItemModel& model)
{
    QString out;
    QStringList line;
    for (int c = 0; c < model.columnCount(); ++c)
        line << model.headerData(c, Qt::Horizontal).toString();
    out += line.join('\t') + '\n';
    for (int r = 0; r < model.rowCount(); ++r) {
        line.clear();
        for (int c = 0; c < model.columnCount(); ++c)
            line << model.data(model.index(r, c)).toString();
        out += line.join('\t') + '\n';
    }
    return out;
}

}  // namespace app
