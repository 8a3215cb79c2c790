#include "results_window.h"

#include "design_choices.h"
#include "force_units_menu.h"
#include "stale_notice.h"

#include "analysis/qt/results_model.h"

#include "ui_ui_Resultados.h"

#include <QHeaderView>
#include <QLabel>

namespace app {

QString results_direction_text(analysis::Direction direction, analysis::ForceUnits units)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("Resultados", text); };
    switch (direction) {
    case analysis::Direction::X: return tr("Dirección de análisis: X");
    case analysis::Direction::Y:
        // The shear column keeps its name whichever the direction: say whose shear it holds.
        return tr("Dirección de análisis: Y (la columna %1 da la cortante de piso en Y)")
            .arg(analysis::shear_column_name(units));
    case analysis::Direction::None: break;
    }
    return tr("Sin dirección de análisis: ninguna carga aplicada");
}

void dress_results_window(QMainWindow& window, const Ui_Resultados& results, const Ui_MainWindow& ui,
                          analysis::Direction direction, std::function<void()> recompute)
{
    DesignChoices& choices = design_choices(ui);
    auto* label = new QLabel(results_direction_text(direction, choices.force_units()), &window);
    label->setObjectName(QStringLiteral("direccion_resultados"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    add_top_band(window, label);
    new StaleNotice(ui, window, std::move(recompute));

    // The shears follow the unit chosen, here or elsewhere, without analysing again.
    auto* table = qobject_cast<analysis::ResultsModel*>(results.table_resultados->model());
    const auto follow_units = [&choices, label, table, direction] {
        label->setText(results_direction_text(direction, choices.force_units()));
        if (table)
            table->set_force_units(choices.force_units());
    };
    follow_units();
    QObject::connect(&choices, &DesignChoices::units_changed, label, follow_units);
    add_force_units_action(choices, *results.table_resultados);

    // Each column as wide as its header and its numbers, the last one taking what is left:
    // the six fit the window's 617 pixels where a hundred each did not.
    QHeaderView* header = results.table_resultados->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
}

}  // namespace app
