// The ".ruv" project file: its bytes written from plain values, and read back with the
// tolerance a hand-edited file needs. Which control a value belongs to is the shell's matter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A stored value: the integer state of a check box, drop-down or slider, or a text as typed.
using ProjectValue = std::variant<int64_t, std::string>;

// One stored control under its group and key.
struct ProjectEntry {
    std::string group;
    std::string key;
    ProjectValue value;
};

// An applied row of a result list: what is needed to find the same row after searching again.
struct StoredRow {
    double module = 0.0;  // normal module, mm
    int64_t z1 = 0;
    int64_t z2 = 0;
    double beta = 0.0;  // helix angle, degrees
    std::string x1;     // the profile shift of gear 1 as typed
    // The file holds x1, perhaps blank: a blank field means 0, not "propose a shift".
    bool x1Stored = false;
};

// Everything a project file holds.
struct ProjectContent {
    int64_t tab = 0;                       // the active input tab
    std::vector<ProjectEntry> entries;     // in the order they are to appear in the file
    std::optional<StoredRow> pairRow;      // only while a pair row is applied
    std::optional<StoredRow> internalRow;  // only while an internal row is applied
};

// The file as read: groups of key = value lines in file order, names as they stand.
struct ProjectLine {
    std::string key;
    std::string value;  // from the first character after "=" and the blanks behind it
};
struct ProjectGroup {
    std::string name;
    std::vector<ProjectLine> lines;
};
struct ProjectDocument {
    std::vector<ProjectGroup> groups;
    bool tooLong = false;  // more than kMaxProjectLines groups and entries; the rest not read
};

struct ProjectReadResult {
    // False unless group "Tandwiel" carries a "versie" of 1 or more. A file that is not a
    // project must leave the design untouched.
    bool isProject = false;
    int64_t version = 0;
    int64_t tab = 0;        // as stored, 0 when missing; range not checked
    StoredRow pairRow;      // the values of "Keuze", defaults where it lacks them
    StoredRow internalRow;  // the values of "KeuzeBinnen", likewise
    ProjectDocument document;
};

// A project is a few kilobytes. The limit still leaves room for every text field filled to
// the 32767 characters a line edit holds, and keeps a wrongly chosen file from filling memory.
constexpr size_t kMaxProjectFileBytes = 16u << 20;

// Groups and entries that a reader keeps at most. A project has about 110; a file with more
// than this many is rejected rather than allowed to exhaust memory with tiny lines.
constexpr size_t kMaxProjectLines = 100000;

// The bytes of the file: byte-order mark, CR LF line ends, the comment line, group
// "Tandwiel" with the version and tab, the entries' groups in order of first appearance,
// then "Keuze" and "KeuzeBinnen" for the applied rows. A group line is written once, before
// its first entry. A line break inside a text becomes a blank, because it would end the line.
std::string WriteProject(const ProjectContent& content);

// Reads the bytes of a file (with or without byte-order mark, in UTF-8 or Windows-1252)
// without failing on any input; texts come out as well-formed UTF-8.
ProjectReadResult ReadProject(std::string_view bytes);

// Splits UTF-8 text into groups and entries: empty lines and ";" comments are skipped,
// blanks and tabs at the start of a line too; a group name runs up to "]" or the end of the
// line; a key runs up to "=" (or the end of the line) without trailing blanks and tabs.
ProjectDocument ParseProjectText(std::string_view text);

// The value of a key; group and key names match regardless of letter case, and of a
// repeated key the first counts. nullptr when the key or its group is missing.
const std::string* FindProjectValue(const ProjectDocument& document, std::string_view group,
                                    std::string_view key);

// A decimal integer from the start of the value (optional sign); a value that is not a
// number reads as 0, one beyond 64 bits saturates. `fallback` when the key is missing.
int64_t ReadProjectInteger(const ProjectDocument& document, std::string_view group,
                           std::string_view key, int64_t fallback);

// The value without blanks and tabs at either end; `fallback` when the key is missing.
std::string ReadProjectText(const ProjectDocument& document, std::string_view group,
                            std::string_view key, std::string_view fallback);

// A decimal number with a point from the start of the value; a value that is not a finite
// number reads as 0. `fallback` when the key is missing.
double ReadProjectNumber(const ProjectDocument& document, std::string_view group,
                         std::string_view key, double fallback);
