/*
 * Checks how the text of a form field becomes a double or a whole number, and how bad text is
 * refused. Tables of cases run through to_double and to_whole, which also take the field so that
 * an InputError can name it. The last test changes the C and C++ locales of the whole process, so
 * it keeps its results and restores both before it checks anything.
 */
#include "analysis/common/text_conversion.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "analysis/common/errors.h"
#include "error_matchers.h"

namespace analysis {
namespace {

struct Accepted {
    const char* text;
    double value;
};

TEST(TextConversion, AcceptsDoublesInTheUsualNotation)
{
    for (const Accepted& c :
         {Accepted{"4.5", 4.5}, Accepted{"  4 ", 4.0}, Accepted{"\t-0.25\n", -0.25}, Accepted{"+3", 3.0},
          Accepted{".5", 0.5}, Accepted{"5.", 5.0}, Accepted{"2.1e3", 2100.0}, Accepted{"1E-2", 0.01}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(to_double(c.text, Field::Fc), c.value);
    }
}

TEST(TextConversion, AcceptsWholeNumbersWithSurroundingSpace)
{
    EXPECT_EQ(to_whole(" 4 ", Field::Ny), 4);
    EXPECT_EQ(to_whole("-2", Field::Nx), -2);
    EXPECT_EQ(to_whole("+7", Field::Nx), 7);
    // The largest 32-bit int, 2^31 - 1; one more is refused as out of range below.
    EXPECT_EQ(to_whole("2147483647", Field::Nx), 2147483647);
}

struct Refused {
    const char* text;
    bool whole;
    Field field;
    const char* message;
};

TEST(TextConversion, RefusalsNameTheFieldAndTheProblem)
{
    // The cases also fix which problem is reported: "3,5" for a whole number is a comma error, not
    // a fraction, and "0x10" is no number at all. "3e2" and "2.0" are refused for their notation,
    // though their values are whole.
    const Refused cases[] = {
        {"3.5", true, Field::Nx, "\"X · #Tramos\": el número de tramos debe ser un número entero (se leyó \"3.5\")."},
        {"3e2", true, Field::Nz, "\"Z · #Tramos\": el número de tramos debe ser un número entero (se leyó \"3e2\")."},
        {"2.0", true, Field::Nz, "\"Z · #Tramos\": el número de tramos debe ser un número entero (se leyó \"2.0\")."},
        {"", true, Field::Nx, "\"X · #Tramos\": el campo está vacío."},
        {"   ", false, Field::Fc, "\"F'c\": el campo está vacío."},
        {"25,5", false, Field::WLosa, "\"LOSA\": el separador decimal es el punto, no la coma (se leyó \"25,5\")."},
        {"3,5", true, Field::Ny, "\"Y · #Tramos\": el separador decimal es el punto, no la coma (se leyó \"3,5\")."},
        {"abc", false, Field::Z, "\"Z\": no es un número (se leyó \"abc\")."},
        {"4 5", false, Field::R, "\"R\": no es un número (se leyó \"4 5\")."},
        {"inf", false, Field::S, "\"S\": no es un número (se leyó \"inf\")."},
        {"nan", false, Field::U, "\"U\": no es un número (se leyó \"nan\")."},
        {"+-3", false, Field::Tp, "\"Tp\": no es un número (se leyó \"+-3\")."},
        {"0x10", true, Field::Nx, "\"X · #Tramos\": no es un número (se leyó \"0x10\")."},
        {"1e999", false, Field::Tl, "\"Tl\": el número está fuera del rango admitido (se leyó \"1e999\")."},
        {"2147483648", true, Field::Ny,
         "\"Y · #Tramos\": el número está fuera del rango admitido (se leyó \"2147483648\")."},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.text);
        // The casts to void give both branches one type. Each matcher below calls the lambda anew,
        // so the conversion runs twice.
        const auto convert = [&c] { c.whole ? void(to_whole(c.text, c.field)) : void(to_double(c.text, c.field)); };
        EXPECT_THAT(convert, test::Throws<InputError>(test::InputErrorOf(c.field, c.message)));
        EXPECT_THAT(convert, test::ThrowsMessage<InputError>(testing::StrEq(c.message)));
    }
}

// A locale whose decimal separator is the comma, as on a German machine.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(TextConversion, ThePointIsTheSeparatorWhateverTheLocale)
{
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string c_locale = std::setlocale(LC_ALL, nullptr);
    // The locale's name varies between systems, so the first one installed is taken. With none,
    // only the C++ locale has the comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if (std::setlocale(LC_ALL, name))
            break;
    const double read = to_double("4.5", Field::Fc);
    const bool comma_refused = [] {
        try {
            to_double("4,5", Field::Fc);
            return false;
        } catch (const InputError&) {
            return true;
        }
    }();
    std::setlocale(LC_ALL, c_locale.c_str());
    std::locale::global(previous);
    EXPECT_EQ(read, 4.5);
    EXPECT_TRUE(comma_refused);
}

}  // namespace
}  // namespace analysis
