// write-report MODEL.json OUT.pdf [--member-forces-annex]: the calculation
// report of a model file as an A4 PDF, with the annex of every member's
// envelope when asked. analyze-frame runs it for --report, so that the analysis alone
// never loads the GUI libraries the report's fonts need. A refused input or
// a report that cannot be written: its Spanish reason alone on standard
// output (Qt's own warnings stay on standard error) and status 1. The report
// never goes over the model it is made of.
#include <QGuiApplication>

#include <iostream>
#include <new>
#include <string>

#include "analysis/files/model_file.h"
#include "analysis/files/read_inputs.h"
#include "engine/engine.h"
#include "report/calculation_report.h"

int main(int argc, char** argv)
{
    const bool annex = argc == 4 && std::string(argv[3]) == "--member-forces-annex";
    if (argc != 3 && !annex) {
        std::cerr << "Uso: write-report ARCHIVO.json INFORME.pdf [--member-forces-annex]" << std::endl;
        return 1;
    }
    // The report's fonts need a GUI application; no window opens.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qt_argc = 1;
    QGuiApplication application(qt_argc, argv);
    try {
        analysis::ProjectData project;
        const analysis::TextFieldSource form = analysis::read_model_file(argv[1], &project);
        const analysis::ModelInputs inputs = analysis::read_model_inputs(form);
        fe::Engine engine;
        report::ReportOptions options;
        options.member_forces_annex = annex;
        report::save_report_pdf(QString::fromLocal8Bit(argv[2]), report::make_report(engine, inputs, form, project),
                                {QString::fromLocal8Bit(argv[1])}, options);
    } catch (const std::bad_alloc&) {
        std::cout << "No hay memoria suficiente para el informe." << std::endl;
        return 1;
    } catch (const std::exception& e) {
        std::cout << e.what() << std::endl;
        return 1;
    }
    return 0;
}
