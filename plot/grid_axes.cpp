#include "plot/grid_axes.h"

namespace plot {

QString x_axis_label(int index)
{
    // Bijective base 26: after Z comes AA, as spreadsheets letter their columns.
    QString label;
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        label.prepend(QChar('A' + (n - 1) % 26));
    return label;
}

QString y_axis_label(int index) { return QString::number(index + 1); }

}  // namespace plot
