// Numbers and names of the exchange files: fixed decimals without exponent or a sign on exact
// zeros, nothing for a number that is not one, and ISO 10303-21 strings from any file name.
#include "export/exchange_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// AppendFixed adds to what out already holds. A value that rounds to zero drops its sign at -1e-13
// but keeps it at -1e-7, so only values within rounding noise of zero are written as a plain zero.
TEST(ExchangeText, NumbersHaveSixDecimalsAndNoSignOnExactZeros) {
    struct Case {
        const char* name;
        double value;
        const char* text;
    };
    const Case kCases[] = {
        {"positive", 12.5, "12.500000"},
        {"negative", -3.25, "-3.250000"},
        {"exact zero", 0.0, "0.000000"},
        {"negative zero", -0.0, "0.000000"},
        {"rounding noise of a zero", -1e-13, "0.000000"},
        {"a small negative number keeps its sign", -1e-7, "-0.000000"},
        {"large, never an exponent", 123456789.125, "123456789.125000"},
        {"rounded to six decimals", 2.0 / 3.0, "0.666667"},
    };
    for (const Case& c : kCases) {
        std::string out = "x=";
        EXPECT_TRUE(AppendFixed(out, c.value, 6)) << c.name;
        EXPECT_EQ(out, std::string("x=") + c.text) << c.name;
    }
}

// NaN and both infinities return false and leave out untouched.
TEST(ExchangeText, ANumberThatIsNotOneIsRefused) {
    for (double value :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        std::string out = "kept";
        EXPECT_FALSE(AppendFixed(out, value, 6)) << value;
        EXPECT_EQ(out, "kept");
    }
}

TEST(ExchangeText, StepStringsTakeAnyFileName) {
    struct Case {
        const char* name;
        const char* utf8;
        const char* step;
    };
    const Case kCases[] = {
        {"plain", "gear_m2_z20", "gear_m2_z20"},
        {"apostrophes doubled", "O'Brien's gear", "O''Brien''s gear"},
        {"backslash doubled", "a\\b", "a\\\\b"},
        {"Latin letter",
         "tandwiel \xc3\xb8"
         "20",
         "tandwiel \\X2\\00F8\\X0\\20"},
        {"a run of letters in one group", "\xc3\xa9\xc3\xa9t\xc3\xa9",
         "\\X2\\00E900E9\\X0\\t\\X2\\00E9\\X0\\"},
        {"Greek and CJK", "\xce\xb2 \xe6\xad\xaf", "\\X2\\03B2\\X0\\ \\X2\\6B6F\\X0\\"},
        {"beyond 16 bits", "\xf0\x9f\x98\x80", "\\X4\\0001F600\\X0\\"},
        {"control character", "a\tb", "a\\X2\\0009\\X0\\b"},
        {"a byte that is not UTF-8", "a\xff", "a\\X2\\00FF\\X0\\"},
        {"an overlong form is not a slash", "\xc0\xaf", "\\X2\\00C000AF\\X0\\"},
        {"a cut-off sequence", "\xe6\xad", "\\X2\\00E600AD\\X0\\"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(StepString(c.utf8), c.step) << c.name;
    }
}

}  // namespace
