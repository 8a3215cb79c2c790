#pragma once
// A frame of an OpenSees run (the usual 3 x 3 x 3 of run B unless told), analysed,
// and the report's running texts.
#include "report/report_content.h"

#include "analysis/files/model_file.h"
#include "analysis/check/seismic_check.h"
#include "engine/engine.h"

#include <string>

namespace report::test {

struct AnalysedFrame {
    fe::Engine engine;
    analysis::TextFieldSource form;
    analysis::ModelInputs inputs;
    analysis::SeismicCheck result;
    analysis::ProjectData project;
};

inline void analyse(AnalysedFrame& frame, const std::string& file = "B.json")
{
    frame.form = analysis::read_model_file(std::string(TERVANE_TEST_DATA_DIR) + "/" + file, &frame.project);
    frame.inputs = analysis::read_model_inputs(frame.form);
    frame.result =
        analysis::run_seismic_check(frame.engine, frame.inputs, frame.form, analysis::CheckedDirections::Both);
}

/// Every paragraph and table note of the sections, one a line.
inline QString all_paragraphs(const std::vector<ReportSection>& sections)
{
    QStringList out;
    for (const auto& s : sections) {
        out << s.paragraphs;
        for (const auto& t : s.tables)
            out << t.note;
    }
    return out.join('\n');
}

}  // namespace report::test
