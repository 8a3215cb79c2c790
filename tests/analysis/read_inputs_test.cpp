/*
 * Checks how the text typed into the form becomes the numbers of the analysis, and which message
 * refuses a text that can't be used. The cases start from the usual form, change one or a few
 * fields, and pass it to read_model_inputs for the frame or read_seismic_inputs for the spectrum
 * parameters. The two readers are separate, so a bad seismic field shows only in the second. A
 * refusal is judged by the field it names and by a fragment of its Spanish text, so rewording a
 * message or changing the reading order fails here.
 */
#include "analysis/files/read_inputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/common/errors.h"
#include "error_matchers.h"
#include "support/usual_form.h"

namespace analysis {
namespace {

using test::usual_form;
using namespace test;  // the error matchers

TEST(ReadModelInputs, DerivesConcreteSectionsAndFloorLoad)
{
    // Dx is set to 4 so that the bay isn't square: a floor load that used one length twice would
    // give 600 × 16 or 600 × 25 and not 12000.
    TextFieldSource form = usual_form();
    form.set(Field::Dx, "4");
    const ModelInputs in = read_model_inputs(form);
    EXPECT_EQ(in.dx, 4);
    EXPECT_EQ(in.nz, 3);
    EXPECT_DOUBLE_EQ(in.fc, 210.0);
    // The figures are compared bit for bit, so reordering the arithmetic can fail them. E is
    // 15100·√210 kgf/cm² turned into Pa, and G is E / 2.4, which is a Poisson ratio of 0.2.
    EXPECT_EQ(in.E, 21458890824.970818);
    EXPECT_EQ(in.G, 8941204510.404509);
    EXPECT_EQ(in.Av, 0.125);
    EXPECT_EQ(in.Izv, 0.0026041666666666665);
    EXPECT_EQ(in.Iyv, 0.0006510416666666666);
    // 1/3 − 0.21·r·(1 − r⁴/12) with r = 0.25/0.5 gives 0.22888; times the long side 0.5 and the
    // cube of the short side 0.25 it gives the Jxxv below.
    EXPECT_EQ(in.betav, 0.22888020833333333);
    EXPECT_EQ(in.Jxxv, 0.0017881266276041667);
    EXPECT_EQ(in.Ac, 0.16000000000000003);
    EXPECT_EQ(in.Izc, 0.002133333333333334);
    EXPECT_EQ(in.Jxxc, 0.003605333333333334);
    // Density times area: 2400 × 0.125 for the beam and 2400 × 0.16 for the column.
    EXPECT_EQ(in.beam_mass_per_length(), 300.0);
    EXPECT_EQ(in.column_mass_per_length(), 384.00000000000006);
    EXPECT_EQ(in.wTotal, 600.0);
    EXPECT_EQ(in.Carga, 12000.0);  // a 4 by 5 bay
}

// Sets just the two sides and runs derive_beam alone, so sections that the form reader refuses,
// such as one of no width, can be tried too.
ModelInputs with_beam(double b, double h)
{
    ModelInputs in;
    in.b = b;
    in.h = h;
    derive_beam(in);
    return in;
}

// Turning the beam on its side swaps its two bending inertias but must leave area and torsion
// constant alone, so the torsion formula has to sort the sides first.
TEST(DeriveBeam, TorsionUsesTheLongAndShortSidesWhateverTheirOrder)
{
    const ModelInputs deep = with_beam(0.25, 0.5);
    const ModelInputs flat = with_beam(0.5, 0.25);
    EXPECT_EQ(flat.Av, deep.Av);
    EXPECT_EQ(flat.betav, deep.betav);
    EXPECT_EQ(flat.Jxxv, deep.Jxxv);
    EXPECT_EQ(flat.Izv, deep.Iyv);
    EXPECT_EQ(flat.Iyv, deep.Izv);

    // For a square the ratio of the sides is 1: 1/3 − 0.21 × 11/12 = 0.140833.
    EXPECT_NEAR(with_beam(0.3, 0.3).betav, 0.14083333333333334, 1e-15);

    // A zero short side gives ratio 0, so the factor stays at 1/3 and the constant is 0. Dividing
    // by the short side instead would give an infinity or a NaN.
    const ModelInputs no_width = with_beam(0.0, 0.5);
    EXPECT_EQ(no_width.Av, 0.0);
    EXPECT_EQ(no_width.betav, 0.3333333333333333);
    EXPECT_EQ(no_width.Jxxv, 0.0);
}

// One refused form: the edits made to the usual form, the field the refusal must name and a
// fragment of its message.
struct BadForm {
    const char* name;
    // Applied in this order, which need not be the form's order. An empty list means that the
    // reported field is erased instead.
    std::vector<std::pair<Field, std::string>> changes;
    Field reported;
    const char* says;
};

TEST(ReadModelInputs, RefusesTheFirstUnusableFieldInFormOrder)
{
    // The node limit counts grid lines, not bays: 9, 9 and 10 give 10 × 10 × 11 = 1100. The
    // refusal names the largest of the three counts, so the three cases over the limit put it on a
    // different axis.
    const BadForm cases[] = {
        {"bay length with a comma", {{Field::Dx, "3,5"}}, Field::Dx, "coma"},
        {"first bad field wins", {{Field::Fc, "x"}, {Field::Ny, "2.5"}}, Field::Ny, "número entero"},
        {"later fields unread", {{Field::B, "0,25"}, {Field::WTabi, ""}}, Field::B, "coma"},
        {"negative count", {{Field::Nx, "-1"}}, Field::Nx, "negativo"},
        {"zero bay length with bays", {{Field::Dy, "0"}}, Field::Dy, "mayor que cero"},
        {"zero bay length with one bay", {{Field::Nx, "1"}, {Field::Dx, "0"}}, Field::Dx, "mayor que cero"},
        {"negative bay length", {{Field::Dx, "-5"}}, Field::Dx, "mayor que cero"},
        {"zero storey height", {{Field::Dz, "0"}}, Field::Dz, "mayor que cero"},
        {"no storey", {{Field::Nz, "0"}}, Field::Nz, "al menos un piso"},
        {"1100 nodes, most storeys",
         {{Field::Nx, "9"}, {Field::Ny, "9"}, {Field::Nz, "10"}},
         Field::Nz,
         "(nx+1)·(ny+1)·(nz+1) = 1100 nudos; el máximo es 1000"},
        {"1050 nodes, most bays along X",
         {{Field::Nx, "20"}, {Field::Ny, "9"}, {Field::Nz, "4"}},
         Field::Nx,
         "= 1050 nudos"},
        {"1008 nodes, most bays along Y",
         {{Field::Nx, "5"}, {Field::Ny, "20"}, {Field::Nz, "7"}},
         Field::Ny,
         "= 1008 nudos"},
        {"huge bay length", {{Field::Dy, "1e9"}}, Field::Dy, "fuera del rango admitido"},
        {"huge f'c", {{Field::Fc, "1e300"}}, Field::Fc, "fuera del rango admitido, de 0 a 10000 (se leyó \"1e300\")"},
        {"huge density", {{Field::Rho, "1e308"}}, Field::Rho, "fuera del rango admitido"},
        {"huge live load", {{Field::WLive, "1e308"}}, Field::WLive, "fuera del rango admitido"},
        {"huge column", {{Field::A, "1e100"}}, Field::A, "fuera del rango admitido"},
        {"negative f'c", {{Field::Fc, "-210"}}, Field::Fc, "mayor que cero"},
        {"beam of no width", {{Field::B, "0"}}, Field::B, "una viga sin base no tiene sección"},
        {"beam of no depth", {{Field::H, "0"}}, Field::H, "una viga sin altura no tiene sección"},
        {"negative beam width", {{Field::B, "-0.25"}}, Field::B, "mayor que cero (se leyó \"-0.25\")."},
        {"column of no section", {{Field::A, "0"}}, Field::A, "mayor que cero"},
        {"negative density", {{Field::Rho, "-1"}}, Field::Rho, "negativo"},
        {"negative load", {{Field::WAcab, "-100"}}, Field::WAcab, "negativo"},
        {"cell never edited", {}, Field::Dz, "ningún valor"},
    };
    for (const BadForm& c : cases) {
        SCOPED_TRACE(c.name);
        TextFieldSource form = usual_form();
        for (const auto& [field, text] : c.changes)
            form.set(field, text);
        if (c.changes.empty())
            form.erase(c.reported);
        // The message leads with the field's caption.
        EXPECT_THAT([&] { read_model_inputs(form); },
                    Throws<InputError>(testing::AllOf(InputErrorOf(c.reported, c.says),
                                                      InputErrorOf(c.reported, "\"" + caption(c.reported) + "\": "))));
    }
}

TEST(ReadModelInputs, AcceptsTheLimitsOfTheGrid)
{
    // The counterpart of the node cases above: 9 bays or storeys give 10 lines per axis, and 10 ×
    // 10 × 10 = 1000 is still accepted.
    TextFieldSource form = usual_form();
    for (Field f : {Field::Nx, Field::Ny, Field::Nz})
        form.set(f, "9");  // exactly 1000 nodes
    EXPECT_EQ(read_model_inputs(form).nx, 9);

    // A bay length of zero passes only where there are no bays along it; with Nx = 1 the same Dx
    // is refused above.
    form = usual_form();
    form.set(Field::Nx, "0");
    form.set(Field::Dx, "0");  // a single line of frames along Y
    EXPECT_EQ(read_model_inputs(form).nx, 0);
}

TEST(ReadModelInputs, TakesDecimalLengthsAndWholeCounts)
{
    TextFieldSource form = usual_form();
    form.set(Field::Dx, "4.5");
    // Blanks around a number are ignored.
    form.set(Field::Dy, " 5.0 ");
    form.set(Field::Dz, "2.8");
    const ModelInputs in = read_model_inputs(form);
    EXPECT_EQ(in.dx, 4.5);
    EXPECT_EQ(in.dy, 5.0);
    EXPECT_EQ(in.dz, 2.8);
    EXPECT_EQ(in.Carga, 600.0 * 4.5 * 5.0);

    // A count is refused for its decimal point, even where the value is whole.
    form.set(Field::Nz, "3.0");
    EXPECT_THAT([&] { read_model_inputs(form); }, Throws<InputError>(InputErrorOf(Field::Nz, "entero")));
}

// The limits of every number field, written out here rather than taken from the field table,
// so that a limit changed there shows. Each limit is tried on both of its sides.
struct Limits {
    // The limits themselves are accepted. Where low is 0 there is no smallest positive value, and
    // zero_refused says whether zero itself passes.
    Field field;
    bool zero_refused;
    double low;
    double high;
    /// What refuses a value just below `low`.
    const char* below = "fuera del rango admitido";
};

// Tl is tried with Tp at its lowest, 0.01: Tl must exceed it.
const Limits limits[] = {
    {Field::Dx, true, 0.01, 1000}, {Field::Dy, true, 0.01, 1000},  {Field::Dz, true, 0.01, 1000},
    {Field::Fc, true, 0, 10000},   {Field::B, true, 0.01, 100},    {Field::H, true, 0.01, 100},
    {Field::A, true, 0.01, 100},   {Field::Rho, false, 0, 100000}, {Field::WLive, false, 0, 1e6},
    {Field::WLosa, false, 0, 1e6}, {Field::WAcab, false, 0, 1e6},  {Field::WTabi, false, 0, 1e6},
    {Field::Z, true, 0.001, 100},  {Field::U, true, 0.001, 100},   {Field::S, true, 0.001, 100},
    {Field::Tp, true, 0.01, 1000,
     "fuera del rango admitido, de 0.01 a 1000 (se leyó \"0.0099999999999999985\"): ningún suelo tiene un Tp tan "
     "corto"},
    {Field::Tl, true, std::nextafter(0.01, 1.0), 1000, "el espectro necesita Tp < Tl, y Tp es 0.01"},
    {Field::R, true, 0.01, 1000},
};

// Seventeen significant digits bring back the same double when read again, so a value one step
// beyond a limit isn't rounded onto it. The longest such text has 24 characters and fits the
// buffer.
std::string exact_text(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// What reading the form says of `field` with the text `text`: "" when nothing, else the
// message of the refusal naming it (a refusal of another field is not this one's).
std::string refusal_of(Field field, const std::string& text)
{
    // Both readers run, so the caller needn't know which one reads the field. With Tp at 1000 the
    // usual Tl of 2.0 is refused, but that refusal names Tl and counts as none for Tp.
    TextFieldSource form = usual_form();
    if (field == Field::Tl)
        form.set(Field::Tp, "0.01");  // below every Tl tried but the lowest refused
    form.set(field, text);
    try {
        read_model_inputs(form);
        read_seismic_inputs(form);
    } catch (const InputError& e) {
        return e.field() == field ? e.what() : "";
    }
    return "";
}

TEST(ReadInputs, EveryNumberFieldHoldsItsLimits)
{
    // Ties the list above to the field table in both directions: a new number field without limits
    // here fails, and so does a count listed among them.
    for (const FieldInfo& f : field_table) {
        const bool listed =
            std::any_of(std::begin(limits), std::end(limits), [&f](const Limits& l) { return l.field == f.field; });
        EXPECT_EQ(listed, !f.is_count) << f.caption;
    }
    for (const Limits& l : limits) {
        SCOPED_TRACE(caption(l.field));
        EXPECT_EQ(refusal_of(l.field, exact_text(l.high)), "");
        // The very next double above the limit must already be refused, so a tolerance in the
        // comparison would show.
        EXPECT_THAT(refusal_of(l.field, exact_text(std::nextafter(l.high, 2 * l.high))),
                    testing::HasSubstr("fuera del rango admitido"));
        if (l.low > 0) {
            EXPECT_EQ(refusal_of(l.field, exact_text(l.low)), "");
            EXPECT_THAT(refusal_of(l.field, exact_text(std::nextafter(l.low, 0.0))), testing::HasSubstr(l.below));
        } else {
            // With a low limit of 0, a value as tiny as 1e-300 is accepted.
            EXPECT_EQ(refusal_of(l.field, "1e-300"), "");
        }
        if (l.zero_refused)
            EXPECT_THAT(refusal_of(l.field, "0"), testing::HasSubstr("mayor que cero"));
        else
            EXPECT_EQ(refusal_of(l.field, "0"), "");
        // The sign is judged before the range, so even the tiniest negative value gets the message
        // about its sign.
        EXPECT_THAT(refusal_of(l.field, "-1e-300"),
                    testing::HasSubstr(l.zero_refused ? "mayor que cero" : "no puede ser negativo"));
    }
}

TEST(ReadSeismicInputs, RefusesValuesOutOfRangeButNotTheLackOfADirection)
{
    const std::pair<Field, const char*> cases[] = {{Field::U, "1e308"}, {Field::Z, "1e200"},  {Field::R, "1e-320"},
                                                   {Field::R, "0.001"}, {Field::Tl, "1e308"}, {Field::Tp, "0"},
                                                   {Field::Tl, "0"}};
    for (const auto& [field, text] : cases) {
        SCOPED_TRACE(caption(field) + " = " + text);
        TextFieldSource form = usual_form();
        form.set(field, text);
        // Zero has its own message. 1e-320 is tiny but not zero, so it must be told as out of
        // range.
        const char* says = std::string(text) == "0" ? "mayor que cero" : "fuera del rango admitido";
        EXPECT_THAT([&] { read_seismic_inputs(form); }, Throws<InputError>(InputErrorOf(field, says)));
    }
    // Both directions are checked without one; the chosen direction's check refuses it (seismic_check.h).
    EXPECT_EQ(read_seismic_inputs(usual_form(Direction::None)).direction, Direction::None);
}

// Inputs that leave nothing to check: no seismic action, no spectrum.
TEST(ReadSeismicInputs, RefusesWhatLeavesNothingToCheck)
{
    // The message quotes the text as typed, so 0.0 and -0 must come back unchanged although both
    // equal zero.
    const std::vector<std::pair<Field, std::string>> no_action = {{Field::Z, "0"}, {Field::U, "0.0"}, {Field::S, "-0"}};
    for (const auto& [field, text] : no_action) {
        TextFieldSource form = usual_form();
        form.set(field, text);
        EXPECT_THAT([&] { read_seismic_inputs(form); },
                    Throws<InputError>(InputErrorOf(field, "mayor que cero (se leyó \"" + text +
                                                               "\"): sin él no hay acción sísmica que verificar")));
    }
    struct Periods {
        const char* tp;
        const char* tl;
        bool refused;
    };
    // Tl must be strictly greater than Tp: equal periods are refused, while 0.6000000000000001,
    // the next double after 0.6, passes. A Tl of 1e-300 is told by its relation to Tp, not by its
    // range.
    for (const Periods& p :
         {Periods{"0.6", "0.3", true}, Periods{"0.6", "0.6", true}, Periods{"0.0100000001", "0.0100000001", true},
          Periods{"0.6", "1e-300", true}, Periods{"0.6", "0.6000000000000001", false}, Periods{"1.0", "1.6", false}}) {
        SCOPED_TRACE(std::string("Tp ") + p.tp + ", Tl " + p.tl);
        TextFieldSource form = usual_form();
        form.set(Field::Tp, p.tp);
        form.set(Field::Tl, p.tl);
        if (p.refused)
            EXPECT_THAT(
                [&] { read_seismic_inputs(form); },
                Throws<InputError>(InputErrorOf(Field::Tl, std::string("el espectro necesita Tp < Tl, y Tp es ") +
                                                               p.tp + " (se leyó \"" + p.tl + "\")")));
        else
            EXPECT_EQ(read_seismic_inputs(form).Tl, std::stod(p.tl));
    }
}

TEST(ReadSeismicInputs, ReadsTheSixParametersAndTheDirection)
{
    const SeismicInputs s = read_seismic_inputs(usual_form(Direction::Y));
    EXPECT_EQ(s.Z, 0.45);
    EXPECT_EQ(s.U, 1.0);
    EXPECT_EQ(s.S, 1.05);
    EXPECT_EQ(s.Tp, 0.6);
    EXPECT_EQ(s.Tl, 2.0);
    EXPECT_EQ(s.R, 8.0);
    EXPECT_EQ(s.direction, Direction::Y);
}

TEST(ReadSeismicInputs, RefusesAReductionFactorOfZeroOrLess)
{
    for (const char* r : {"0", "-8"}) {
        TextFieldSource form = usual_form();
        form.set(Field::R, r);
        form.set(Field::Tl, "2.0");
        EXPECT_THAT([&] { read_seismic_inputs(form); }, Throws<InputError>(InputErrorOf(Field::R, "mayor que cero")))
            << r;
    }
    // Z is read before R, so its comma is what gets reported although R is unusable too.
    TextFieldSource form = usual_form();
    form.set(Field::Z, "0,45");
    form.set(Field::R, "0");
    EXPECT_THROW(
        try { read_seismic_inputs(form); } catch (const InputError& e) {
            // The field is checked inside the statement and the exception thrown again, since
            // EXPECT_THROW sees only the type.
            EXPECT_EQ(e.field(), Field::Z);
            throw;
        },
        InputError);
}

}  // namespace
}  // namespace analysis
