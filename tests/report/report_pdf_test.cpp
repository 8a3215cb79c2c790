// The PDF of the usual frame read back with pdftotext (poppler-utils), and
// how the file is written.
#include "usual_frame.h"

#include "report/calculation_report.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
         {"Cortante basal V", "809.56", "Deriva, método estático: No cumple", "Deriva, análisis espectral: No cumple",
          "fallan los pisos 1, 2 y 3", "11.80", "Tabla de resultados", "inelásticos",
          "no incluyen la torsión accidental", "Espectro de diseño", "Modelo con los números de los nudos", "Modo 4"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // A4 pages, each ending in a form feed: the tables, the spectrum and the drawings take several.
    EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 5);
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

}  // namespace
