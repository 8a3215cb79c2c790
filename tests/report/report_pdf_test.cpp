// The PDF of the usual frame read back with pdftotext (poppler-utils), and
// how the file is written.
#include "usual_frame.h"

#include "report/calculation_report.h"
#include "report/page_flow.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string pdf_text(const QString& path)
{
    const std::string command = "pdftotext -enc UTF-8 '" + path.toStdString() + "' - 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

class UsualFramePdf : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        report::test::analyse(frame);
    }
    QTemporaryDir dir;
    report::test::AnalysedFrame frame;
};

TEST_F(UsualFramePdf, HoldsTheBaseShearTheDriftVerdictsAndTheNotes)
{
    const QString path = dir.filePath("informe.pdf");
    report::save_report_pdf(path, report::make_report(frame.engine, frame.inputs, frame.form));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-1."));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));

    const std::string text = pdf_text(path);
    ASSERT_NE(text.find("Informe de cálculo sísmico"), std::string::npos)
        << "pdftotext (poppler-utils) read nothing: " << text.substr(0, 300);
    for (const char* expected :
         {"Cortante basal V", "809.56",
          "E.030: No cumple (falla: derivas en X; derivas en Y)", "Método de diseño: análisis modal espectral",
          "Parámetros E.030: Cumple (según las tablas)", "Parámetros sísmicos y tablas de la Norma E.030",
          "Deriva, método estático (información): No cumple", "en los bordes (diseño): No cumple",
          "(máxima 11.80 ‰, límite 7 ‰; fallan los pisos 1,", "11.80", "Tabla de resultados (Y)", "inelásticos",
          "Deformada del paso estático en la dirección Y", "Espectro de diseño", "Modelo con los números de los nudos",
          "Modo 4", "Planta del nivel 1", "Centro de masas (x, y) = (7.50, 7.50) m"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // A4 pages, each ending in a form feed: the tables, the spectrum and the drawings take several.
    EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 5);
}

// The usual frame (no project data in its file) and a 6 x 6 x 8 one with them.
class ReportPages : public testing::TestWithParam<const char*> {};

TEST_P(ReportPages, FlowWithoutLargeHolesAndCarryTheProjectAndTheirNumbers)
{
    QTemporaryDir dir;
    report::test::AnalysedFrame frame;
    report::test::analyse(frame, GetParam());
    const QString path = dir.filePath("informe.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const report::Pagination pages =
        report::write_report_pdf(file, report::make_report(frame.engine, frame.inputs, frame.form, frame.project));
    file.close();

    // Every page but the last is at least two thirds full, unless a chapter opens the next.
    for (int p = 0; p + 1 < pages.pages; ++p) {
        if (!pages.opens_chapter[std::size_t(p + 1)]) {
            EXPECT_GE(pages.used[std::size_t(p)], (1 - report::kMaxBlankShare) * pages.page_height) << "page " << p + 1;
        }
    }

    const std::string text = pdf_text(path);
    const std::string of = " de " + std::to_string(pages.pages);
    for (const std::string& expected : {"Página 1" + of, "Página " + std::to_string(pages.pages) + of,
                                        std::string("Registro profesional (CIP)"), std::string("Firma y sello")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // The project's data where the file has them; the lines stay blank where it has none.
    const bool named = !frame.project.empty();
    for (const char* expected : {"Av. Los Olivos 123", "Ing. María Quispe Huamán", "CIP n.º 84512", "15/12/2026"})
        EXPECT_EQ(text.find(expected) != std::string::npos, named) << expected;
}

INSTANTIATE_TEST_SUITE_P(Frames, ReportPages, testing::Values("B.json", "frame_6x6x8.json"));

// The project's data print as typed: a mark, a tag or the words of a failing verdict in them are
// text, and an <img> naming a FIFO opens nothing (the report would wait on it for ever).
TEST_F(UsualFramePdf, ProjectDataPrintAsTyped)
{
    const QString fifo = dir.filePath("p");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    analysis::ProjectData project;
    project.name = "Torre F_{i} <b>No cumple</b>";
    project.engineer = "Ana h^{k} <img src=" + fifo.toStdString() + ">";
    project.registration = "<img src=/dev/zero>";
    const QString path = dir.filePath("informe.pdf");
    alarm(60);
    report::save_report_pdf(path, report::make_report(frame.engine, frame.inputs, frame.form, project));
    alarm(0);
    const std::string text = pdf_text(path);
    // (The signature's narrow column may break the FIFO's path at a hyphen.)
    for (const char* expected : {"Torre F_{i} <b>No cumple</b>", "Ing. Ana h^{k} <img src=/", "CIP n.º <img src=/dev/zero>"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// The mode drawings are of the model analysed, at rest, not of the last static
// step's loaded one: their periods are the analysis's (Q shows it in the 4th decimal).
TEST(ReportModes, TitledWithThePeriodsOfTheAnalysis)
{
    report::test::AnalysedFrame frame;
    report::test::analyse(frame, "Q.json");
    const report::CalculationReport r = report::make_report(frame.engine, frame.inputs, frame.form);
    for (std::size_t n = 0; n < r.modes.size(); ++n) {
        const QString title = r.modes[n]->axes().front()->title();
        const QString period = QString::number(frame.result.modal.modes.periods[n], 'f', 4);
        EXPECT_TRUE(title.contains("T = " + period + " s")) << title.toStdString() << " " << period.toStdString();
    }
}

TEST_F(UsualFramePdf, DesignForcesPartAlwaysAndTheAnnexWhenAsked)
{
    const report::CalculationReport r = report::make_report(frame.engine, frame.inputs, frame.form);
    ASSERT_EQ(r.force_elevations.size(), 2u);
    const QString plain = dir.filePath("sin_anexo.pdf"), annexed = dir.filePath("con_anexo.pdf");
    report::save_report_pdf(plain, r);
    report::ReportOptions options;
    options.member_forces_annex = true;
    report::save_report_pdf(annexed, r, {}, options);
    for (const QString& path : {plain, annexed}) {
        const std::string text = pdf_text(path);
        for (const char* expected : {"Fuerzas de diseño (E.060 art. 9.2)", "Casos de carga", "1.25 (CM + CV) + CS_X",
                                     "Vigas: valores de diseño por piso", "del pórtico más cargado a lo largo de X",
                                     "del pórtico más cargado a lo largo de Y"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
        EXPECT_EQ(text.find("Anexo: envolvente de cada elemento") != std::string::npos, path == annexed);
    }
}

TEST_F(UsualFramePdf, ReplacesAFileWholeAndLeavesNothingWhenItCannotWrite)
{
    const report::CalculationReport r = report::make_report(frame.engine, frame.inputs, frame.form);
    const QString path = dir.filePath("informe.pdf");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    report::save_report_pdf(path, r);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"informe.pdf"});  // no temporary file left

    const QString missing = dir.filePath("no_such_folder/informe.pdf");
    EXPECT_THROW(report::save_report_pdf(missing, r), report::ReportError);
    EXPECT_FALSE(QFile::exists(missing));
}


// A table over several pages repeats its header row on each, and paints its note once, under
// its last row.
TEST(TablePdf, RepeatsItsHeaderOnEveryPageAndPaintsItsNoteOnceUnderTheLastRow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tabla.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    report::PageFlow flow(writer, "Prueba");
    report::ReportTable t;
    t.columns = QStringList{"Piso", "Valor"};
    for (int i = 1; i <= 150; ++i)
        t.add_row({QString("piso %1").arg(i), QString::number(i) + ".00"});
    t.note = "Nota de la tabla";
    flow.table(t);
    QPainter painter;
    ASSERT_TRUE(painter.begin(&writer));
    const report::Pagination pages = flow.paint(painter);
    painter.end();
    file.close();
    ASSERT_GE(pages.pages, 3);

    const std::string text = pdf_text(path);
    std::vector<std::string> page_texts;
    for (std::size_t at = 0, end; (end = text.find('\f', at)) != std::string::npos; at = end + 1)
        page_texts.push_back(text.substr(at, end - at));
    ASSERT_EQ(page_texts.size(), std::size_t(pages.pages));
    for (std::size_t p = 0; p < page_texts.size(); ++p) {
        const std::string& page = page_texts[p];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_NE(page.find("Piso"), std::string::npos);
        const bool last = page.find("piso 150") != std::string::npos;
        EXPECT_EQ(page.find("Nota de la tabla") != std::string::npos, last);
    }
    EXPECT_NE(page_texts.back().find("piso 150"), std::string::npos);
}

}  // namespace
