/*
 * Feeds a Qt table view from the drift table in table_, turning each number into text when the
 * view asks for it. Column 1 holds the shear and is the one column whose text depends on units_;
 * the stored numbers stay as they are when the units change. set_force_units records the choice
 * and emits signals, after which views call headerData and data again and get the new label and
 * numbers. Cell and heading text come from the two free functions at the end.
 */
#include "analysis/qt/results_model.h"

#include "analysis/common/units.h"

namespace analysis {

int ResultsModel::rowCount(const QModelIndex& parent) const
{
    // A table model has no children: a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(table_.row_count());
}

int ResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(DriftTable::column_count);
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const
{
    // For other roles an empty QVariant lets Qt use its defaults for font, colour and alignment.
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    // An index kept from a larger table can still be valid yet point past the end, so the bounds
    // are tested before the read.
    if (row >= table_.row_count() || column >= DriftTable::column_count)
        return {};
    const double value = table_.value(row, column);
    // Column 1 is stored as a number of kN: multiplying by units::kN gives the internal force that
    // units_.force converts. Column 0 is printed whole.
    return cell_text(column == 1 ? units_.force(value * units::kN) : value, column == 0);
}

void ResultsModel::set_force_units(ForceUnits units)
{
    // Choosing the current units again returns here, so views are not asked to redraw for nothing.
    if (units == units_)
        return;
    units_ = units;
    emit headerDataChanged(Qt::Horizontal, 1, 1);
    // With no rows the last index would be index(-1, 1), which is invalid and no range for
    // dataChanged.
    if (rowCount() > 0)
        emit dataChanged(index(0, 1), index(rowCount() - 1, 1), {Qt::DisplayRole});
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section < 0 || section >= static_cast<int>(DriftTable::column_count))
        return {};
    if (section == 1)
        return shear_column_name(units_);
    return QString::fromStdString(DriftTable::columns()[static_cast<std::size_t>(section)]);
}

QString shear_column_name(ForceUnits units) { return QString("Vx(%1)").arg(units.force_label()); }

QString cell_text(double value, bool whole)
{
    // The cast drops the fraction instead of rounding: 2.9 gives "2".
    if (whole)
        return QString::number(static_cast<long long>(value));
    // Four fixed decimals guarantee a point, so trimming zeros cannot eat into the integer part:
    // 100 goes "100.0000", "100.", "100", and 0.05 goes "0.0500", "0.05".
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    // A tiny negative value rounds to -0: show it as the zero it is.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

}  // namespace analysis
