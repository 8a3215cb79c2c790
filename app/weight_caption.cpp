#include "weight_caption.h"

#include "ui_ui_main.h"

#include "analysis/rules/seismic_weight.h"
#include "analysis/common/text_conversion.h"

namespace app {
namespace {

void show_combination(Ui_MainWindow& ui)
{
    try {
        const double U = analysis::to_double(ui.line_U->text().toStdString(), analysis::Field::U);
        ui.label_4->setText(QString::fromStdString(analysis::combination_caption(U)));
    } catch (const std::exception&) {
        // Half typed: the caption waits for a number.
    }
}

}  // namespace

void follow_use_factor(Ui_MainWindow& ui)
{
    // The longer caption of categories A and B takes two lines in the loads' group,
    // which keeps room for them at every size the window can take.
    ui.label_4->setTextFormat(Qt::PlainText);
    ui.label_4->setWordWrap(true);
    ui.label_4->setMinimumHeight(2 * ui.label_4->fontMetrics().lineSpacing());
    show_combination(ui);
    QObject::connect(ui.line_U, &QLineEdit::textChanged, ui.label_4, [&ui] { show_combination(ui); });
}

}  // namespace app
