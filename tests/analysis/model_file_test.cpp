#include "analysis/model_file.h"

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
}

TEST(ModelFile, RefusesWhatIsNotAModel)
{
    const std::string usual = serialize_model(test::usual_form());
    const auto replaced = [&usual](const std::string& from, const std::string& to) {
        std::string s = usual;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::pair<std::string, const char*> cases[] = {
        {"", "objeto JSON"},
        {"[1, 2]", "objeto JSON"},
        {usual.substr(0, usual.size() / 2), "objeto JSON"},
        {replaced("\"rho\"", "\"density\""), "Falta la clave \"rho\""},
        {replaced("\"R\": \"8\"", "\"R\": [8]"), "\"R\" debe ser un texto"},
        {replaced("tervane-model", "otra-cosa"), "no es un modelo"},
        {replaced("\"version\": 1", "\"version\": 2"), "versión"},
        {replaced("\"direction\": \"X\"", "\"direction\": \"Z\""), "dirección"},
    };
    for (const auto& [contents, says] : cases) {
        EXPECT_THAT([&] { parse_model(contents); }, testing::ThrowsMessage<ModelFileError>(testing::HasSubstr(says)))
            << contents;
    }
    EXPECT_THROW(read_model_file("/no/such/model.json"), ModelFileError);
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
