/*
 * Supplies the drift table's headings, reads its cells by row and column index and rounds its
 * figures in place; the heading order must match the cases in value.
 */
#include "analysis/check/drift_table.h"

#include <cmath>
#include <stdexcept>

namespace analysis {

const std::array<std::string, DriftTable::column_count>& DriftTable::columns()
{
    static const std::array<std::string, column_count> names = {"Nivel",     "Vx(kN)",         "UxMax(cm)",
                                                                "UyMax(cm)", "DriftX(\u2030)", "DriftY(\u2030)"};
    return names;
}

double DriftTable::value(std::size_t r, std::size_t c) const
{
    const Row& row = rows_.at(r);
    switch (c) {
    case 0: return row.nivel;
    case 1: return row.vx;
    case 2: return row.ux_max;
    case 3: return row.uy_max;
    case 4: return row.drift_x;
    case 5: return row.drift_y;
    default: throw std::out_of_range("DriftTable::value: column " + std::to_string(c) + " does not exist");
    }
}

// Overwrites the stored figures, so the full precision is gone afterwards; nivel is left alone.
void DriftTable::round(int decimals)
{
    for (Row& row : rows_) {
        for (double* v : {&row.vx, &row.ux_max, &row.uy_max, &row.drift_x, &row.drift_y})
            *v = round_to(*v, decimals);
    }
}

double round_to(double x, int decimals)
{
    // In the default rounding mode rint sends ties to the even neighbour: with 0 decimals, 2.5
    // becomes 2 and 3.5 becomes 4.
    const double scale = std::pow(10.0, decimals);
    return std::rint(x * scale) / scale;
}

}  // namespace analysis
