#include "parameters_window.h"

#include "design_choices.h"

#include "action_runner.h"
#include "form_edits.h"
#include "form_fields.h"
#include "irregularity_lists.h"
#include "process_engine.h"
#include "screen_area.h"
#include "ui_ui_main.h"

#include "analysis/rules/e030_restrictions.h"
#include "analysis/rules/e030_tables.h"
#include "analysis/common/errors.h"
#include "analysis/files/read_inputs.h"
#include "analysis/check/seismic_check.h"
#include "analysis/common/text_conversion.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace app {
namespace {

using analysis::DesignMethod;
using analysis::Field;
using analysis::SoilProfile;
using analysis::UseCategory;

QString text_of(const std::string& s) { return QString::fromStdString(s); }

// The texts the form receives, with the tables' decimals.
QString z_text(double Z) { return QString::number(Z, 'f', 2); }
QString u_text(double U) { return QString::number(U, 'f', 1); }
QString s_text(double S) { return QString::number(S, 'f', 2); }
QString t_text(double T) { return QString::number(T, 'f', 1); }
QString r_text(double R) { return QString::number(R, 'g', 6); }

/// The choices of the lists, as the tables know them.
struct Choice {
    int zone = 4;
    SoilProfile soil = SoilProfile::S1;
    UseCategory category = UseCategory::C;
    int height = 0;  ///< an entry of height_entries()
    int plan = 0;    ///< an entry of plan_entries()

    double Z() const { return analysis::zone_factor(zone); }
    double U() const { return analysis::use_factor(category); }
    double S() const { return analysis::soil_factor(zone, soil); }
    analysis::SpectrumPeriods periods() const { return analysis::spectrum_periods(soil); }
    const IrregularityEntry& height_entry() const { return height_entries()[static_cast<std::size_t>(height)]; }
    const IrregularityEntry& plan_entry() const { return plan_entries()[static_cast<std::size_t>(plan)]; }
    double Ia() const { return height_entry().factor(); }
    double Ip() const { return plan_entry().factor(); }
    double R() const { return analysis::reduction_factor(Ia(), Ip()); }
};

QLabel* value_label(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

/// The number the form holds for `field`, when it holds one.
std::optional<double> form_number(const Ui_MainWindow& ui, Field field)
{
    try {
        return analysis::to_double(field_text(ui, field).toStdString(), field);
    } catch (const analysis::InputError&) {
        return std::nullopt;
    }
}

bool same(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); }

}  // namespace

