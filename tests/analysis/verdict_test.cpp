// The overall verdict of the seismic check: what fails it (the design
// method's drifts, Tables 6 and 10, R above R0 Ia Ip, the static method
// chosen where it does not apply) and what only sets factors (an
// irregularity), through the whole check of frames made to show each case.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "analysis/rules/e030_restrictions.h"
#include "analysis/common/errors.h"
#include "analysis/files/model_file.h"
#include "analysis/check/seismic_check.h"
#include "analysis/rules/use_category.h"
#include "engine/engine.h"

namespace analysis {
namespace {

using Texts = std::map<std::string, std::string>;

/// A 3 x 3 x 3 frame of 5 m bays and 3 m storeys, with `changes` over it.
TextFieldSource frame(const Texts& changes)
{
    // The base frame stands in zone 4 (Z = 0.45) with R = 8 and names no "category" and no
    // "design_method", so a case that turns on either has to add the key itself.
    Texts texts = {{"nx", "3"},    {"dx", "5"},      {"ny", "3"},    {"dy", "5"},     {"nz", "3"},    {"dz", "3"},
                   {"fc", "210"},  {"b", "0.25"},    {"h", "0.5"},   {"a", "0.4"},    {"rho", "2400"}, {"wLive", "200"},
                   {"wLosa", "300"}, {"wAcab", "100"}, {"wTabi", "150"}, {"Z", "0.45"}, {"U", "1.0"},   {"S", "1.05"},
                   {"Tp", "0.6"},  {"Tl", "2.0"},    {"R", "8"},     {"direction", "X"}};
    // Assigning through the key both replaces a base value and adds a key the base lacks, such as
    // "category". A change can therefore blank a value but not remove its key.
    for (const auto& [key, text] : changes)
        texts[key] = text;
    std::string json = "{";
    // Before the first pair the string holds just the brace, so a size above 1 means a comma is
    // due. Numbers go in as quoted text like the rest, and nothing is escaped: a key or value must
    // hold no quote and no backslash.
    for (const auto& [key, text] : texts)
        json += (json.size() > 1 ? ", \"" : "\"") + key + "\": \"" + text + "\"";
    // A value the model file does not admit throws ModelFileError here, before any check runs; two
    // expectations further down rely on that.
    return parse_model(json + "}");
}

// The engine is local to the call, so no nodes or loads of one case reach the next.
SeismicCheck check_of(const TextFieldSource& form)
{
    fe::Engine engine;
    return run_seismic_check(engine, read_model_inputs(form), form, CheckedDirections::Both);
}

// The keys keep the order of the verdict's own list, and the cases compare whole vectors. An
// expected list must follow that order too: drift_X, drift_Y, then static_method.
std::vector<std::string> failed_keys(const Verdict& v)
{
    std::vector<std::string> keys;
    for (VerdictItem item : v.failed)
        keys.push_back(verdict_key(item));
    return keys;
}

// Plan-irregular frames: bays of 1, 1, 1 and 14 m along X and one of 6 m along
// Y turn about Z under a load along Y (an extreme torsional irregularity
// with 0.3 m columns, a plain one with 0.35 m) and not under one along X.
const Texts twisting = {{"nx", "4"}, {"dx", "1 1 1 14"}, {"ny", "1"}, {"dy", "6"}, {"a", "0.3"},
                        {"Z", "0.10"}, {"S", "1.0"}, {"Tp", "0.4"}, {"Tl", "2.5"}};

// The base comes in by value, so the shared `twisting` stays as it is; where both maps hold a key,
// the change wins.
Texts with(Texts base, const Texts& changes)
{
    for (const auto& [key, text] : changes)
        base[key] = text;
    return base;
}

// `failed` lists the exact keys expected, in order, and an empty list means that the frame passes.
struct VerdictCase {
    const char* what;
    Texts changes;
    std::vector<std::string> failed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes instead of its description.
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.what; }

class OverallVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(OverallVerdict, FailsExactlyOnWhatTheStandardForbids)
{
    const SeismicCheck check = check_of(frame(GetParam().changes));
    // The comparison is of the whole list, so an extra failure breaks the case as much as a
    // lacking one. The two rules are streamed to show which table spoke.
    EXPECT_EQ(failed_keys(check.verdict), GetParam().failed) << check.table_10.rule << " / " << check.system.rule;
    EXPECT_EQ(check.passes(), GetParam().failed.empty());
}

// R is held against R0 Ia Ip with R0 = 8. A plain torsional irregularity leaves 8 x 0.75 = 6, and
// an extreme one 8 x 0.6 = 4.8; the extreme cases take R = 4.8 so that Table 10 alone can fail
// them. The test names are built from the index because the descriptions hold spaces, which
// GoogleTest does not accept in a name.
INSTANTIATE_TEST_SUITE_P(
    Frames, OverallVerdict,
    testing::Values(
        VerdictCase{"a regular frame in zone 1 passes", {{"Z", "0.10"}}, {}},
        VerdictCase{"drifts above 7 per mille fail both directions", {}, {"drift_X", "drift_Y"}},
        // A plain torsional irregularity sets Ip = 0.75: R = 6 is the standard's and the drifts pass.
        VerdictCase{"torsional irregularity, category C in zone 1, R = 6",
                    with(twisting, {{"a", "0.35"}, {"R", "6"}}),
                    {}},
        VerdictCase{"the same with R = 8 above R0 Ip", with(twisting, {{"a", "0.35"}, {"R", "8"}}), {"R"}},
        VerdictCase{"extreme torsion, category A2 in zone 1 (Table 10)",
                    with(twisting, {{"U", "1.5"}, {"R", "4.8"}}),
                    {"table_10"}},
        VerdictCase{"extreme torsion, category B in zone 1", with(twisting, {{"U", "1.3"}, {"R", "4.8"}}), {}},
        VerdictCase{"category A1 in zone 1 is no concrete frame (Table 6)",
                    {{"Z", "0.10"}, {"U", "1.5"}, {"category", "A1"}},
                    {"table_6"}},
        VerdictCase{"U = 1.5 alone reads as A2, a frame allowed in zone 1", {{"Z", "0.10"}, {"U", "1.5"}}, {}},
        VerdictCase{"category A2 in zone 4 (Table 6)", {{"U", "1.5"}, {"a", "0.8"}, {"h", "0.7"}}, {"table_6"}},
        // A heavy first floor over a 6 m storey: Ia = 0.90, R0 Ia = 7.2.
        VerdictCase{"mass irregularity with R = 7.2",
                    {{"nz", "4"}, {"dz", "6 3 3 3"}, {"a", "1.4 0.4 0.4 0.4"}, {"Z", "0.10"}, {"R", "7.2"}},
                    {}},
        VerdictCase{"mass irregularity with R = 8",
                    {{"nz", "4"}, {"dz", "6 3 3 3"}, {"a", "1.4 0.4 0.4 0.4"}, {"Z", "0.10"}},
                    {"R"}},
        // 33 m: the static method does not apply, the modal analysis designs.
        VerdictCase{"a regular 33 m frame in zone 4 designed by the modal analysis",
                    {{"nz", "11"}, {"a", "1.0"}, {"h", "0.8"}, {"b", "0.5"}},
                    {}},
        VerdictCase{"the same designed by the static method",
                    {{"nz", "11"}, {"a", "1.0"}, {"h", "0.8"}, {"b", "0.5"}, {"design_method", "static"}},
                    {"drift_X", "drift_Y", "static_method"}}),
    [](const auto& info) { return "case_" + std::to_string(info.index); });

TEST(OverallVerdict, TheStructureIsClassifiedAsAWhole)
{
    // Irregular in plan along Y alone: the static method does not apply along X either.
    const SeismicCheck check = check_of(frame(with(twisting, {{"Z", "0.45"}, {"S", "1.05"}, {"Tp", "0.6"},
                                                              {"Tl", "2.0"}, {"a", "0.6"}})));
    // Index 0 is X and 1 is Y. These two are the premise of the test, hence ASSERT: were the frame
    // regular along Y, or irregular along X as well, the rest would prove nothing.
    ASSERT_EQ(check.irregularities[0].torsion_worst.verdict, Irregularity::None);
    ASSERT_NE(check.irregularities[1].torsion_worst.verdict, Irregularity::None);
    EXPECT_FALSE(check.static_method.applicable);
    // Each direction has to repeat the verdict and the reason of the whole structure, X included,
    // though X shows no torsion of its own.
    for (const DirectionCheck& d : check.directions) {
        EXPECT_FALSE(d.checks.static_method_applicable);
        EXPECT_EQ(d.checks.static_method_reason, check.static_method.reason);
    }
    EXPECT_NE(check.static_method.reason.find("irregularidad torsional en Y"), std::string::npos)
        << check.static_method.reason;
}

TEST(OverallVerdict, ACategoryThatContradictsUIsRefusedNamingBoth)
{
    const TextFieldSource form = frame({{"U", "1.3"}, {"category", "A2"}});
    // A plain EXPECT_THROW would not let the test look at the field and the message, so the
    // exception is caught by hand, and FAIL covers the case where nothing is thrown.
    try {
        read_seismic_inputs(form);
        FAIL() << "accepted";
    } catch (const InputError& e) {
        EXPECT_EQ(e.field(), Field::U);
        EXPECT_STREQ(e.what(), "\"U\": vale 1.3 y no corresponde a la categoría A2, que pide U = 1.5 (Tabla 5): "
                               "corrija U o la categoría.");
    }
    EXPECT_NO_THROW(read_seismic_inputs(frame({{"U", "1.6"}, {"category", "A1"}})));  // A1: at least 1.5
    // U = 1.0 falls short of the 1.5 that A1 asks for.
    EXPECT_THROW(read_seismic_inputs(frame({{"U", "1.0"}, {"category", "A1"}})), InputError);
    // An unknown category or design method is refused while the model text is parsed, with another
    // exception type than a contradiction between two valid values.
    EXPECT_THROW(frame({{"category", "D"}}), ModelFileError);
    EXPECT_THROW(frame({{"design_method", "dinámico"}}), ModelFileError);
}

TEST(UseCategory, FromTheModelOrFromU)
{
    // A U between two categories' values takes the lower one, not the nearest: 1.2 reads as C
    // although 1.3 is closer, and 1.4 reads as B. A1 and A2 share U = 1.5, so U alone gives A2 and
    // the text asks for A1 to be stated where it applies.
    const struct {
        double U;
        std::optional<UseCategory> given;
        UseCategory used;
        bool from_U;
        const char* text;
    } cases[] = {
        {1.0, std::nullopt, UseCategory::C, true, "C, tomada de U = 1.0"},
        {1.3, std::nullopt, UseCategory::B, true, "B, tomada de U = 1.3"},
        {1.5, std::nullopt, UseCategory::A2, true, "A2, tomada de U = 1.5: indique A1 si corresponde"},
        {1.2, std::nullopt, UseCategory::C, true, "C, tomada de U = 1.2"},
        {1.4, std::nullopt, UseCategory::B, true, "B, tomada de U = 1.4"},
        {1.5, UseCategory::A1, UseCategory::A1, false, "A1 (Edificación esencial: establecimiento de salud)"},
    };
    for (const auto& c : cases) {
        // Just U and the category are set; the other inputs keep their defaults.
        SeismicInputs s;
        s.U = c.U;
        s.category = c.given;
        const CategoryUsed used = category_used(s);
        EXPECT_EQ(used.category, c.used) << c.text;
        EXPECT_EQ(used.from_U, c.from_U) << c.text;
        EXPECT_EQ(used.text, c.text);
    }
}

TEST(E030Restrictions, Table6ConcreteFrames)
{
    // A1 is refused in all four zones, A2 is admitted in zone 1 alone, and B and C are admitted
    // throughout.
    for (int zone = 1; zone <= 4; ++zone) {
        EXPECT_FALSE(concrete_frame_system(UseCategory::A1, zone).allowed) << zone;
        EXPECT_EQ(concrete_frame_system(UseCategory::A2, zone).allowed, zone == 1) << zone;
        EXPECT_TRUE(concrete_frame_system(UseCategory::B, zone).allowed) << zone;
        EXPECT_TRUE(concrete_frame_system(UseCategory::C, zone).allowed) << zone;
    }
    EXPECT_NE(concrete_frame_system(UseCategory::A1, 3).rule.find("aislamiento"), std::string::npos);
    // Values beyond the ends of the table are held to the end zones: 0.05 gives zone 1 and 0.6
    // gives zone 4.
    EXPECT_EQ(zone_for(0.10), 1);
    EXPECT_EQ(zone_for(0.05), 1);
    EXPECT_EQ(zone_for(0.30), 3);  // off Table 1: the more severe neighbour
    EXPECT_EQ(zone_for(0.45), 4);
    EXPECT_EQ(zone_for(0.6), 4);
}

TEST(E030Restrictions, Table10Irregularities)
{
    // The first flag says that some irregularity was found, the second that one is extreme, and
    // the list holds the names that the rule's text quotes.
    const IrregularitiesFound none{}, plain{true, false, {"irregularidad torsional en Y"}},
        extreme{true, true, {"piso blando extremo en X"}};
    // For category C in zone 2 either limit is enough to admit an extreme irregularity: 2 storeys
    // with 9 m pass, 3 storeys with 8 m pass, 3 storeys with 9 m do not. In zone 3 even 2 storeys
    // and 6 m are refused.
    const struct {
        UseCategory c;
        int zone;
        // A reference, so the three samples above must outlive the table.
        const IrregularitiesFound& found;
        int storeys;
        double height;
        bool allowed;
    } cases[] = {
        {UseCategory::A1, 2, plain, 3, 9, false},   {UseCategory::A2, 4, plain, 3, 9, false},
        {UseCategory::A2, 4, none, 3, 9, true},     {UseCategory::A2, 1, plain, 3, 9, true},
        {UseCategory::A2, 1, extreme, 3, 9, false}, {UseCategory::B, 2, plain, 3, 9, true},
        {UseCategory::B, 3, extreme, 3, 9, false},  {UseCategory::B, 1, extreme, 3, 9, true},
        {UseCategory::C, 3, extreme, 2, 6, false},  {UseCategory::C, 2, extreme, 3, 9, false},
        {UseCategory::C, 2, extreme, 2, 9, true},   {UseCategory::C, 2, extreme, 3, 8, true},
        {UseCategory::C, 1, extreme, 9, 27, true},  {UseCategory::C, 4, plain, 9, 27, true},
    };
    for (const auto& c : cases) {
        const RestrictionCheck r = irregularity_restriction(c.c, c.zone, c.found, c.storeys, c.height);
        EXPECT_EQ(r.allowed, c.allowed) << r.rule;
    }
    // The whole sentence is compared, so the zone, the storeys, the height and the name of the
    // irregularity must each land in their place.
    EXPECT_EQ(irregularity_restriction(UseCategory::C, 2, extreme, 3, 9).rule,
              "la categoría C en la zona 2 no admite irregularidades extremas, salvo en edificios de hasta 2 pisos u "
              "8 m de altura total (este tiene 3 pisos y 9 m); la estructura tiene piso blando extremo en X");
}


// ANALIZAR checks the chosen direction alone, yet the structure is classified
// as a whole: the other direction's irregularities are found along it too, and
// every factor, applicability and drift verdict is the one the both-directions
// check gives. Each frame is irregular in one way; each is run with X and with
// Y chosen.
struct ChosenPathCase {
    const char* what;
    Texts changes;
    // Expected for the whole structure, whichever direction is chosen.
    double Ia, Ip, drift_factor;
    bool static_applicable;
    std::array<Irregularity, 2> soft_storey, torsion;  ///< along X, Y
};

void PrintTo(const ChosenPathCase& c, std::ostream* os) { *os << c.what; }

class ChosenPath : public testing::TestWithParam<ChosenPathCase> {};

// The both-directions check is first held to the numbers written in the case; after that it serves
// as the reference for the two single-direction runs.
TEST_P(ChosenPath, SeesWhatTheBothDirectionsCheckSees)
{
    const ChosenPathCase& c = GetParam();
    const SeismicCheck both = check_of(frame(c.changes));
    EXPECT_EQ(both.regularity.Ia, c.Ia);
    EXPECT_EQ(both.regularity.Ip, c.Ip);
    // For instance 8 x 1 x 0.75 = 6 for the plain torsional case and 8 x 0.5 x 1 = 4 for the tall
    // first storey.
    EXPECT_EQ(both.regularity.R_required, R0_concrete_frame * c.Ia * c.Ip);
    EXPECT_EQ(both.regularity.drift_factor, c.drift_factor);
    EXPECT_EQ(both.static_method.applicable, c.static_applicable) << both.static_method.reason;
    for (int a : {0, 1}) {
        EXPECT_EQ(both.irregularities[a].soft_storey.verdict, c.soft_storey[a]) << "axis " << a;
        EXPECT_EQ(both.irregularities[a].torsion_worst.verdict, c.torsion[a]) << "axis " << a;
    }

    for (const char* chosen : {"X", "Y"}) {
        // Names the chosen direction in any failure below, which would otherwise read the same for
        // X and Y.
        SCOPED_TRACE(chosen);
        Texts texts = c.changes;
        texts["direction"] = chosen;
        const TextFieldSource form = frame(texts);
        fe::Engine engine;
        const SeismicCheck one = run_seismic_check(engine, read_model_inputs(form), form, CheckedDirections::Chosen);
        // One direction is checked in full here, while `irregularities` is still read for both
        // axes below.
        ASSERT_EQ(one.directions.size(), 1u);
        EXPECT_EQ(one.regularity.Ia, both.regularity.Ia);
        EXPECT_EQ(one.regularity.Ip, both.regularity.Ip);
        EXPECT_EQ(one.regularity.R_required, both.regularity.R_required);
        EXPECT_EQ(one.regularity.drift_factor, both.regularity.drift_factor);
        EXPECT_EQ(one.regularity.torsion_counting_factor, both.regularity.torsion_counting_factor);
        EXPECT_EQ(one.static_method.applicable, both.static_method.applicable);
        for (int a : {0, 1}) {
            EXPECT_EQ(one.irregularities[a].soft_storey.verdict, both.irregularities[a].soft_storey.verdict);
            EXPECT_EQ(one.irregularities[a].torsion_worst.verdict, both.irregularities[a].torsion_worst.verdict);
        }
        const DirectionCheck& d = one.chosen();
        // The lookup goes by direction, not by position, and may yield null, so the pointer is
        // asserted before it is used.
        const DirectionCheck* same = both.along(d.static_method.seismic.direction);
        ASSERT_NE(same, nullptr);
        // With R = 8 a regular frame multiplies its elastic drifts by 0.75 x 8 = 6; an irregular
        // one with R = 6 by 0.85 x 6 = 5.1.
        EXPECT_EQ(d.static_method.inelastic_factor, c.drift_factor * d.static_method.seismic.R);
        // The drifts are compared without a tolerance: choosing one direction must not alter the
        // arithmetic done along it.
        EXPECT_EQ(d.checks.max_drift_permille, same->checks.max_drift_permille);
        EXPECT_EQ(d.checks.drift_ok, same->checks.drift_ok);
        EXPECT_EQ(d.checks.spectral_max_drift_permille, same->checks.spectral_max_drift_permille);
        EXPECT_EQ(d.checks.spectral_drift_ok, same->checks.spectral_drift_ok);
        EXPECT_EQ(d.design_drift_ok, same->design_drift_ok);
        EXPECT_EQ(d.checks.static_method_applicable, both.static_method.applicable);
    }
}

// Short names for the table below, where the first pair of each row is the soft storey and the
// second the torsion, each along X and then Y.
constexpr Irregularity None = Irregularity::None, Plain = Irregularity::Irregular, Extreme = Irregularity::Extreme;

// The drift factor is 0.75 for the regular frame and 0.85 for the irregular ones, even where the
// mass alone is irregular. The irregular frames in zone 1 keep the static method; those in zone 4
// lose it.
INSTANTIATE_TEST_SUITE_P(
    Frames, ChosenPath,
    testing::Values(
        ChosenPathCase{"regular", {{"Z", "0.10"}}, 1, 1, 0.75, true, {None, None}, {None, None}},
        ChosenPathCase{"torsional irregularity along Y alone, zone 1",
                       with(twisting, {{"a", "0.35"}, {"R", "6"}}), 1, 0.75, 0.85, true, {None, None}, {None, Plain}},
        ChosenPathCase{"extreme torsion along Y alone, zone 4", with(twisting, {{"Z", "0.45"}, {"a", "0.3"}}), 1, 0.6,
                       0.85, false, {None, None}, {None, Extreme}},
        ChosenPathCase{"a tall first storey: soft in both directions, zone 4",
                       {{"dz", "7 3 3"}, {"a", "0.6"}}, 0.5, 1, 0.85, false, {Extreme, Extreme}, {None, None}},
        ChosenPathCase{"mass irregularity alone",
                       {{"nz", "4"}, {"dz", "6 3 3 3"}, {"a", "1.4 0.4 0.4 0.4"}, {"Z", "0.10"}, {"R", "7.2"}}, 0.9,
                       1, 0.85, true, {None, None}, {None, None}}),
    [](const auto& info) { return "case_" + std::to_string(info.index); });

}  // namespace
}  // namespace analysis
