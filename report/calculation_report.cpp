#include "report/calculation_report.h"

#include "report/mode_drawings.h"
#include "report/number_format.h"
#include "report/page_flow.h"
#include "report/sa_chart.h"

#include "plot/drawings.h"

#include "analysis/file_saving.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <string>
#include <vector>

namespace report {
namespace {

// Pixel sizes the drawings are laid out for before they are scaled to the page.
const QSizeF kFigureLayout(720, 540);
const QSizeF kChartLayout(720, 380);
const QSizeF kModeLayout(480, 360);  // at half the width: smaller layout, larger texts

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

CalculationReport make_report(fe::Engine& engine, const analysis::ModelInputs& in,
                              const analysis::StaticAnalysisResult& r)
{
    CalculationReport report;
    report.title = QStringLiteral("Informe de cálculo sísmico (E.030)");
    report.subtitle = QString(
                          "Pórtico de concreto armado de %1 × %2 vanos y %3 pisos, dirección de análisis %4. "
                          "Tervane, %5.")
                          .arg(in.nx)
                          .arg(in.ny)
                          .arg(in.nz)
                          .arg(direction_name(r.seismic.direction), QDate::currentDate().toString(Qt::ISODate));
    report.verdicts = verdict_lines(r);
    report.notes = result_notes(r);
    report.sections = report_sections(in, r);
    report.spectrum = spectrum_chart(r);
    // The displaced state first: drawing the modes runs the eigen analysis again.
    report.model = tight(plot::plot_model(engine, true, false).figure);
    report.deformed = tight(plot::plot_defo(engine, deformed_scale).figure);
    const auto modes = mode_drawings(engine, r.participation);
    for (std::size_t i = 0; i < modes.size(); ++i)
        report.modes[i] = tight(modes[i].figure, kModeLayout);
    return report;
}

void write_report_pdf(QIODevice& device, const CalculationReport& report)
{
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Tervane"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError("No se pudo empezar a escribir el PDF.");
    painter.setRenderHint(QPainter::Antialiasing);
    PageFlow flow(writer, painter, report.title);

    flow.title(report.title, report.subtitle);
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
            flow.drawing(QStringLiteral("Espectro de diseño Sa(T) con los periodos de los modos (punto rojo: el modo "
                                        "de la dirección de análisis)"),
                         270, kChartLayout,
                         [&](QPainter& p, const QRectF& r) { plot::draw_line_chart(p, r, report.spectrum); });
    }

    flow.new_page();
    flow.heading(QStringLiteral("7. Dibujos"));
    flow.drawing(QStringLiteral("Modelo con los números de los nudos"), 330, kFigureLayout,
                 [&](QPainter& p, const QRectF& r) { draw_figure(report.model, p, r); });
    flow.drawing(QString("Deformada del paso estático (desplazamientos elásticos × %1)").arg(trimmed(deformed_scale)),
                 330, kFigureLayout, [&](QPainter& p, const QRectF& r) { draw_figure(report.deformed, p, r); });
    for (int pair = 0; pair < 2; ++pair)
        flow.drawing_pair(QString("Modo %1").arg(2 * pair + 1), QString("Modo %1").arg(2 * pair + 2), kModeLayout,
                          [&](QPainter& p, const QRectF& r, int side) {
                              draw_figure(report.modes[static_cast<std::size_t>(2 * pair + side)], p, r);
                          });
    if (!painter.end())
        throw ReportError("No se pudo terminar el PDF.");
}

void save_report_pdf(const QString& path, const CalculationReport& report, const QStringList& keep)
{
    // Painted in memory (a few megabytes at most), then saved whole or not at all.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    write_report_pdf(buffer, report);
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
