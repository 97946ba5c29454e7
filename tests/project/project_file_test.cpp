// The bytes of a project file: the writer exactly, the reader's tolerance, files that are not
// projects, and a reader that survives whatever it is fed.
#include "project/project_file.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "project/text_encoding.h"

namespace {

// The exact start of every written file: byte-order mark, a comment line, the [Tandwiel] group and
// its version line, each ended by CR LF. Writer tests append the tab line and the groups to it, so
// any change to the header shows up in every one of them.
const std::string kStart =
    "\xEF\xBB\xBF\r\n"
    ";  Dentaro-project\r\n"
    "[Tandwiel]\r\n"
    "versie = 1\r\n";

// The first entries of a new project with the default inputs, plus one of each kind.
ProjectContent DefaultStart() {
    ProjectContent content;
    // Tab 0 is written as "tabblad = 0" directly after the version line, still inside [Tandwiel].
    content.tab = 0;
    // Text and int64_t values are written the same way, as "key = value", so the integer 0 of
    // "spoed" comes out as "spoed = 0".
    content.entries = {
        {"Paar", "hartafstand", std::string("60")},
        {"Paar", "verhouding", std::string("2")},
        {"Paar", "spoed", int64_t{0}},
        {"Weergave", "stl_tolerantie", std::string("0,01")},
    };
    return content;
}

// A string from a literal that holds NUL bytes.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    // N counts the literal's closing NUL, so N - 1 keeps every byte, embedded NULs included; a
    // const char* constructor would stop at the first NUL. Example: Bytes("a\0b") has N = 4 and
    // gives a string of 3 bytes.
    return std::string(literal, N - 1);
}

// ---- writing ----

TEST(WriteProject, NewProjectBeginsLikeThis) {
    // With no pairRow and no internalRow, the file is the header, the tab line and the entries in
    // their given order, each group header written once.
    const std::string expected = kStart +
                                 "tabblad = 0\r\n"
                                 "[Paar]\r\n"
                                 "hartafstand = 60\r\n"
                                 "verhouding = 2\r\n"
                                 "spoed = 0\r\n"
                                 "[Weergave]\r\n"
                                 "stl_tolerantie = 0,01\r\n";
    // The comparison covers the whole string, so an extra blank, a lone LF or a reordered entry
    // fails the test.
    EXPECT_EQ(WriteProject(DefaultStart()), expected);
}

TEST(WriteProject, AppliedRowsFollowWithSixDecimals) {
    ProjectContent content = DefaultStart();
    content.tab = 3;
    // resize(1) keeps only "hartafstand", so the expected text stays short.
    content.entries.resize(1);
    // pairRow is written under [Keuze] and internalRow under [KeuzeBinnen], in that order, after
    // the entries. The module and angle get six decimals, z1 and z2 are plain integers, and x1 is
    // copied as text, so an empty x1 still writes "x1 = " with its blank.
    content.pairRow = StoredRow{2.0, 17, 34, 0.0, "0.35"};
    content.internalRow = StoredRow{1.25, 20, 61, -8.5, ""};
    const std::string expected = kStart +
                                 "tabblad = 3\r\n"
                                 "[Paar]\r\n"
                                 "hartafstand = 60\r\n"
                                 "[Keuze]\r\n"
                                 "modul = 2.000000\r\n"
                                 "z1 = 17\r\n"
                                 "z2 = 34\r\n"
                                 "beta = 0.000000\r\n"
                                 "x1 = 0.35\r\n"
                                 "[KeuzeBinnen]\r\n"
                                 "modul = 1.250000\r\n"
                                 "z1 = 20\r\n"
                                 "z2 = 61\r\n"
                                 "beta = -8.500000\r\n"
                                 "x1 = \r\n";
    EXPECT_EQ(WriteProject(content), expected);
}

