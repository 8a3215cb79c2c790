#include "report/calculation_report.h"

#include "report/design_forces_section.h"
#include "report/force_elevation.h"
#include "report/mode_drawings.h"
#include "report/number_format.h"
#include "report/page_flow.h"
#include "report/plan_drawing.h"
#include "report/sa_chart.h"
#include "report/signature.h"

#include "plot/drawings.h"

#include "engine/engine.h"

#include "analysis/forces/design_forces.h"
#include "analysis/files/file_saving.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <string>
#include <vector>

namespace report {
namespace {

// Pixel sizes the drawings are laid out for before they are scaled to the page.
const QSizeF kFigureLayout(720, 540);
const QSizeF kChartLayout(720, 380);
const QSizeF kModeLayout(480, 360);  // at half the width: smaller layout, larger texts
const QSizeF kElevationLayout(900, 640);

void draw_figure(const std::shared_ptr<plot::Figure>& figure, QPainter& painter, const QRectF& rect)
{
    if (figure)
        figure->render(painter, rect);
}

std::shared_ptr<plot::Figure> tight(std::shared_ptr<plot::Figure> figure, const QSizeF& layout = kFigureLayout)
{
    figure->set_size(layout);
    figure->tight_layout();
    return figure;
}

}  // namespace

CalculationReport make_report(fe::Engine& engine, const analysis::ModelInputs& in, const analysis::FieldSource& source,
                              const analysis::ProjectData& project)
{
    CalculationReport report;
    report.project = project;
    report.date = project.date.empty() ? QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
                                       : QString::fromStdString(project.date);
    analysis::StageObserver observer;
    observer.after_static_step = [&](const analysis::StaticMethodResult& st) {
        const auto state = plot::static_state(engine, st.governing_state());
        const double scale = plot::readable_scale(*state);
        report.deformed.push_back(
            {direction_name(st.seismic.direction), tight(plot::redraw({state, scale, std::nullopt}).figure), scale});
    };
    const analysis::SeismicCheck r =
        analysis::run_seismic_check(engine, in, source, analysis::CheckedDirections::Both, observer);
    report.title = QStringLiteral("Informe de cálculo sísmico (E.030)");
    report.subtitle = QString(
                          "Pórtico de concreto armado de %1 × %2 vanos y %3 pisos, verificado en las direcciones X "
                          "e Y. Calculado con Tervane.")
                          .arg(in.nx)
                          .arg(in.ny)
                          .arg(in.nz);
    report.verdicts = verdict_lines(r);
    report.notes = result_notes(r);
    report.sections = report_sections(in, r);
    report.spectrum = spectrum_chart(r);
    report.spectrum_caption = spectrum_caption(r);
    report.model = tight(plot::plot_model(engine, true, false).figure);
    report.plan = level_plan(engine, in);
    const analysis::DesignForces forces = analysis::run_design_forces(engine, in, r);
    report.force_units = r.seismic.force_units;
    report.forces = design_forces_section(forces, report.force_units);
    const analysis::CaseValues envelope = analysis::case_values(forces, {analysis::ForceCase::Kind::Envelope, 0, ""});
    for (analysis::Direction along : {analysis::Direction::X, analysis::Direction::Y}) {
        const analysis::FrameLine line = most_loaded_line(in, forces, along);
        report.force_elevations.push_back(force_elevation(in, forces, line, analysis::ForceQuantity::Moment, envelope,
                                                          line_title(line), report.force_units));
    }
    report.annex = member_forces_annex(forces, report.force_units);
    // The modes of the model as analysed, at rest: the axial forces the last
    // static step committed would soften its P-Delta columns.
    engine.reset();
    const auto modes = mode_drawings(engine, r.modal);
    for (std::size_t i = 0; i < modes.size(); ++i)
        report.modes[i] = tight(modes[i].figure, kModeLayout);
    return report;
}

Pagination write_report_pdf(QIODevice& device, const CalculationReport& report, const ReportOptions& options)
{
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Tervane"));
    PageFlow flow(writer, report.title);

    const analysis::ProjectData& project = report.project;
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    flow.title(report.title, report.subtitle);
    flow.fields({{QStringLiteral("Proyecto"), text(project.name)},
                 {QStringLiteral("Ubicación"), text(project.location)},
                 {QStringLiteral("Ingeniero responsable"), text(project.engineer)},
                 {QStringLiteral("Registro profesional (CIP)"), text(project.registration)},
                 {QStringLiteral("Fecha"), report.date}});
    flow.heading(QStringLiteral("Resumen"));
    flow.boxed(report.verdicts);
    flow.boxed(report.notes);
    for (const ReportSection& section : report.sections) {
        flow.heading(section.heading);
        for (const QString& p : section.paragraphs)
            flow.paragraph(p);
        for (const ReportTable& t : section.tables)
            flow.table(t);
        if (section.chart == SectionChart::Spectrum)
            flow.drawing(report.spectrum_caption, 270, kChartLayout,
                         [&](QPainter& p, const QRectF& r) { plot::draw_line_chart(p, r, report.spectrum); });
    }

    std::size_t chapter = report.sections.size() + 1;
    flow.heading(QString("%1. %2").arg(chapter++).arg(report.forces.heading));
    for (const QString& p : report.forces.paragraphs)
        flow.paragraph(p);
    for (const ReportTable& t : report.forces.tables)
        flow.table(t);
    for (std::size_t k = 0; k < report.force_elevations.size(); ++k) {
        const plot::ElevationView& e = report.force_elevations[k];
        // A large frame is laid out large enough for its values to stand apart, then scaled to the
        // page; it may shrink further to fill the foot of a page rather than leave it blank.
        const QSizeF layout = kElevationLayout.expandedTo(plot::elevation_readable_size(e));
        flow.drawing(QString("Envolvente de momentos (%1) del pórtico más cargado a lo largo de %2; rojo: el "
                             "máximo, azul: el mínimo")
                         .arg(report.force_units.moment_label(), k == 0 ? "X" : "Y"),
                     std::min(640.0, 500 * layout.height() / layout.width()), layout,
                     [&e](QPainter& p, const QRectF& r) { plot::draw_elevation_view(p, r, e); }, 0.45);
    }
    flow.heading(QString("%1. Dibujos").arg(chapter++));
    flow.drawing(QStringLiteral("Modelo con los números de los nudos"), 330, kFigureLayout,
                 [&](QPainter& p, const QRectF& r) { draw_figure(report.model, p, r); });
    flow.drawing(QStringLiteral("Planta del nivel 1: ejes, centro de masas y excentricidad accidental"), 330,
                 kFigureLayout, [&](QPainter& p, const QRectF& r) { plot::draw_plan_view(p, r, report.plan); });
    for (const DeformedShape& d : report.deformed)
        flow.drawing(QString("Deformada del paso estático en la dirección %1 (desplazamientos elásticos × %2)")
                         .arg(d.direction, trimmed(d.scale)),
                     330, kFigureLayout, [&d](QPainter& p, const QRectF& r) { draw_figure(d.figure, p, r); });
    for (int pair = 0; pair < 2; ++pair)
        flow.drawing_pair(QString("Modo %1").arg(2 * pair + 1), QString("Modo %1").arg(2 * pair + 2), kModeLayout,
                          [&report, pair](QPainter& p, const QRectF& r, int side) {
                              draw_figure(report.modes[static_cast<std::size_t>(2 * pair + side)], p, r);
                          });
    if (options.member_forces_annex) {
        flow.heading(report.annex.heading);
        for (const ReportTable& t : report.annex.tables)
            flow.table(t);
    }
    flow.signature(signature_lines(project));

    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError("No se pudo empezar a escribir el PDF.");
    painter.setRenderHint(QPainter::Antialiasing);
    const Pagination pages = flow.paint(painter);
    if (!painter.end())
        throw ReportError("No se pudo terminar el PDF.");
    return pages;
}

void save_report_pdf(const QString& path, const CalculationReport& report, const QStringList& keep,
                     const ReportOptions& options)
{
    // Painted in memory (a few megabytes at most), then saved whole or not at all.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    write_report_pdf(buffer, report, options);
    std::vector<std::string> kept;
    for (const QString& k : keep)
        kept.push_back(QFile::encodeName(k).toStdString());
    try {
        analysis::save_file(QFile::encodeName(path).toStdString(), std::string_view(pdf.constData(), pdf.size()), kept);
    } catch (const analysis::FileSaveError& e) {
        throw ReportError(e.what());
    }
}

}  // namespace report
