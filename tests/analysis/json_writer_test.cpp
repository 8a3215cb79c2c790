// The driver's JSON writer against nlohmann::json's dump(2), the layout its readers know.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "json_writer.h"

namespace {

using ordered_json = nlohmann::ordered_json;

// Writes the number as a whole document of its own, so the text holds nothing but the number.
std::string written(double v)
{
    tools::JsonWriter out;
    out.value(v);
    return out.text();
}

// Non-ASCII text is left unescaped, and bytes that are not UTF-8 are replaced; with the library's
// default handler dump would throw on them.
std::string dumped(const ordered_json& j)
{
    return j.dump(2, ' ', false, ordered_json::error_handler_t::replace);
}

// Makes the same document twice, by calls to the writer and as a library value. The ordered type
// keeps members as inserted, so the order of the calls must match the order of the list below.
TEST(JsonWriter, LaysOutADocumentAsTheLibraryDoes)
{
    tools::JsonWriter out;
    out.begin_object();
    out.member("count", 3);
    out.member("size", std::size_t{12});
    out.member("values", std::vector<double>{1.0, -0.5, 2e-7});
    out.member("none", std::vector<double>{});
    out.key("empty").begin_object();
    out.end_object();
    out.key("nested").begin_array();
    out.begin_array();
    out.value(1.0);
    out.value(2.0);
    out.end_array();
    out.begin_object();
    out.member("ok", true);
    out.member("missing", std::optional<double>{});
    out.end_object();
    out.begin_array();
    out.end_array();
    out.end_array();
    out.member("text", "año \"uno\"\\\t\n\x01\x1f\x7f");
    // Three kinds of bad UTF-8: a byte that can never occur, a lead byte without its continuation,
    // and an encoded surrogate.
    out.member("not UTF-8", std::string("a\xff\xc3(b\xed\xa0\x80"));
    out.member("flags", std::vector<bool>{true, false});
    out.end_object();

    // Empty containers are spelled out with array() and object(), since empty braces do not say
    // which is meant.
    ordered_json expected = {{"count", 3},
                             {"size", std::size_t{12}},
                             {"values", {1.0, -0.5, 2e-7}},
                             {"none", ordered_json::array()},
                             {"empty", ordered_json::object()},
                             {"nested", {{1.0, 2.0}, {{"ok", true}, {"missing", nullptr}}, ordered_json::array()}},
                             {"text", "año \"uno\"\\\t\n\x01\x1f\x7f"},
                             {"not UTF-8", std::string("a\xff\xc3(b\xed\xa0\x80")},
                             {"flags", {true, false}}};
    EXPECT_EQ(out.text(), dumped(expected));
}

TEST(JsonWriter, WritesNumbersAsTheLibraryAtEveryLayoutBoundary)
{
    // Includes pairs on either side of the change from plain to exponent notation, such as 1e-4
    // and 1e-5 or 999999999999999 and 1e15, and the smallest and largest doubles.
    const double cases[] = {0.0,     -0.0,    1.0,     -1.5,     10.0,    0.1,     1.0 / 3,
                            1e-4,    1e-5,    1.5e-4,  9.9e-5,   123.456, 1e15,    999999999999999.0,
                            1e16,    1.5e15,  1.5e16,  12345678901234567.0,   1e21,    1e100,
                            1e-100,  5e-324,  2.2250738585072014e-308,         std::numeric_limits<double>::max(),
                            -2e-7,   3e+300};
    for (const double v : cases)
        EXPECT_EQ(written(v), dumped(ordered_json(v))) << v;
    // JSON has no NaN or infinity; both become null.
    EXPECT_EQ(written(std::nan("")), "null");
    EXPECT_EQ(written(-std::numeric_limits<double>::infinity()), "null");
}

// Random doubles of every magnitude: the library's text, which reads back bit for bit.
TEST(JsonWriter, EveryDoubleIsTheLibrarysTextAndReadsBackBitForBit)
{
    // The fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937_64 random(20261221);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v))
            continue;
        // The fmod term plus 1 lies between 0 and 2, and the power of two runs from -60 to 59.
        if (i % 2)  // as many of the magnitudes an analysis prints
            v = std::ldexp(std::fmod(v, 1.0) + 1.0, static_cast<int>(bits % 120) - 60);
        const std::string ours = written(v);
        ASSERT_EQ(ours, dumped(ordered_json(v)));
        const double back = ordered_json::parse(ours).get<double>();
        // Compares bytes because == would take -0.0 for 0.0.
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << ours;
    }
}

}  // namespace
