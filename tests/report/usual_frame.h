#pragma once
// The usual 3 x 3 x 3 frame, as the OpenSees run B holds it, analysed.
#include "analysis/model_file.h"
#include "analysis/static_analysis.h"
#include "engine/engine.h"

#include <string>

namespace report::test {

struct AnalysedFrame {
    fe::Engine engine;
    analysis::ModelInputs inputs;
    analysis::StaticAnalysisResult result;
    analysis::ProjectData project;
};

inline void analyse(AnalysedFrame& frame, const std::string& file = "B.json")
{
    const analysis::TextFieldSource form =
        analysis::read_model_file(std::string(TERVANE_TEST_DATA_DIR) + "/" + file, &frame.project);
    frame.inputs = analysis::read_model_inputs(form);
    frame.result = analysis::run_static_analysis(frame.engine, frame.inputs, form);
}

}  // namespace report::test
