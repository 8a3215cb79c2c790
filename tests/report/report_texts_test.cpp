// The texts that say what the report computes: what each mode moves, the
// storey heights the drifts are over, the edge the static drifts are taken
// at, the key to the spectrum's red points and the signature block.
#include "usual_frame.h"

#include "report/mode_kind.h"
#include "report/report_content.h"
#include "report/sa_chart.h"
#include "report/signature.h"
#include "report/unusual_values.h"

#include "support/usual_form.h"

#include "analysis/check/modal_stage.h"
#include "analysis/files/model_file.h"
#include "analysis/files/read_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <map>

namespace {

std::string str(const QString& s) { return s.toStdString(); }

// Two levels: 4 kg along X, 2 kg along Y and 8 kg m² about Z on each master;
// phi' MF phi = 1 is the whole mode when the members carry no vertical mass.
TEST(ModeKind, NamesWhatTheFloorsMoveMostHoweverLittleMassTheModeMoves)
{
    analysis::ModalResult modal;
    modal.MF = analysis::Table(6, 6);
    for (std::size_t level = 0; level < 2; ++level) {
        modal.MF(3 * level, 3 * level) = 4;
        modal.MF(3 * level + 1, 3 * level + 1) = 2;
        modal.MF(3 * level + 2, 3 * level + 2) = 8;
    }
    const double x = 1 / std::sqrt(8.0), y = 0.5, t = 0.25;
    struct Case {
        const char* what;
        std::vector<double> phi;
        const char* kind;
    };
    const Case cases[] = {
        {"both floors along X", {x, 0, 0, x, 0, 0}, "X"},
        // The higher modes of a direction move almost none of its mass: still that direction's.
        {"floors against each other along X", {x, 0, 0, -x, 0, 0}, "X"},
        {"floors against each other along Y", {0, y, 0, 0, -y, 0}, "Y"},
        {"floors turning against each other", {0, 0, t, 0, 0, -t}, "Torsión"},
        {"the top floor turning alone", {0, 0, 0, 0, 0, 1 / std::sqrt(8.0)}, "Torsión"},
        {"mostly turning, a little along Y", {0, 0.2, 0.229, 0, 0.2, 0.229}, "Torsión"},
        {"nothing at the floors: the members up and down", {0, 0, 0, 0, 0, 0}, "Vertical"},
        {"a third at the floors, along Y", {0, 0.41, 0, 0, 0, 0}, "Vertical"},
        {"two thirds at the floors, along Y", {0, 0.58, 0, 0, 0, 0}, "Y"},
    };
    for (const Case& c : cases)
        modal.shapes.push_back(c.phi);
    for (std::size_t n = 0; n < std::size(cases); ++n)
        EXPECT_EQ(str(report::mode_kind(modal, static_cast<int>(n))), cases[n].kind) << cases[n].what;
    EXPECT_THROW(report::mode_kind(modal, static_cast<int>(std::size(cases))), std::invalid_argument);
    EXPECT_THROW(report::mode_kind(modal, -1), std::invalid_argument);
}

// The five-storey W has 15 lateral modes: its 12 are four each of X, Y and
// torsion (10 to 12 the fourth of each). The one-storey A (2 x 1 bays) has
// three, Y, X and torsion, then the vertical modes of its members.
TEST(ModeKind, CountsTheModesOfEachKindInOpenSeesRuns)
{
    struct Case {
        const char* file;
        std::map<std::string, int> kinds;
    };
    const Case cases[] = {
        {"W.json", {{"X", 4}, {"Y", 4}, {"Torsión", 4}}},
        {"A.json", {{"X", 1}, {"Y", 1}, {"Torsión", 1}, {"Vertical", 6}}},
    };
    for (const Case& c : cases) {
        fe::Engine engine;
        const analysis::TextFieldSource form =
            analysis::read_model_file(std::string(TERVANE_TEST_DATA_DIR) + "/" + c.file);
        const analysis::ModalResult modal = analysis::run_modal_stage(engine, analysis::read_model_inputs(form));
        std::map<std::string, int> counted;
        for (int n = 0; n < static_cast<int>(modal.shapes.size()); ++n)
            ++counted[str(report::mode_kind(modal, n))];
        EXPECT_EQ(counted, c.kinds) << c.file;
        if (std::string(c.file) == "A.json") {
            for (int n = 0; n < 3; ++n)
                EXPECT_EQ(str(report::mode_kind(modal, n)), (std::vector<std::string>{"Y", "X", "Torsión"})[n]) << n;
        }
        if (std::string(c.file) == "W.json") {
            std::map<std::string, int> last;
            for (int n = 9; n < 12; ++n)
                ++last[str(report::mode_kind(modal, n))];
            EXPECT_EQ(last, (std::map<std::string, int>{{"X", 1}, {"Y", 1}, {"Torsión", 1}}));
        }
    }
}

// Each drift is over its own storey's height: the report says which, with
// every height where they differ (G1b: 4.50 m, then 3 m).
TEST(DriftTexts, SayTheHeightsTheDriftsAreOverAndTheEdgeTheyAreTakenAt)
{
    struct Case {
        const char* file;
        const char* heights;
    };
    const Case cases[] = {
        {"B.json", "en ‰ de la altura de piso (3.00 m)"},
        {"G1b.json", "en ‰ de la altura de su piso (4.50 3.00 3.00 3.00 3.00 3.00 m, el piso 1 primero)"},
    };
    for (const Case& c : cases) {
        report::test::AnalysedFrame frame;
        report::test::analyse(frame, c.file);
        const QString texts = report::test::all_paragraphs(report::report_sections(frame.inputs, frame.result));
        // The static drifts and the spectral ones of both directions.
        EXPECT_EQ(texts.count(c.heights), 4) << c.file << "\n" << str(texts);
        EXPECT_EQ(texts.count("en el borde de la planta más alejado del centro de masa (traslación del centro de "
                              "masa más su giro por la distancia a ese borde)"),
                  2)
            << c.file;
        EXPECT_FALSE(texts.contains("mitad de la planta")) << c.file;
    }
}

TEST(SpectrumCaption, HasAKeyForEveryRedPoint)
{
    const QString chart = "Espectro de diseño Sa(T) con los periodos de los modos";
    struct Case {
        std::vector<report::UsedMode> used;
        QString caption;
    };
    const Case cases[] = {
        {{{0, "X"}, {1, "Y"}}, chart + " (puntos rojos: los modos de las direcciones X e Y)"},
        {{{0, "X"}, {0, "Y"}}, chart + " (punto rojo: el modo de las direcciones X e Y)"},
        {{{2, "Y"}}, chart + " (punto rojo: el modo de la dirección Y)"},
        {{}, chart},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(report::spectrum_caption(c.used)), str(c.caption));
}

// Values typical of another unit are analysed as typed and listed with the model's data.
TEST(UnusualValues, AreListedWithTheModelsData)
{
    analysis::TextFieldSource form = analysis::test::usual_form();
    form.set(analysis::Field::WLosa, "0.3");
    form.set(analysis::Field::Fc, "21");
    fe::Engine engine;
    const analysis::ModelInputs in = analysis::read_model_inputs(form);
    const auto sections =
        report::report_sections(in, analysis::run_seismic_check(engine, in, form, analysis::CheckedDirections::Both));
    const report::ReportSection& data = sections.at(1);
    ASSERT_EQ(str(data.short_title), "Datos");
    const auto odd = std::find_if(data.tables.begin(), data.tables.end(), [](const report::ReportTable& t) {
        return t.title == "Valores propios de otras unidades";
    });
    ASSERT_NE(odd, data.tables.end());
    ASSERT_EQ(odd->rows.size(), 2u);
    EXPECT_EQ(str(odd->rows[0].join(" | ")), "F'c | 21 | kg/cm² | MPa");
    EXPECT_EQ(str(odd->rows[1].join(" | ")), "LOSA | 0.3 | kg/m² | t/m² o kN/m²");

    report::test::AnalysedFrame usual;
    report::test::analyse(usual);
    EXPECT_TRUE(report::unusual_values(usual.inputs).empty());
    const auto usual_sections = report::report_sections(usual.inputs, usual.result);
    for (const auto& t : usual_sections.at(1).tables)
        EXPECT_NE(str(t.title), "Valores propios de otras unidades");
}

// The title and the letters are printed once, whether the engineer typed them or not.
TEST(Signature, PrintsTheTitleAndTheRegistrationPrefixOnce)
{
    struct Case {
        std::string engineer, registration;
        const char *name, *number;
    };
    const Case cases[] = {
        {"María Quispe", "84512", "Ing. María Quispe", "CIP n.º 84512"},
        {"Ing. María Quispe", "CIP 84512", "Ing. María Quispe", "CIP n.º 84512"},
        {"ing María Quispe", "cip n.º 84512", "Ing. María Quispe", "CIP n.º 84512"},
        {"ING.María Quispe", "C.I.P. Nº 84512", "Ing. María Quispe", "CIP n.º 84512"},
        {"  Ingeniera María Quispe", "CIP N° 84512", "Ing. María Quispe", "CIP n.º 84512"},
        {"Ing. María Quispe", "Cip: 84512", "Ing. María Quispe", "CIP n.º 84512"},
        {"Ing. María Quispe", "n.º 84512", "Ing. María Quispe", "CIP n.º 84512"},
        // A name that starts like the title keeps its letters.
        {"Ingrid Pérez", "84512", "Ing. Ingrid Pérez", "CIP n.º 84512"},
        {"", "", "Ing. ____________________", "CIP n.º ____________________"},
        {"Ing.", "CIP", "Ing. ____________________", "CIP n.º ____________________"},
    };
    for (const Case& c : cases) {
        analysis::ProjectData project;
        project.engineer = c.engineer;
        project.registration = c.registration;
        const QStringList lines = report::signature_lines(project);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(str(lines[0]), c.name) << c.engineer;
        EXPECT_EQ(str(lines[1]), c.number) << c.registration;
        EXPECT_EQ(str(lines[2]), "Firma y sello");
    }
}

}  // namespace
