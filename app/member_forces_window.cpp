#include "member_forces_window.h"

#include "action_runner.h"
#include "csv_export.h"
#include "design_choices.h"
#include "elevation_widget.h"
#include "file_dialogs.h"
#include "file_notice.h"
#include "file_writing.h"
#include "force_units_menu.h"
#include "member_forces_model.h"

#include "report/force_elevation.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace app {
namespace {

/// A figure of the drawing, already in the unit shown.
QString number(double v) { return QString::number(v, 'f', 2); }

/// The value at an end, or "max / min" for an envelope.
QString cell(const std::vector<double>& upper, const std::vector<double>& lower, std::size_t k)
{
    if (lower.empty())
        return number(upper[k]);
    return number(upper[k]) + QStringLiteral(" / ") + number(lower[k]);
}

QComboBox* labelled_list(const QString& caption, const QString& name, QHBoxLayout& row, QWidget* parent)
{
    row.addWidget(new QLabel(caption, parent));
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    row.addWidget(list);
    row.addSpacing(10);
    return list;
}

}  // namespace

MemberForcesWindow::MemberForcesWindow(const analysis::ModelInputs& in, analysis::DesignForces forces,
                                       std::function<QString()> model_path)
    : QMainWindow(nullptr),
      inputs_(in),
      forces_(std::move(forces)),
      frame_lines_(analysis::frame_lines(in)),
      force_cases_(analysis::force_cases(forces_)),
      model_path_(std::move(model_path)),
      choose_path_([](QWidget* parent) {
          return ask_save_path(*parent, tr("Exportar fuerzas en elementos"), QStringLiteral("fuerzas.csv"),
                               {tr("Tabla CSV (*.csv)")});
      })
{
    setObjectName(QStringLiteral("FuerzasElementos"));
    setWindowTitle(tr("Fuerzas en elementos"));
    setWindowIcon(QIcon(QStringLiteral(":/Iconos/Iconos/logoCorvala.png")));
    resize(1280, 720);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* row = new QHBoxLayout;
    lines_ = labelled_list(tr("Eje:"), QStringLiteral("lista_ejes"), *row, central);
    for (const analysis::FrameLine& l : frame_lines_)
        lines_->addItem(report::line_title(l));
    quantities_ = labelled_list(tr("Diagrama:"), QStringLiteral("lista_diagramas"), *row, central);
    for (analysis::ForceQuantity q :
         {analysis::ForceQuantity::Moment, analysis::ForceQuantity::Shear, analysis::ForceQuantity::Axial})
        quantities_->addItem(report::quantity_name(q), static_cast<int>(q));
    cases_ = labelled_list(tr("Caso:"), QStringLiteral("lista_casos"), *row, central);
    for (const analysis::ForceCase& c : force_cases_)
        cases_->addItem(report::case_text(c));
    cases_->setCurrentIndex(cases_->count() - 1);  // the envelope: what a member is designed for
    row->addStretch(1);
    auto* copy = new QPushButton(tr("Copiar"), central);
    copy->setObjectName(QStringLiteral("boton_copiar"));
    copy->setToolTip(tr("Todos los elementos del modelo, en todos los casos y combinaciones"));
    auto* save = new QPushButton(tr("Exportar CSV…"), central);
    save->setObjectName(QStringLiteral("boton_csv"));
    save->setToolTip(copy->toolTip());
    row->addWidget(copy);
    row->addWidget(save);
    layout->addLayout(row);

    auto* split = new QSplitter(Qt::Horizontal, central);
    auto* scroll = new QScrollArea(split);
    scroll->setWidgetResizable(true);
    elevation_ = new ElevationWidget;
    scroll->setWidget(elevation_);
    table_ = new QTableWidget(split);
    table_->setObjectName(QStringLiteral("tabla_elementos"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    split->addWidget(scroll);
    split->addWidget(table_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setSizes({800, 480});
    layout->addWidget(split, 1);
    setCentralWidget(central);

    all_ = std::make_unique<MemberForcesModel>(forces_);
    connect(lines_, qOverload<int>(&QComboBox::currentIndexChanged), this, &MemberForcesWindow::show_line);
    connect(quantities_, qOverload<int>(&QComboBox::currentIndexChanged), this, &MemberForcesWindow::show_line);
    connect(cases_, qOverload<int>(&QComboBox::currentIndexChanged), this, &MemberForcesWindow::show_line);
    connect(elevation_, &ElevationWidget::member_clicked, this, &MemberForcesWindow::select_member);
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetItem*> items = table_->selectedItems();
        elevation_->set_selected(items.isEmpty() ? -1 : items.front()->row());
    });
    connect(copy, &QPushButton::clicked, this, &MemberForcesWindow::copy_all);
    connect(save, &QPushButton::clicked, this, &MemberForcesWindow::export_all);
    show_line();
}

MemberForcesWindow::~MemberForcesWindow() = default;

void MemberForcesWindow::show_line()
{
    const analysis::FrameLine line = frame_lines_.at(static_cast<std::size_t>(std::max(0, lines_->currentIndex())));
    const auto q = static_cast<analysis::ForceQuantity>(quantities_->currentData().toInt());
    const analysis::ForceCase& c = force_cases_.at(static_cast<std::size_t>(std::max(0, cases_->currentIndex())));
    const analysis::CaseValues values = analysis::case_values(forces_, c);
    const QString title =
        QString("%1 · %2 · %3").arg(report::line_title(line), report::quantity_name(q), report::case_text(c));
    elevation_->set_view(report::force_elevation(inputs_, forces_, line, q, values, title, units_));
    shown_ = analysis::line_members(forces_.members, line);
    // The table writes the drawing's own ordinates, member by member in the same order.
    const std::vector<plot::ElevationMember>& drawn = elevation_->view().members;

    const QString unit = report::quantity_unit(q, units_);
    const QSignalBlocker quiet(table_);
    table_->clear();
    table_->setColumnCount(7);
    table_->setHorizontalHeaderLabels({tr("Elemento"), tr("Tipo"), tr("Piso"), tr("Ejes"),
                                       QString("%1 (%2)").arg(tr("Inicio"), unit),
                                       QString("%1 (%2)").arg(tr("Tramo máx."), unit),
                                       QString("%1 (%2)").arg(tr("Fin"), unit)});
    table_->setRowCount(static_cast<int>(shown_.size()));
    for (std::size_t r = 0; r < shown_.size(); ++r) {
        const analysis::FrameMember& m = forces_.members[shown_[r]];
        const std::vector<double>& upper = drawn[r].upper;
        const std::vector<double>& lower = drawn[r].lower;
        QString span = QStringLiteral("—");
        if (m.kind != analysis::MemberKind::Column && q == analysis::ForceQuantity::Moment) {
            // The span's largest: of the upper curve (sagging) in an envelope, of magnitude in a case.
            std::size_t best = 1;
            for (std::size_t k = 2; k + 1 < upper.size(); ++k)
                if (values.envelope() ? upper[k] > upper[best] : std::abs(upper[k]) > std::abs(upper[best]))
                    best = k;
            span = number(upper[best]);
        }
        const QStringList texts{QString::number(m.tag), report::member_kind_text(m.kind), QString::number(m.storey),
                                report::member_place(m), cell(upper, lower, 0), span,
                                cell(upper, lower, upper.size() - 1)};
        for (int c2 = 0; c2 < texts.size(); ++c2) {
            auto* item = new QTableWidgetItem(texts[c2]);
            item->setTextAlignment((c2 >= 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            table_->setItem(static_cast<int>(r), c2, item);
        }
    }
    table_->resizeColumnsToContents();
}

void MemberForcesWindow::set_force_units(analysis::ForceUnits units)
{
    if (units == units_)
        return;
    units_ = units;
    all_->set_force_units(units);
    const int selected = elevation_->view().selected;
    show_line();
    if (selected >= 0)
        select_member(selected);
}

void MemberForcesWindow::follow_units(DesignChoices& choices)
{
    set_force_units(choices.force_units());
    connect(&choices, &DesignChoices::units_changed, this, [this, &choices] { set_force_units(choices.force_units()); });
    for (QWidget* shown : {static_cast<QWidget*>(elevation_), static_cast<QWidget*>(table_)}) {
        add_force_units_action(choices, *shown);
        shown->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

void MemberForcesWindow::select_member(int index)
{
    table_->selectRow(index);
    table_->scrollToItem(table_->item(index, 0));
}

void MemberForcesWindow::copy_all() { QApplication::clipboard()->setText(model_as_text(*all_)); }

void MemberForcesWindow::export_all()
{
    const QString path = choose_path_(this);
    if (path.isEmpty())
        return;
    try {
        export_csv(*all_, path, {model_path_ ? model_path_() : QString()});
        announce_written(*this, path);
    } catch (const FileWriteError& e) {
        show_message(*this, tr("No se pudo exportar la tabla"), QString::fromStdString(e.what()));
    }
}

}  // namespace app
