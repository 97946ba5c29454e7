// Decoding text files: UTF-8 checks, the Windows-1252 conversion and the choice between them.
#include "project/text_encoding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A byte string and whether IsValidUtf8 must accept it. The refused cases are overlong forms,
// surrogate halves, values past the highest code point, cut-off sequences and stray continuation
// bytes.
struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
};

TEST(Utf8, WellFormedSequencesOnly) {
    const Utf8Case cases[] = {
        {"plain ASCII", "[Paar]\r\nbeta = 8", true},
        {"two-byte e acute", "caf\xC3\xA9", true},
        {"three-byte euro sign", "\xE2\x82\xAC", true},
        {"four-byte character", "\xF0\x9F\x98\x80", true},
        {"largest code point", "\xF4\x8F\xBF\xBF", true},
        {"overlong slash in two bytes", "\xC0\xAF", false},
        {"overlong slash in three bytes", "\xE0\x80\xAF", false},
        {"surrogate half", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead byte F5", "\xF5\x80\x80\x80", false},
        {"sequence cut off at the end", "ab\xC3", false},
        {"continuation byte alone", "a\x80", false},
        {"Windows-1252 e acute", "caf\xE9", false},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.name;
    }
}

// Each Windows-1252 byte is mapped to its character. The cases show that unassigned bytes such as
// 0x81 are kept as the control character of the same number rather than dropped.
TEST(Windows1252, ConvertsTheWesternCodePage) {
    const struct {
        const char* name;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"ASCII unchanged", "beta = 8", "beta = 8"},
        {"euro sign", "\x80", "\xE2\x82\xAC"},
        {"degree sign", "\xB0", "\xC2\xB0"},
        {"e acute", "caf\xE9", "caf\xC3\xA9"},
        {"no-break space", "\xA0", "\xC2\xA0"},
        {"Y diaeresis at 9F", "\x9F", "\xC5\xB8"},
        {"unassigned 81 kept as a control character", "\x81", "\xC2\x81"},
        {"y diaeresis at FF", "\xFF", "\xC3\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Windows1252ToUtf8(c.bytes), c.utf8) << c.name;
    }
}

TEST(Windows1252, EveryByteBecomesItsOwnWellFormedCharacter) {
    std::set<std::string> seen;
    // All 256 bytes convert to valid UTF-8 and to 256 different strings, so no two bytes become
    // the same text.
    for (int b = 0; b < 256; ++b) {
        const std::string utf8 = Windows1252ToUtf8(std::string(1, static_cast<char>(b)));
        EXPECT_TRUE(IsValidUtf8(utf8)) << "byte " << b;
        seen.insert(utf8);
    }
    EXPECT_EQ(seen.size(), 256u);
}

TEST(Utf8, RepairReplacesOnlyTheDamagedBytes) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(RepairUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(RepairUtf8("a\xFF"
                         "b"),
              "a" + replacement + "b");
    // Every damaged byte gets its own replacement: a cut-off sequence of two bytes gives two, and
    // a surrogate of three bytes gives three.
    EXPECT_EQ(RepairUtf8("ab\xE2\x82"), "ab" + replacement + replacement);
    EXPECT_EQ(RepairUtf8("\xED\xA0\x80"), replacement + replacement + replacement);
}

// With the full mark, the mark is stripped and damaged bytes are repaired. Without it, valid UTF-8
// is kept as it is and anything else is read as Windows-1252. A partial mark is not a mark, so its
// bytes are converted like any other.
TEST(DecodeTextFile, ChoosesTheEncodingFromTheBytes) {
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"byte-order mark removed", "\xEF\xBB\xBF\r\nx = caf\xC3\xA9", "\r\nx = caf\xC3\xA9"},
        {"valid UTF-8 without mark", "x = caf\xC3\xA9", "x = caf\xC3\xA9"},
        {"Windows-1252 without mark", "x = caf\xE9 8\xB0", "x = caf\xC3\xA9 8\xC2\xB0"},
        {"damaged UTF-8 after the mark", "\xEF\xBB\xBFx = a\xE9", "x = a\xEF\xBF\xBD"},
        {"half a mark is Windows-1252", "\xEF\xBBx", "\xC3\xAF\xC2\xBBx"},
        {"empty file", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeTextFile(c.bytes), c.text) << c.name;
    }
}

}  // namespace