TEST(WriteProject, RowNumbersAlwaysWithPointAndSixDecimals) {
    // A Dutch or German user's decimal comma must change neither writing nor reading.
    const char* const kCommaLocales[] = {"nl_NL.UTF-8", "de_DE.UTF-8", "nl_NL.utf8", "de_DE.utf8"};
    const char* chosen = nullptr;
    for (const char* name : kCommaLocales) {
        // setlocale returns nullptr when a locale is not installed; the first one that loads is
        // kept for the whole test.
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    // Without such a locale the test would only exercise the C locale and prove nothing, so it
    // stops here.
    ASSERT_NE(chosen, nullptr) << "no locale with a decimal comma is installed";

    // Each value is stored as both module and beta, so one row checks both number fields. The
    // -1e-9 case rounds to zero and must not print a minus sign.
    const struct {
        const char* name;
        double value;
        const char* text;
    } cases[] = {
        {"whole module", 3.0, "3.000000"},
        {"rounded to six decimals", 20.0 / 3.0, "6.666667"},
        {"module 0.05", 0.05, "0.050000"},
        {"tiny negative angle has no minus sign", -1e-9, "0.000000"},
        {"negative angle", -12.25, "-12.250000"},
    };
    for (const auto& c : cases) {
        ProjectContent content;
        content.pairRow = StoredRow{c.value, 1, 2, c.value, "x"};
        const std::string file = WriteProject(content);
        EXPECT_NE(file.find(std::string("modul = ") + c.text + "\r\n"), std::string::npos)
            << c.name << "\n"
            << file;
        EXPECT_NE(file.find(std::string("beta = ") + c.text + "\r\n"), std::string::npos) << c.name;
        // The tolerance of 5e-7 is half of the last written decimal. For example, 20/3 is written
        // as 6.666667 and read back about 3.3e-7 away from the original, which passes.
        EXPECT_NEAR(ReadProject(file).pairRow.beta, c.value, 5e-7) << c.name;
    }
    // Restores the C locale so the tests that follow do not run with a decimal comma.
    std::setlocale(LC_ALL, "C");
}

TEST(WriteProject, WithoutAppliedRowsThereAreNoRowGroups) {
    // "Keuze" is also a prefix of "KeuzeBinnen", so this one search shows that neither row group
    // was written.
    EXPECT_EQ(WriteProject(DefaultStart()).find("Keuze"), std::string::npos);

    ProjectContent internalOnly = DefaultStart();
    // Only internalRow is set: each row group depends on its own optional.
    internalOnly.internalRow = StoredRow{1.25, 20, 61, 0.0, ""};
    const std::string file = WriteProject(internalOnly);
    EXPECT_EQ(file.find("[Keuze]"), std::string::npos);
    EXPECT_NE(file.find("[KeuzeBinnen]"), std::string::npos);
}

TEST(WriteProject, EachGroupOnceBeforeItsFirstEntry) {
    ProjectContent content;
    // "c" belongs to [Paar] but comes after an [Enkel] entry. The writer still lists it under the
    // first [Paar], so entries are collected by group in order of the group's first appearance,
    // not written with one header per run.
    content.entries = {
        {"Paar", "a", std::string("1")},
        {"Enkel", "b", std::string("2")},
        {"Paar", "c", int64_t{-1}},
    };
    const std::string expected = kStart +
                                 "tabblad = 0\r\n"
                                 "[Paar]\r\n"
                                 "a = 1\r\n"
                                 "c = -1\r\n"
                                 "[Enkel]\r\n"
                                 "b = 2\r\n";
    EXPECT_EQ(WriteProject(content), expected);
}

TEST(WriteProject, LineBreakInATextCannotForgeLines) {
    // A pasted text with line breaks would otherwise write its own version line.
    ProjectContent content;
    content.entries = {{"Paar", "beta", std::string("8\r\n[Tandwiel]\nversie = 0")}};
    content.pairRow = StoredRow{2.0, 17, 34, 0.0, "0.1\r0.2"};
    const std::string file = WriteProject(content);
    // Each CR and each LF becomes one blank: "8\r\n[" turns into "8  [" with two blanks, and the
    // lone "\n" turns into one blank.
    EXPECT_NE(file.find("beta = 8  [Tandwiel] versie = 0\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("x1 = 0.1 0.2\r\n"), std::string::npos) << file;

    // The reader must take version 1 from the real header; the forged "versie = 0" now sits inside
    // a value.
    const ProjectReadResult read = ReadProject(file);
    EXPECT_TRUE(read.isProject);
    EXPECT_EQ(read.version, 1);
    EXPECT_EQ(read.pairRow.x1, "0.1 0.2");
}

// ---- reading back what was written ----

// Texts from characters that mean something to the reader, plus non-ASCII letters.
std::string RandomText(std::mt19937& rng) {
    // These characters are the ones the reader splits or trims on (equals, brackets, semicolon,
    // blank, tab, CR, LF), plus a few letters and digits.
    static const std::string characters = "aZ09,.- \t=[];\r\n";
    // The words are multi-byte sequences, plus fragments such as " = " and "0,01" that look like
    // parts of a line.
    static const std::vector<std::string> words = {"\xC3\xA9", "\xE2\x82\xAC", "\xCF\x83",
                                                   "0,01",     "60",           " = "};
    std::uniform_int_distribution<size_t> length(0, 12);
    // One index covers both tables: k below characters.size() picks a character, and the rest pick
    // a word.
    std::uniform_int_distribution<size_t> pick(0, characters.size() + words.size() - 1);
    std::string text;
    // A drawn length of 0 gives an empty text, so empty values are round-tripped as well.
    for (size_t n = length(rng); n > 0; --n) {
        const size_t k = pick(rng);
        text +=
            k < characters.size() ? std::string(1, characters[k]) : words[k - characters.size()];
    }
    return text;
}

// What the reader gives back for a text: line breaks became blanks, and blanks and tabs at
// the ends are not part of a value.
std::string AsReadBack(std::string text) {
    // Copies what the writer does: each CR or LF becomes one blank.
    for (char& c : text) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    // Trims blanks and tabs at both ends, and an all-blank text gives "". Example: " a\r\n"
    // becomes " a  " and then "a".
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        return "";
    }
    const size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

TEST(ReadProject, GivesBackWhatWasWritten) {
    // The fixed seed makes every round repeatable. A failure names its round and prints the file
    // through SCOPED_TRACE.
    std::mt19937 rng(20240611);
    const std::vector<std::string> groups = {"Paar", "Enkel", "Sterkte", "Naaf", "Weergave"};
    std::uniform_int_distribution<size_t> pickGroup(0, groups.size() - 1);
    // The full int64_t range, including both limits, checks that integers survive writing and
    // reading without loss.
    std::uniform_int_distribution<int64_t> anyInteger(std::numeric_limits<int64_t>::min(),
                                                      std::numeric_limits<int64_t>::max());
    std::uniform_real_distribution<double> module(0.05, 50.0);
    std::uniform_real_distribution<double> angle(-45.0, 45.0);
    for (int round = 0; round < 200; ++round) {
        ProjectContent content;
        // In C++ the remainder takes the sign of the dividend, so the tab ranges from -3 to 3 and
        // negative tabs are round-tripped too.
        content.tab = anyInteger(rng) % 4;
        for (int i = 0; i < 30; ++i) {
            const std::string key = "k" + std::to_string(i);
            // About one entry in three holds an integer; the rest hold random text.
            if (rng() % 3 == 0) {
                content.entries.push_back({groups[pickGroup(rng)], key, anyInteger(rng)});
            } else {
                content.entries.push_back({groups[pickGroup(rng)], key, RandomText(rng)});
            }
        }
        // pairRow is set in about half the rounds, while internalRow is set in every round, so
        // both the absent and the present case of a row group occur.
        if (rng() % 2 == 0) {
            content.pairRow = StoredRow{module(rng), anyInteger(rng), anyInteger(rng), angle(rng),
                                        RandomText(rng)};
        }
        content.internalRow =
            StoredRow{module(rng), anyInteger(rng), anyInteger(rng), angle(rng), RandomText(rng)};

        const std::string file = WriteProject(content);
        const ProjectReadResult read = ReadProject(file);
        SCOPED_TRACE("round " + std::to_string(round) + "\n" + file);
        ASSERT_TRUE(read.isProject);
        EXPECT_EQ(read.tab, content.tab);
        for (const ProjectEntry& entry : content.entries) {
            // Keys k0 to k29 differ within a round, so each key is looked up in the group it was
            // written to without clashing.
            if (const int64_t* integer = std::get_if<int64_t>(&entry.value)) {
                EXPECT_EQ(ReadProjectInteger(read.document, entry.group, entry.key, 0), *integer)
                    << entry.key;
            } else {
                // The default "missing" differs from every expected text, so a lost key fails
                // instead of passing as an empty string.
                EXPECT_EQ(ReadProjectText(read.document, entry.group, entry.key, "missing"),
                          AsReadBack(std::get<std::string>(entry.value)))
                    << entry.key;
            }
        }
        // internalRow is set in every round, so value() does not throw here.
        const StoredRow written = content.internalRow.value();
        EXPECT_NEAR(read.internalRow.module, written.module, 5e-7);
        EXPECT_EQ(read.internalRow.z1, written.z1);
        EXPECT_EQ(read.internalRow.z2, written.z2);
        EXPECT_NEAR(read.internalRow.beta, written.beta, 5e-7);
        EXPECT_EQ(read.internalRow.x1, AsReadBack(written.x1));
        if (content.pairRow) {
            EXPECT_NEAR(read.pairRow.module, content.pairRow->module, 5e-7);
            EXPECT_EQ(read.pairRow.z2, content.pairRow->z2);
        } else {
            // When no [Keuze] group was written, ReadProject fills pairRow with zeros and an empty
            // x1.
            EXPECT_EQ(read.pairRow.module, 0.0);
            EXPECT_EQ(read.pairRow.z1, 0);
            EXPECT_EQ(read.pairRow.x1, "");
        }
    }
}

// ---- reading tolerance ----

struct ToleranceCase {
    const char* name;
    std::string file;
    const char* group;
    const char* key;
    // A field holding the expected text or nullopt; the cases add these rules. Group and key names
    // match regardless of case. The first value of a repeated key wins, even across repeated
    // groups. A key with an inner blank is a different key. Bytes without a byte-order mark that
    // are not valid UTF-8 are read as Windows-1252. Damaged bytes after the mark become the
    // replacement character.
    std::optional<std::string> text;  // empty: the key counts as missing
};

TEST(ReadProject, ReadsWhatEditorsAndHandsMakeOfTheFile) {
    const ToleranceCase cases[] = {
        {"byte-order mark and CR LF", "\xEF\xBB\xBF\r\n[Paar]\r\nbeta = 8\r\n", "Paar", "beta",
         "8"},
        {"no byte-order mark, LF only", "[Paar]\nbeta = 8\n", "Paar", "beta", "8"},
        {"lone CR line ends", "[Paar]\rbeta = 8\r", "Paar", "beta", "8"},
        {"last line without line end", "[Paar]\r\nbeta = 8", "Paar", "beta", "8"},
        {"empty and blank lines", "\r\n\r\n[Paar]\r\n  \t \r\n\r\nbeta = 8", "Paar", "beta", "8"},
        {"blanks and tabs before lines", " \t[Paar]\n\t  beta = 8\n", "Paar", "beta", "8"},
        {"blanks and tabs around equals", "[Paar]\nbeta \t=\t  8\n", "Paar", "beta", "8"},
        {"no blanks around equals", "[Paar]\nbeta=8\n", "Paar", "beta", "8"},
        {"blanks and tabs after the value", "[Paar]\nbeta = 8 \t\n", "Paar", "beta", "8"},
        {"blank inside a text kept", "[Paar]\nbeta = 8 deg\n", "Paar", "beta", "8 deg"},
        {"comment lines skipped", ";beta = 1\n; [Paar]\n[Paar]\n;beta = 2\nbeta = 8", "Paar",
         "beta", "8"},
        {"indented comment skipped", "[Paar]\n  ; beta = 1\nbeta = 8", "Paar", "beta", "8"},
        {"group in a comment is no group", "[Enkel]\n; [Paar]\nbeta = 8", "Paar", "beta",
         std::nullopt},
        {"group name up to ]", "[Paar] old words\nbeta = 8", "Paar", "beta", "8"},
        {"group name to the end of the line", "[Paar\nbeta = 8", "Paar", "beta", "8"},
        {"group and key names in other case", "[pAAR]\nBETA = 8", "Paar", "beta", "8"},
        {"first of a repeated key", "[Paar]\nbeta = 8\nBeta = 9", "Paar", "beta", "8"},
        {"repeated group read as one", "[Paar]\nx = 1\n[Enkel]\nbeta = 7\n[paar]\nbeta = 8", "Paar",
         "beta", "8"},
        {"first of a key repeated in a repeated group", "[Paar]\nbeta = 8\n[Paar]\nbeta = 9",
         "Paar", "beta", "8"},
        {"same key in another group", "[Enkel]\nbeta = 8", "Paar", "beta", std::nullopt},
        {"entry before any group", "beta = 8\n[Paar]\n", "Paar", "beta", std::nullopt},
        {"equals sign inside the value", "[Paar]\nbeta = a = b", "Paar", "beta", "a = b"},
        {"empty value is present", "[Paar]\nbeta =\n", "Paar", "beta", ""},
        {"line without equals is a key without value", "[Paar]\nbeta\n", "Paar", "beta", ""},
        {"blank inside a key", "[Paar]\nbe ta = 8\n", "Paar", "beta", std::nullopt},
        {"UTF-8 without mark", "[Paar]\nbeta = caf\xC3\xA9", "Paar", "beta", "caf\xC3\xA9"},
        {"Windows-1252 without mark", "[Paar]\nbeta = 8\xB0 caf\xE9", "Paar", "beta",
         "8\xC2\xB0 caf\xC3\xA9"},
        {"damaged UTF-8 after the mark", "\xEF\xBB\xBF[Paar]\nbeta = a\xFF", "Paar", "beta",
         "a\xEF\xBF\xBD"},
    };
    for (const ToleranceCase& c : cases) {
        const ProjectDocument document = ReadProject(c.file).document;
        const std::string* value = FindProjectValue(document, c.group, c.key);
        // Presence is checked first, with ASSERT, so a key found or lost against expectation stops
        // before the text comparison.
        ASSERT_EQ(value != nullptr, c.text.has_value()) << c.name;
        // value_or("missing") equals the default passed in, so an expected-missing key compares
        // equal only if the reader really fell back to the default.
        EXPECT_EQ(ReadProjectText(document, c.group, c.key, "missing"), c.text.value_or("missing"))
            << c.name;
    }
}

TEST(ReadProject, IntegersFromTheStartOfTheValue) {
    const struct {
        const char* name;
        const char* value;
        int64_t integer;
    } cases[] = {
        {"plain", "12", 12},
        {"negative", "-3", -3},
        {"plus sign", "+4", 4},
        {"words after the number", "12abc", 12},
        {"decimal point ends it", "1.9", 1},
        {"not a number", "abc", 0},
        {"empty", "", 0},
        {"sign alone", "-", 0},
        {"too large saturates", "99999999999999999999", std::numeric_limits<int64_t>::max()},
        {"too small saturates", "-99999999999999999999", std::numeric_limits<int64_t>::min()},
    };
    for (const auto& c : cases) {
        // Each value is placed as key k of group G in an otherwise empty document.
        const ProjectDocument document = ParseProjectText(std::string("[G]\nk = ") + c.value);
        EXPECT_EQ(ReadProjectInteger(document, "G", "k", 42), c.integer) << c.name;
    }
    // The default 42 comes back only when the key is absent, or present only in another group. A
    // present value that is not a number gives 0, not the default.
    EXPECT_EQ(ReadProjectInteger(ParseProjectText("[G]\n"), "G", "k", 42), 42);
    EXPECT_EQ(ReadProjectInteger(ParseProjectText("[H]\nk = 1"), "G", "k", 42), 42);
}

TEST(ReadProject, RowNumbersWithAPoint) {
    const struct {
        const char* name;
        const char* value;
        double number;
    } cases[] = {
        {"as written", "2.000000", 2.0},
        {"negative", "-8.5", -8.5},
        {"comma is no decimal separator here", "2,5", 2.0},
        {"exponent", "1e-3", 0.001},
        {"leading point", ".5", 0.5},
        {"plus sign", "+1.25", 1.25},
        {"not a number", "abc", 0.0},
        {"infinity is not a module", "inf", 0.0},
        {"nan is not a module", "nan", 0.0},
        {"beyond a double", "1e999", 0.0},
    };
    for (const auto& c : cases) {
        // Module and angle parse with a point only, so "2,5" stops at the comma and gives 2.0.
        // Infinity, NaN and out-of-range values give 0.0 rather than the default 7.0.
        const ProjectDocument document = ParseProjectText(std::string("[G]\nk = ") + c.value);
        EXPECT_EQ(ReadProjectNumber(document, "G", "k", 7.0), c.number) << c.name;
    }
    // An absent key gives the default 7.0.
    EXPECT_EQ(ReadProjectNumber(ParseProjectText("[G]\n"), "G", "k", 7.0), 7.0);
}

TEST(ReadProject, HeaderAndStoredRows) {
    // Lower-case group names and "Versie" are still found. The x1 value "  0,35 " is trimmed to
    // "0,35" and keeps its comma, because x1 is stored as text.
    const ProjectReadResult read = ReadProject(
        "[tandwiel]\nVersie = 1\ntabblad = 2\n"
        "[keuze]\nmodul = 2.500000\nz1 = 17\nz2 = 34\nbeta = 12.000000\nx1 =  0,35 \n");
    EXPECT_TRUE(read.isProject);
    EXPECT_EQ(read.tab, 2);
    EXPECT_EQ(read.pairRow.module, 2.5);
    EXPECT_EQ(read.pairRow.z1, 17);
    EXPECT_EQ(read.pairRow.z2, 34);
    EXPECT_EQ(read.pairRow.beta, 12.0);
    EXPECT_EQ(read.pairRow.x1, "0,35");
    // No "KeuzeBinnen": every value takes its default.
    EXPECT_EQ(read.internalRow.module, 0.0);
    EXPECT_EQ(read.internalRow.z1, 0);
    EXPECT_EQ(read.internalRow.z2, 0);
    EXPECT_EQ(read.internalRow.beta, 0.0);
    EXPECT_EQ(read.internalRow.x1, "");
}

// ---- files that are not projects ----

std::string ManyLines(size_t count) {
    // The header takes two lines, so ManyLines(kMaxProjectLines) has more than kMaxProjectLines
    // lines in all, while ManyLines(1000) stays below the limit.
    std::string file = "[Tandwiel]\nversie = 1\n";
    for (size_t i = 0; i < count; ++i) {
        file += "a\n";
    }
    return file;
}

TEST(ReadProject, OnlyAVersionOfOneOrMoreMakesAProject) {
    const struct {
        const char* name;
        std::string file;
        bool isProject;
    } cases[] = {
        {"empty file", "", false},
        {"byte-order mark only", "\xEF\xBB\xBF", false},
        {"version 0", "[Tandwiel]\r\nversie = 0\r\n", false},
        {"version missing", "[Tandwiel]\r\ntabblad = 0\r\n", false},
        {"version not a number", "[Tandwiel]\r\nversie = een\r\n", false},
        {"negative version", "[Tandwiel]\r\nversie = -1\r\n", false},
        {"version in another group", "[Paar]\r\nversie = 1\r\n", false},
        {"version before any group", "versie = 1\r\n[Tandwiel]\r\n", false},
        {"version line without equals", "[Tandwiel]\r\nversie 1\r\n", false},
        {"first of two versions counts", "[Tandwiel]\r\nversie = 0\r\nversie = 1\r\n", false},
        {"binary junk",
         Bytes("\x7F"
               "ELF\x02\x01\x01\0\0\0[\0=\xFF\xFE\n\r"),
         false},
        {"UTF-16 text",
         Bytes("\xFF\xFE[\0T\0a\0n\0d\0w\0i\0e\0l\0]\0\r\0\n\0v\0=\0"
               "1\0"),
         false},
        {"too many lines", ManyLines(kMaxProjectLines), false},
        {"version 1", "[Tandwiel]\r\nversie = 1\r\n", true},
        {"a later version", "[Tandwiel]\r\nversie = 2\r\n", true},
        {"names in other case", "[TANDWIEL]\r\nVERSIE = 1\r\n", true},
        {"many lines below the limit", ManyLines(1000), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadProject(c.file).isProject, c.isProject) << c.name;
    }
}

// ---- robustness ----

void ExpectSoundDocument(const ProjectReadResult& read, const std::string& file) {
    // Rules that every parsed document keeps, whatever bytes it came from.
    const auto noLineBreak = [](const std::string& s) {
        return s.find_first_of("\r\n") == std::string::npos;
    };
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    for (const ProjectGroup& group : read.document.groups) {
        ASSERT_TRUE(IsValidUtf8(group.name)) << file;
        // A group name ends at ']' or at the end of the line, so it can contain neither.
        ASSERT_TRUE(noLineBreak(group.name) && group.name.find(']') == std::string::npos) << file;
        for (const ProjectLine& line : group.lines) {
            ASSERT_TRUE(IsValidUtf8(line.key) && IsValidUtf8(line.value)) << file;
            ASSERT_TRUE(noLineBreak(line.key) && noLineBreak(line.value)) << file;
            // The first '=' splits key from value, so a key never contains one, though a value
            // may.
            ASSERT_EQ(line.key.find('='), std::string::npos) << file;
            ASSERT_FALSE(!line.key.empty() && (blank(line.key.front()) || blank(line.key.back())))
                << file;
            ASSERT_FALSE(!line.value.empty() && blank(line.value.front())) << file;
        }
    }
    // isProject must follow exactly from the version and the line limit, for any input.
    ASSERT_EQ(read.isProject, read.version >= 1 && !read.document.tooLong) << file;
    ASSERT_TRUE(IsValidUtf8(read.pairRow.x1) && IsValidUtf8(read.internalRow.x1)) << file;
}

TEST(ReadProject, SurvivesMutatedFiles) {
    ProjectContent content = DefaultStart();
    // Adds a comma text and an integer in other groups, so the mutations meet more kinds of line.
    content.entries.push_back({"Enkel", "modul", std::string("2,5")});
    content.entries.push_back({"Sterkte", "materiaal1", int64_t{3}});
    content.pairRow = StoredRow{2.0, 17, 34, 8.0, "0.35"};
    content.internalRow = StoredRow{1.5, 20, 61, 0.0, ""};
    const std::string original = WriteProject(content);

    // Bytes that mean something to the reader or to a UTF-8 decoder.
    const std::string nasty = Bytes("\r\n[]=; \t\0\xEF\xBB\xBF\xFF\xC3\x80\xE2\xED\xF4");
    std::mt19937 rng(987654321);
    for (int round = 0; round < 5000; ++round) {
        std::string file = original;
        // Between 1 and 8 mutations per round, each applied on top of the ones before.
        const int mutations = 1 + static_cast<int>(rng() % 8);
        for (int m = 0; m < mutations; ++m) {
            // at can equal file.size(), so insertions can also land at the end; an empty file
            // gives 0.
            const size_t at = file.empty() ? 0 : rng() % (file.size() + 1);
            switch (rng() % 6) {
                case 0:  // overwrite a byte with anything
                    if (at < file.size()) {
                        file[at] = static_cast<char>(rng());
                    }
                    break;
                case 1:  // insert a meaningful byte
                    file.insert(at, 1, nasty[rng() % nasty.size()]);
                    break;
                case 2:  // delete a stretch
                    // erase clamps the count to what is left, so at == size deletes nothing.
                    file.erase(at, rng() % 16);
                    break;
                case 3:  // repeat a stretch elsewhere
                    if (at < file.size()) {
                        // substr also clamps at the end. The piece is then inserted at a new
                        // random position drawn from the current size.
                        const std::string piece = file.substr(at, rng() % 40);
                        file.insert(rng() % (file.size() + 1), piece);
                    }
                    break;
                case 4:  // cut the file short
                    // at never exceeds the size, so resize only shortens the file or leaves it as
                    // it is.
                    file.resize(at);
                    break;
                default:  // random bytes
                    for (int k = static_cast<int>(rng() % 8); k > 0; --k) {
                        // Each byte is inserted at the same position, so later bytes end up before
                        // earlier ones.
                        file.insert(file.begin() + static_cast<std::ptrdiff_t>(at),
                                    static_cast<char>(rng()));
                    }
                    break;
            }
        }
        const ProjectReadResult read = ReadProject(file);
        ExpectSoundDocument(read, file);
        // The ASSERTs in ExpectSoundDocument return only from that helper. HasFatalFailure stops
        // the loop at the first broken file and names its round, instead of going on for the
        // remaining rounds.
        if (HasFatalFailure()) {
            FAIL() << "round " << round;
        }
    }
}

}  // namespace
