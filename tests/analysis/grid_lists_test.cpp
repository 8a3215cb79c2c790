// Grids typed with lists: bay lengths, storey heights and column sides one by
// one. Read from the form's texts, turned into the grid's geometry and
// masses, and checked against OpenSees runs of such frames (tests/data/G1*.json).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/common/errors.h"
#include "analysis/model/frame_dimensions.h"
#include "analysis/model/frame_model.h"
#include "analysis/check/modal_stage.h"
#include "analysis/files/model_file.h"
#include "analysis/files/read_inputs.h"
#include "analysis/check/seismic_check.h"
#include "analysis/rules/seismic_weight.h"
#include "engine/engine.h"
#include "error_matchers.h"
#include "reference_run.h"
#include "support/usual_form.h"

namespace analysis {
namespace {

using test::json;
using test::usual_form;

// 3 x 3 bays, X bays 4, 6, 5; Y bays 5; storeys 4.5, 3, 3; columns 0.6, 0.5, 0.4.
TextFieldSource listed_form()
{
    TextFieldSource form = usual_form();
    form.set(Field::Dx, "4 6 5");
    form.set(Field::Dz, " 4.5\t3 3 ");
    form.set(Field::A, "0.6 0.5 0.4");
    return form;
}

TEST(GridLists, ListsGiveRunningSumsAndOneValueGivesEqualBays)
{
    const ModelInputs in = read_model_inputs(listed_form());
    EXPECT_EQ(in.bays_x, (std::vector<double>{4, 6, 5}));
    EXPECT_TRUE(in.bays_y.empty());
    EXPECT_EQ(in.storeys, (std::vector<double>{4.5, 3, 3}));
    EXPECT_EQ(in.column_sides, (std::vector<double>{0.6, 0.5, 0.4}));
    EXPECT_TRUE(has_lists(in));

    const GridLines lines = grid_lines(in);
    EXPECT_EQ(lines.x, (std::vector<double>{0, 4, 10, 15}));
    EXPECT_EQ(lines.y, (std::vector<double>{0, 5, 10, 15}));
    EXPECT_EQ(lines.z, (std::vector<double>{0, 4.5, 7.5, 10.5}));
    EXPECT_EQ(storey_heights(in), (std::vector<double>{4.5, 3, 3}));
    EXPECT_EQ(floor_heights(in), (std::vector<double>{4.5, 7.5, 10.5}));
    EXPECT_EQ(building_height(in), 10.5);
    EXPECT_EQ(plan_length_x(in), 15);
    EXPECT_EQ(plan_length_y(in), 15);
    EXPECT_EQ(lines.x[2] - lines.x[1], 6);  // bay 2 along X
    EXPECT_EQ(lines.y[3] - lines.y[2], 5);  // bay 3 along Y
    EXPECT_EQ(column_side(in, 1), 0.6);
    EXPECT_EQ(column_side(in, 3), 0.4);
    const double tx[] = {2, 5, 5.5, 2.5};
    for (int k = 0; k <= 3; ++k) {
        EXPECT_EQ(tributary_width_x(in, k), tx[k]) << k;
        EXPECT_EQ(tributary_width_y(in, k), k == 0 || k == 3 ? 2.5 : 5) << k;
    }

    // Floor masses from the bays beside each node, with the live share of its level (U 1.5: 50 %, roof 25 %).
    TextFieldSource school = listed_form();
    school.set(Field::U, "1.5");
    const ModelInputs a = read_model_inputs(school);
    const std::vector<double> masses = floor_masses(a, frame_tables(a).Nodes);
    EXPECT_EQ(masses[16 + 1], (550 + 0.5 * 200) * 5 * 2.5);      // level 1, between the bays of 4 and 6 m
    EXPECT_EQ(masses[48 + 15], (550 + 0.25 * 200) * 2.5 * 2.5);  // the roof's far corner

    // No bay along X: the cell's one length, halved.
    TextFieldSource line = listed_form();
    line.set(Field::Nx, "0");
    line.set(Field::Dx, "4");
    EXPECT_EQ(tributary_width_x(read_model_inputs(line), 0), 2);

    // Decimal lengths that do not add up exactly: one value keeps k·dx.
    TextFieldSource single = usual_form();
    single.set(Field::Dx, "4.1");
    single.set(Field::Nx, "7");
    const ModelInputs equal = read_model_inputs(single);
    EXPECT_FALSE(has_lists(equal));
    for (int k = 0; k <= 7; ++k)
        EXPECT_EQ(grid_lines(equal).x[k], k * 4.1) << k;
}

struct BadList {
    Field field;
    const char* text;
    const char* count;  ///< the count's text: "#Tramos" of the field's row, or Z's for the column side
    const char* says;
};

TEST(GridLists, RefusesListsOfAnotherLengthAndCommas)
{
    const BadList cases[] = {
        {Field::Dx, "4 6", "3",
         "\"X · Distancia\": la lista tiene 2 valores y hay 3 tramos: escriba 3 (uno por tramo, de izquierda a "
         "derecha) o uno solo para todos."},
        {Field::Dy, "4 6 5 5", "3", "la lista tiene 4 valores y hay 3 tramos"},
        {Field::Dx, "4 6", "0", "\"X · Distancia\": con 0 tramos la celda lleva un solo valor (tiene 2)."},
        {Field::Dz, "4.5 3", "3",
         "\"Z · Distancia\": la lista tiene 2 valores y hay 3 pisos: escriba 3 (uno por piso, el piso 1 primero) o "
         "uno solo para todos."},
        {Field::A, "0.6 0.5", "3", "\"Lado (columna)\": la lista tiene 2 valores y hay 3 pisos"},
        {Field::Dz, "3 3", "1", "\"Z · Distancia\": con 1 piso la celda lleva un solo valor (tiene 2)."},
        {Field::Dy, "4,5 6 5", "3", "se separan con espacios, y el separador decimal es el punto"},
        {Field::Dx, "4,6,5", "3", "se separan con espacios"},
        {Field::Dx, "4,5", "3", "\"X · Distancia\": el separador decimal es el punto, no la coma (se leyó \"4,5\")."},
        {Field::Dx, "4 x 5", "3", "no es un número (se leyó \"x\")"},
        {Field::Dx, "4 0 5", "3",
         "\"X · Distancia\": la distancia del tramo 2 debe ser mayor que cero (se leyó \"4 0 5\")."},
        {Field::Dy, "4 6 -5", "3", "la distancia del tramo 3 debe ser mayor que cero"},
        {Field::Dz, "3 0 3", "3",
         "\"Z · Distancia\": la altura del piso 2 debe ser mayor que cero (se leyó \"3 0 3\")."},
        {Field::A, "0.4 0 0.4", "3",
         "\"Lado (columna)\": el lado del piso 2 debe ser mayor que cero (se leyó \"0.4 0 0.4\")."},
        {Field::Dy, "5 5 2000", "3", "fuera del rango admitido"},
    };
    for (const BadList& c : cases) {
        SCOPED_TRACE(caption(c.field) + " = " + c.text);
        TextFieldSource form = usual_form();
        form.set(c.field, c.text);
        const Field count = c.field == Field::Dx ? Field::Nx : c.field == Field::Dy ? Field::Ny : Field::Nz;
        form.set(count, c.count);
        EXPECT_THAT([&] { read_model_inputs(form); }, test::Throws<InputError>(test::InputErrorOf(c.field, c.says)));
    }
}

TEST(GridLists, SingleValuesGiveTheTablesAndMassesOfEqualBays)
{
    TextFieldSource form = usual_form();
    form.set(Field::U, "1.3");
    form.set(Field::Dx, "4.5");
    form.set(Field::Dy, "6.2");
    form.set(Field::Dz, "2.8");
    const ModelInputs in = read_model_inputs(form);
    const FrameTables lists = frame_tables(in);
    const FrameTables equal = GeoModel2(4.5, 6.2, 2.8, 3, 3, 3);
    for (const auto& [a, b] : {std::pair{&lists.Nodes, &equal.Nodes}, std::pair{&lists.Elems, &equal.Elems},
                               std::pair{&lists.Diap, &equal.Diap}}) {
        ASSERT_EQ(a->rows(), b->rows());
        for (std::size_t r = 0; r < a->rows(); ++r)
            for (std::size_t c = 0; c < a->cols(); ++c)
                ASSERT_EQ((*a)(r, c), (*b)(r, c)) << r << ", " << c;
    }
    const std::vector<double> masses = floor_masses(in, equal.Nodes);
    for (std::size_t r = 0; r < equal.Nodes.rows(); ++r)
        EXPECT_EQ(masses[r], equal.Nodes(r, 4) * bay_floor_mass(in, static_cast<int>(r / 16))) << r;
}

// A model file of the run: its inputs, lists as the run wrote them, read as a file is.
TextFieldSource form_of_run(const std::string& name)
{
    std::ifstream file(std::string(TERVANE_TEST_DATA_DIR) + "/" + name + ".json");
    std::ostringstream contents;
    contents << file.rdbuf();
    return parse_model(contents.str());
}

class GridOfRun : public testing::TestWithParam<std::string> {};

TEST_P(GridOfRun, NodesMassesMastersAndModesAsOpenSeesGivesThem)
{
    const json ref = test::reference_run(GetParam());
    const ModelInputs in = read_model_inputs(form_of_run(GetParam()));
    const json& grid = ref.at("grid");
    const FrameTables t = frame_tables(in);

    const json& nodes = grid.at("nodes_tag_x_y_z_f");
    ASSERT_EQ(t.Nodes.rows(), nodes.size());
    for (std::size_t r = 0; r < nodes.size(); ++r)
        for (std::size_t c = 0; c < 5; ++c)
            ASSERT_NEAR(t.Nodes(r, c), nodes[r][c].get<double>(), 1e-12) << "node " << r << ", column " << c;
    test::expect_relative(floor_masses(in, t.Nodes), grid.at("node_floor_mass"), 1e-12, "floor mass");

    const double plan = std::max(grid.at("Lx").get<double>(), grid.at("Ly").get<double>());
    const json& masters = grid.at("masters");
    ASSERT_EQ(t.Diap.rows(), masters.size());
    for (std::size_t i = 0; i < masters.size(); ++i) {
        EXPECT_EQ(t.Diap(i, 0), masters[i][0].get<double>());
        EXPECT_NEAR(t.Diap(i, 1), masters[i][1].get<double>(), 1e-12 * plan) << "level " << i + 1;
        EXPECT_NEAR(t.Diap(i, 2), masters[i][2].get<double>(), 1e-12 * plan) << "level " << i + 1;
        EXPECT_NEAR(t.Diap(i, 3), masters[i][3].get<double>(), 1e-12 * plan) << "level " << i + 1;
    }
    test::expect_relative(storey_heights(in), grid.at("storey_heights"), 1e-15, "storey heights");
    EXPECT_EQ(plan_length_x(in), grid.at("Lx").get<double>());
    EXPECT_EQ(plan_length_y(in), grid.at("Ly").get<double>());

    fe::Engine engine;
    const ModalResult m = run_modal_stage(engine, in);
    EXPECT_EQ(m.N, ref.at("N").get<int>());
    test::expect_relative(m.modes.eigenvalues, ref.at("eigen").at("values"), 1e-9, "eigenvalues");
    test::expect_relative(m.P, ref.at("P"), 1e-9, "floor weights");
    test::expect_relative(m.H, ref.at("H"), 1e-12, "floor heights");
}

INSTANTIATE_TEST_SUITE_P(G1, GridOfRun, testing::Values("G1a", "G1b", "G1c", "G1d"));

// B typed as lists of equal values: the masters at the centres of mass of a
// symmetric frame are its plan's centres, and every number is B's.
TEST(GridLists, EqualListsGiveTheNumbersOfSingleValues)
{
    const TextFieldSource lists = form_of_run("G1d");
    const TextFieldSource single = form_of_run("B");
    fe::Engine engine;
    const SeismicCheck a = run_seismic_check(engine, read_model_inputs(lists), lists);
    const SeismicCheck b = run_seismic_check(engine, read_model_inputs(single), single);
    EXPECT_EQ(a.modal.modes.eigenvalues, b.modal.modes.eigenvalues);
    EXPECT_EQ(a.modal.P, b.modal.P);
    const DriftTable& ta = a.chosen().static_method.unrounded;
    const DriftTable& tb = b.chosen().static_method.unrounded;
    ASSERT_EQ(ta.row_count(), tb.row_count());
    for (std::size_t r = 0; r < ta.row_count(); ++r)
        for (std::size_t c = 0; c < DriftTable::column_count; ++c)
            EXPECT_EQ(ta.value(r, c), tb.value(r, c)) << r << ", " << c;
}

}  // namespace
}  // namespace analysis
