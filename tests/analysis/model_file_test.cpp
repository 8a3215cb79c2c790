#include "analysis/files/model_file.h"

#include "analysis/common/errors.h"
#include "analysis/files/read_inputs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/usual_form.h"

namespace analysis {
namespace {

void expect_same_texts(const TextFieldSource& a, const TextFieldSource& b)
{
    for (const FieldKey& k : field_keys) {
        ASSERT_TRUE(b.has(k.field)) << k.key;
        EXPECT_EQ(a.has(k.field) ? a.text(k.field) : std::string(), b.text(k.field)) << k.key;
    }
    EXPECT_EQ(a.direction(), b.direction());
}

TEST(ModelFile, ASavedFormReadsBackAsTyped)
{
    TextFieldSource odd = test::usual_form(Direction::None);
    odd.set(Field::Dx, "");
    odd.set(Field::Fc, " 2 10 ");
    odd.set(Field::R, "0,8");
    odd.set(Field::WLive, "\"ñ\" ‰ \\");
    odd.erase(Field::Nz);  // a grid cell never edited is saved empty
    TextFieldSource decimal = test::usual_form(Direction::Y);
    decimal.set(Field::Dz, "2.8");
    for (const TextFieldSource& form : {test::usual_form(Direction::X), odd, decimal}) {
        const std::string saved = serialize_model(form);
        EXPECT_NE(saved.find("\"format\": \"tervane-model\""), std::string::npos);
        expect_same_texts(form, parse_model(saved));
    }
}

TEST(ModelFile, KeepsTheProjectUnderItsOwnKey)
{
    const TextFieldSource form = test::usual_form(Direction::X);
    ProjectData project{"Edificio «Los Olivos»", "Lima", "María Quispe", "84512", ""};
    ProjectData read;
    expect_same_texts(form, parse_model(serialize_model(form, project), &read));
    EXPECT_EQ(read, project);
    // A file without one, and one without all its texts: the missing ones stay empty.
    read = project;
    parse_model(serialize_model(form), &read);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(serialize_model(form).find("project"), std::string::npos);
    std::string partial = serialize_model(form);
    partial.insert(partial.rfind('}'), ", \"project\": {\"engineer\": \"J. Pérez\", \"color\": \"azul\"}");
    parse_model(partial, &read);
    EXPECT_EQ(read.engineer, "J. Pérez");
    EXPECT_TRUE(read.name.empty());
    for (const char* bad : {"[1]", "\"Lima\"", "{\"name\": 7}"}) {
        std::string file = serialize_model(form);
        file.insert(file.rfind('}'), std::string(", \"project\": ") + bad);
        EXPECT_THROW(parse_model(file, &read), ModelFileError) << bad;
    }
    // A NUL in a text is refused where it stands, counted in characters, by every reader of the file.
    project.engineer = std::string("María") + '\0' + " Quispe";
    const std::string with_nul = serialize_model(form, project);
    EXPECT_NE(with_nul.find("María\\u0000 Quispe"), std::string::npos) << with_nul;
    for (ProjectData* wanted : {&read, static_cast<ProjectData*>(nullptr)})
        EXPECT_THAT([&] { parse_model(with_nul, wanted); },
                    testing::ThrowsMessage<ModelFileError>(testing::StrEq(
                        "El valor de \"project.engineer\" tiene un carácter nulo (U+0000) en la posición 6, que no "
                        "se puede imprimir: bórrelo.")));
}

// The unit forces are shown in goes with the model: "kN" unless the file says "tf"; the
// texts stay as typed whatever it is.
TEST(ModelFile, KeepsTheForceUnits)
{
    TextFieldSource form = test::usual_form(Direction::X);
    EXPECT_NE(serialize_model(form).find("\"units\": \"kN\""), std::string::npos);
    form.set_force_units(ForceUnits(ForceUnit::tf));
    const std::string saved = serialize_model(form);
    EXPECT_NE(saved.find("\"units\": \"tf\""), std::string::npos);
    const TextFieldSource read = parse_model(saved);
    EXPECT_EQ(read.force_units(), ForceUnits(ForceUnit::tf));
    expect_same_texts(form, read);
    EXPECT_EQ(read_seismic_inputs(read).force_units, ForceUnits(ForceUnit::tf));

    std::string older = saved;
    older.erase(older.find(",\n  \"units\": \"tf\""), std::string(",\n  \"units\": \"tf\"").size());
    EXPECT_EQ(parse_model(older).force_units(), ForceUnits(ForceUnit::kN));

    for (const char* bad : {"\"KN\"", "\"tonf\"", "\"\"", "1"}) {
        std::string file = saved;
        file.replace(file.find("\"tf\""), 4, bad);
        EXPECT_THAT([&] { parse_model(file); },
                    testing::ThrowsMessage<ModelFileError>(testing::HasSubstr("unidades de fuerza deben ser")))
            << bad;
    }
}

TEST(ModelFile, RefusesWhatIsNotAModel)
{
    const std::string usual = serialize_model(test::usual_form());
    const auto replaced = [&usual](const std::string& from, const std::string& to) {
        std::string s = usual;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The ASCII text as UTF-16, little-endian (each byte then a NUL) or big-endian.
    const auto utf16 = [&usual](bool little) {
        std::string wide;
        for (const char c : usual)
            wide += little ? std::string{c, '\0'} : std::string{'\0', c};
        return wide;
    };
    const std::pair<std::string, const char*> cases[] = {
        {"", "objeto JSON"},
        // Saved in another encoding: told as such, not as a NUL or a parse error.
        {"\xFF\xFE" + utf16(true), "El archivo no está en UTF-8: está en UTF-16"},
        {utf16(false), "El archivo no está en UTF-8: está en UTF-16"},
        {replaced("\"direction\": \"X\"", "\"direction\": \"\xD1\""), "no está en UTF-8 (el byte"},
        {replaced("\"rho\"", "\"\xED\xA0\x80\""), "no está en UTF-8 (el byte"},   // a surrogate
        {replaced("\"rho\"", "\"\xC0\xAF\""), "no está en UTF-8 (el byte"},       // an overlong "/"
        {replaced("\"rho\"", "\"\xE2\x82\""), "no está en UTF-8 (el byte"},       // cut short
        {"[1, 2]", "objeto JSON"},
        {usual.substr(0, usual.size() / 2), "objeto JSON"},
        {replaced("\"rho\"", "\"density\""), "Falta la clave \"rho\""},
        {replaced("\"R\": \"8\"", "\"R\": [8]"), "\"R\" debe ser un texto"},
        {replaced("tervane-model", "otra-cosa"), "no es un modelo"},
        {replaced("\"version\": 1", "\"version\": 2"), "versión"},
        {replaced("\"direction\": \"X\"", "\"direction\": \"Z\""), "dirección"},
        // What the parser would take silently: text after a NUL byte, a key given twice.
        {"{}" + std::string(1, '\0') + usual, "byte nulo en la posición 3"},
        {replaced("\"rho\"", "\"R\": \"6\", \"rho\""), "La clave \"R\" aparece dos veces"},
        {"{\"inputs\": " + replaced("\"rho\"", "\"rho\": \"1\", \"rho\"") + "}", "\"rho\" aparece dos veces"},
        // Deep enough to take a recursive copy or print of the tree past the stack.
        {std::string(100000, '[') + std::string(100000, ']'), "más de 32 niveles"},
        {"{\"a\": " + std::string(33, '[') + std::string(33, ']') + "}", "más de 32 niveles"},
    };
    for (const auto& [contents, says] : cases) {
        EXPECT_THAT([&] { parse_model(contents); }, testing::ThrowsMessage<ModelFileError>(testing::HasSubstr(says)))
            << contents;
    }
    // UTF-8 with its byte-order mark, and characters of every length, read.
    EXPECT_NO_THROW(parse_model("\xEF\xBB\xBF" + usual));
    EXPECT_NO_THROW(parse_model(replaced("\"direction\": \"X\"", "\"direction\": \"X\", \"note\": \"ñ € 𝄞\"")));
    EXPECT_THROW(read_model_file("/no/such/model.json"), ModelFileError);
    // A file that opens but cannot be read.
    EXPECT_THAT([] { read_model_file("/proc/self/mem"); },
                testing::ThrowsMessage<ModelFileError>(testing::HasSubstr("No se pudo leer")));
}

// Nesting up to the limit, with brackets inside texts not counted, reads; a value echoed into a
// message is cut to its start.
TEST(ModelFile, NestingWithinTheLimitAndShortEchoes)
{
    std::string usual = serialize_model(test::usual_form());
    const std::string nested =
        "{\"notes\": \"[[[[{{{{\", \"deep\": " + std::string(31, '[') + std::string(31, ']') + ", " + usual.substr(1);
    EXPECT_EQ(parse_model(nested).text(Field::Rho), test::usual_form().text(Field::Rho));

    usual.replace(usual.find("\"direction\": \"X\""), 16, "\"direction\": \"" + std::string(1000000, 'Z') + "\"");
    try {
        parse_model(usual);
        ADD_FAILURE() << "a direction of a million letters was read";
    } catch (const ModelFileError& e) {
        EXPECT_LT(std::string(e.what()).size(), 200u) << e.what();
        EXPECT_THAT(e.what(), testing::HasSubstr("ZZZZ…"));
    }
    // A field's text is kept whole in the form, and quoted short when the analysis refuses it.
    TextFieldSource form = test::usual_form();
    for (const std::string& text : {std::string(1000000, 'x'), "1" + std::string(1000000, '0')}) {
        form.set(Field::Dx, text);
        const TextFieldSource read = parse_model(serialize_model(form));
        EXPECT_EQ(read.text(Field::Dx), text);
        try {
            read_model_inputs(read);
            ADD_FAILURE() << "a distance of a million characters was taken";
        } catch (const InputError& e) {
            EXPECT_LT(std::string(e.what()).size(), 300u) << e.what();
        }
    }
    // A control character in a value (a NUL written \u0000 in the file, a
    // line break) is quoted as its escape: the message runs to its end.
    const std::pair<std::string, const char*> controls[] = {
        {std::string("21") + '\0' + "0", "(se leyó \"21\\u00000\")."},
        {"21\n0", "(se leyó \"21\\u000A0\")."},
    };
    for (const auto& [text, says] : controls) {
        form = test::usual_form();
        form.set(Field::Fc, text);
        EXPECT_THAT([&] { read_model_inputs(parse_model(serialize_model(form))); },
                    testing::ThrowsMessage<InputError>(testing::HasSubstr(says)));
    }
}

// A file without the format keys, and a reference run's file with numbers
// under "inputs", both read.
TEST(ModelFile, ReadsDriverAndReferenceFiles)
{
    const TextFieldSource small = read_model_file(std::string(TERVANE_TEST_DATA_DIR) + "/frame_small.json");
    EXPECT_EQ(small.text(Field::Rho), "2400");
    EXPECT_EQ(small.direction(), Direction::Y);

    const TextFieldSource r = read_model_file(std::string(TERVANE_TEST_DATA_DIR) + "/R.json");
    EXPECT_EQ(r.text(Field::Dx), "4.5");
    EXPECT_EQ(r.text(Field::Dz), "2.8");
    EXPECT_EQ(r.text(Field::U), "1");
    EXPECT_EQ(r.direction(), Direction::Y);
    EXPECT_EQ(read_model_file(std::string(TERVANE_TEST_DATA_DIR) + "/H.json").direction(), Direction::None);
}

}  // namespace
}  // namespace analysis