ParametersWindow::ParametersWindow(QMainWindow& window, const Ui_MainWindow& ui)
    : QDialog(&window),
      ui_(ui),
      zone_(new QComboBox(this)),
      soil_(new QComboBox(this)),
      category_(new QComboBox(this)),
      height_(new QComboBox(this)),
      plan_(new QComboBox(this)),
      design_method_(new QComboBox(this)),
      warning_(new QLabel(this)),
      fill_(nullptr)
{
    setObjectName(QStringLiteral("parametros_e030"));
    setWindowTitle(tr("Parámetros E.030"));

    for (int z : analysis::seismic_zones)
        zone_->addItem(tr("Zona %1").arg(z), z);
    for (SoilProfile p : analysis::soil_profiles)
        soil_->addItem(tr("%1 – %2").arg(text_of(analysis::soil_name(p)), text_of(analysis::soil_description(p))),
                       static_cast<int>(p));
    for (UseCategory c : analysis::use_categories) {
        QString text =
            tr("%1 – %2").arg(text_of(analysis::category_name(c)), text_of(analysis::category_description(c)));
        if (c == UseCategory::A1)
            text += tr(", sin aislamiento sísmico");
        category_->addItem(text, static_cast<int>(c));
    }
    // Every irregularity of Tables 8 and 9; the entry itself is the text the verdicts are added to.
    for (const IrregularityEntry& e : height_entries())
        height_->addItem(entry_text(e, QStringLiteral("Ia")));
    for (const IrregularityEntry& e : plan_entries())
        plan_->addItem(entry_text(e, QStringLiteral("Ip")));
    design_method_->addItem(tr("Análisis modal espectral (art. 29)"), static_cast<int>(DesignMethod::Modal));
    design_method_->addItem(tr("Método estático (art. 28), donde 28.1 lo permite"),
                            static_cast<int>(DesignMethod::Static));
    category_->setCurrentIndex(category_->findData(static_cast<int>(UseCategory::C)));
    soil_->setCurrentIndex(soil_->findData(static_cast<int>(SoilProfile::S1)));

    auto* layout = new QVBoxLayout(this);
    auto* choices = new QFormLayout;
    choices->addRow(tr("Zona sísmica (Tabla 1):"), zone_);
    choices->addRow(tr("Perfil de suelo (Tablas 3 y 4):"), soil_);
    choices->addRow(tr("Categoría (Tabla 5):"), category_);
    choices->addRow(tr("Altura (Tabla 8):"), height_);
    choices->addRow(tr("Planta (Tabla 9):"), plan_);
    choices->addRow(tr("Método de diseño:"), design_method_);
    layout->addLayout(choices);
    layout->addLayout(model_check_row());

    auto* heading = new QLabel(tr("Valores para el formulario"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addSpacing(8);
    layout->addWidget(heading);
    auto* values = new QFormLayout;
    values->addRow(QStringLiteral("Z ="), value_label("valor_Z", this));
    values->addRow(QStringLiteral("U ="), value_label("valor_U", this));
    values->addRow(QStringLiteral("S ="), value_label("valor_S", this));
    values->addRow(QStringLiteral("Tp ="), value_label("valor_Tp", this));
    values->addRow(QStringLiteral("Tl ="), value_label("valor_Tl", this));
    values->addRow(QStringLiteral("R ="), value_label("valor_R", this));
    layout->addLayout(values);

    auto* note = new QLabel(tr("R = R0·Ia·Ip, con R0 = %1 de pórticos de concreto armado (Tabla 7). "
                               "La Verificación E.030 (Ctrl+E) dice qué irregularidades halla el análisis.")
                                .arg(r_text(analysis::R0_concrete_frame)),
                            this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: rgb(90, 90, 90);"));
    layout->addWidget(note);
    warning_->setObjectName(QStringLiteral("aviso"));
    warning_->setTextFormat(Qt::PlainText);
    warning_->setWordWrap(true);
    warning_->setStyleSheet(QStringLiteral("color: rgb(170, 20, 20);"));
    // Room for the longest warning from the start: a window that grows as the choice
    // changes would jump under the pointer.
    warning_->setMinimumHeight(3 * warning_->fontMetrics().lineSpacing());
    warning_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(warning_);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    fill_ = new QPushButton(tr("Llenar el formulario"), this);
    fill_->setDefault(true);
    auto* close = new QPushButton(tr("Cerrar"), this);
    buttons->addWidget(fill_);
    buttons->addWidget(close);
    connect(fill_, &QPushButton::clicked, this, [this] {
        fill_form();
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
    give_buttons_room(*this);
    setStyleSheet(styleSheet() + QStringLiteral(" QPushButton:disabled { background-color: rgb(175, 175, 175); }"));

    for (QComboBox* list : {zone_, soil_, category_, height_, plan_})
        connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ParametersWindow::show_values);
    show_values();
    setMinimumWidth(520);
}

namespace {

Choice choice_of(const QComboBox& zone, const QComboBox& soil, const QComboBox& category, const QComboBox& height,
                 const QComboBox& plan)
{
    Choice c;
    c.zone = zone.currentData().toInt();
    c.soil = static_cast<SoilProfile>(soil.currentData().toInt());
    c.category = static_cast<UseCategory>(category.currentData().toInt());
    c.height = height.currentIndex();
    c.plan = plan.currentIndex();
    return c;
}

}  // namespace

void ParametersWindow::show_values()
{
    const Choice c = choice_of(*zone_, *soil_, *category_, *height_, *plan_);
    const auto set = [this](const char* name, const QString& text) {
        findChild<QLabel*>(QString::fromLatin1(name))->setText(text);
    };
    const QString soil = text_of(analysis::soil_name(c.soil));
    set("valor_Z", tr("%1   (zona %2)").arg(z_text(c.Z())).arg(c.zone));
    set("valor_U", tr("%1   (categoría %2)").arg(u_text(c.U()), text_of(analysis::category_name(c.category))));
    set("valor_S", tr("%1   (zona %2, perfil %3)").arg(s_text(c.S())).arg(c.zone).arg(soil));
    set("valor_Tp", tr("%1 s   (perfil %2)").arg(t_text(c.periods().Tp), soil));
    set("valor_Tl", tr("%1 s   (perfil %2)").arg(t_text(c.periods().Tl), soil));
    set("valor_R", tr("%1   (%2 × %3 × %4)")
                       .arg(r_text(c.R()), r_text(analysis::R0_concrete_frame), QString::number(c.Ia(), 'f', 2),
                            QString::number(c.Ip(), 'f', 2)));

    const QString category = text_of(analysis::category_name(c.category));
    QString warning;
    bool fillable = true;
    if (analysis::needs_base_isolation(c.category, c.zone)) {
        warning = tr("Tabla 5, nota 1: una edificación A1 nueva en la zona %1 lleva aislamiento sísmico en la base. "
                     "Este programa analiza pórticos de base fija: no hay valores que llenar.")
                      .arg(c.zone);
        fillable = false;
    } else if (!analysis::concrete_frame_allowed(c.category, c.zone)) {
        warning = tr("Tabla 6: en la zona %1, una edificación de categoría %2 no puede ser de pórticos de concreto "
                     "armado; la Verificación E.030 lo señalará.")
                      .arg(c.zone)
                      .arg(category);
    } else {
        // Table 10 on the irregularities chosen; the storey count's exception of category C in zone 2
        // is the check's to read from the model.
        analysis::IrregularitiesFound found;
        found.any = c.height != 0 || c.plan != 0;
        found.extreme = c.height_entry().extreme || c.plan_entry().extreme;
        const analysis::RestrictionCheck table_10 = analysis::irregularity_restriction(
            c.category, c.zone, found, std::numeric_limits<int>::max(), std::numeric_limits<double>::max());
        if (!table_10.allowed)
            warning = tr("Tabla 10: %1; la Verificación E.030 lo señalará si la estructura lo es.")
                          .arg(text_of(table_10.rule.substr(0, table_10.rule.find(';'))));
    }
    warning_->setText(warning);
    fill_->setEnabled(fillable);
}

void ParametersWindow::take_form_values()
{
    if (const auto Z = form_number(ui_, Field::Z))
        if (const auto zone = analysis::zone_of(*Z))
            zone_->setCurrentIndex(zone_->findData(*zone));
    const auto Tp = form_number(ui_, Field::Tp), Tl = form_number(ui_, Field::Tl);
    if (Tp && Tl)
        if (const auto soil = analysis::soil_of(*Tp, *Tl))
            soil_->setCurrentIndex(soil_->findData(static_cast<int>(*soil)));
    const DesignChoices& kept = design_choices(ui_);
    design_method_->setCurrentIndex(design_method_->findData(static_cast<int>(kept.design_method())));
    if (kept.category())
        category_->setCurrentIndex(category_->findData(static_cast<int>(*kept.category())));
    else if (const auto U = form_number(ui_, Field::U)) {
        // 1.5 is A1 or A2: a choice of either stays; otherwise A2, the common one.
        const auto current = static_cast<UseCategory>(category_->currentData().toInt());
        if (!same(*U, analysis::use_factor(current)))
            for (UseCategory c : {UseCategory::A2, UseCategory::B, UseCategory::C})
                if (same(*U, analysis::use_factor(c)))
                    category_->setCurrentIndex(category_->findData(static_cast<int>(c)));
    }
    // An R the tables give for the chosen regularity stays; otherwise the first pair that gives it.
    const auto R = form_number(ui_, Field::R);
    if (!R || same(*R, choice_of(*zone_, *soil_, *category_, *height_, *plan_).R()))
        return;
    for (int h = 0; h < height_->count(); ++h)
        for (int p = 0; p < plan_->count(); ++p) {
            Choice c;
            c.height = h;
            c.plan = p;
            if (same(*R, c.R())) {
                height_->setCurrentIndex(h);
                plan_->setCurrentIndex(p);
                return;
            }
        }
}

void ParametersWindow::fill_form()
{
    const Choice c = choice_of(*zone_, *soil_, *category_, *height_, *plan_);
    // As typed: each text change marks the model modified.
    set_field_text(ui_, Field::Z, z_text(c.Z()));
    set_field_text(ui_, Field::U, u_text(c.U()));
    set_field_text(ui_, Field::S, s_text(c.S()));
    set_field_text(ui_, Field::Tp, t_text(c.periods().Tp));
    set_field_text(ui_, Field::Tl, t_text(c.periods().Tl));
    set_field_text(ui_, Field::R, r_text(c.R()));
    design_choices(ui_).set(c.category, static_cast<DesignMethod>(design_method_->currentData().toInt()));
    focus_field(ui_, Field::Z);
}

QHBoxLayout* ParametersWindow::model_check_row()
{
    auto* row = new QHBoxLayout;
    auto* note = new QLabel(tr("El modelo verifica el piso blando, la rigidez extrema, la masa y la torsión; las demás "
                               "irregularidades no son verificables en él. Si hay varias, Ia (Ip) es el menor "
                               "factor: elija la más severa."),
                            this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: rgb(90, 90, 90);"));
    row->addWidget(note, 1);
    check_ = new QPushButton(tr("Verificar con el modelo"), this);
    check_->setObjectName(QStringLiteral("verificar_modelo"));
    connect(check_, &QPushButton::clicked, this, &ParametersWindow::show_model_verdicts);
    row->addWidget(check_);
    // A verdict is of the form it was computed from: an edit takes them away.
    on_form_edit(ui_, this, [this] { list_verdicts(nullptr); });
    return row;
}

void ParametersWindow::show_model_verdicts()
{
    auto& window = *static_cast<QMainWindow*>(parentWidget());
    run_action(window, ui_, [this] {
        const FormFields fields(ui_);
        const analysis::SeismicCheck check = analysis::run_seismic_check(
            process_engine(), analysis::read_model_inputs(fields), fields, analysis::CheckedDirections::Both);
        list_verdicts(&check);
    });
}

void ParametersWindow::list_verdicts(const analysis::SeismicCheck* check)
{
    const auto list = [check](QComboBox& box, const std::vector<IrregularityEntry>& entries, const QString& symbol) {
        for (int i = 0; i < box.count(); ++i) {
            const IrregularityEntry& e = entries[static_cast<std::size_t>(i)];
            const QString verdict = check ? model_verdict(e, *check) : QString();
            box.setItemText(i, entry_text(e, symbol) + (verdict.isEmpty() ? QString() : "  —  " + verdict));
        }
    };
    list(*height_, height_entries(), QStringLiteral("Ia"));
    list(*plan_, plan_entries(), QStringLiteral("Ip"));
}

void install_parameters_window(QMainWindow& window, const Ui_MainWindow& ui)
{
    auto* dialog = new ParametersWindow(window, ui);
    auto* open = new QAction(QCoreApplication::translate("MainWindow", "Parámetros E.030…"), &window);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    open->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(open, &QAction::triggered, dialog, [dialog] {
        dialog->take_form_values();
        open_inside_screen(*dialog);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });
    window.addAction(open);
    ui.groupBox_5->addAction(open);
    ui.groupBox_5->setContextMenuPolicy(Qt::ActionsContextMenu);
}

ParametersWindow& parameters_window(const QMainWindow& window)
{
    return *window.findChild<ParametersWindow*>(QStringLiteral("parametros_e030"), Qt::FindDirectChildrenOnly);
}

}  // namespace app
