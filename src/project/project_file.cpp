// Writing and reading the bytes of a project file.
#include "project/project_file.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "base/check.h"
#include "project/text_encoding.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Every written line ends this way; ParseProjectText also accepts a bare LF or a lone CR.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kComment = " Dentaro-project";

// ReadProject counts the bytes as a project only when this key reads 1 or more.
constexpr int64_t kVersion = 1;
constexpr std::string_view kHeaderGroup = "Tandwiel";
constexpr std::string_view kVersionKey = "versie";
constexpr std::string_view kTabKey = "tabblad";

// The two row groups are written after all field groups, and no field entry may use their names.
constexpr std::string_view kPairRowGroup = "Keuze";
constexpr std::string_view kInternalRowGroup = "KeuzeBinnen";
constexpr std::string_view kModuleKey = "modul";
constexpr std::string_view kZ1Key = "z1";
constexpr std::string_view kZ2Key = "z2";
constexpr std::string_view kBetaKey = "beta";
constexpr std::string_view kX1Key = "x1";

// Only space and tab count as blanks; any other character stays part of a key, name or value.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only A to Z are folded, so any other byte must match exactly.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Group and key lookups use this, so "Modul" finds "modul".
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// ---- writing ----

// A name the reader gives back unchanged: nothing that ends a line, a group name or a key,
// and no leading character that would make the line a comment or a group.
bool IsStorableName(std::string_view name, char terminator) {
    // The reader strips leading blanks from each line and trailing blanks from keys, so such a
    // name would come back shorter; a leading ';' makes a comment line, and a leading '[' makes a
    // group line.
    if (name.empty() || IsBlank(name.front()) || IsBlank(name.back()) || name.front() == ';' ||
        name.front() == '[') {
        return false;
    }
    for (const char c : name) {
        // The reader ends a group name at the first ']' and a key at the first '='.
        if (c == '\r' || c == '\n' || c == terminator) {
            return false;
        }
    }
    return true;
}

// A control cannot hold a line break, but a text that had one would split its line and
// turn the rest into a key of its own; a blank keeps the line whole.
std::string OneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return out;
}

// Module and helix angle of an applied row: a point and 6 decimals whatever the locale, and
// no minus sign on a value that rounds to zero.
std::string FormatRowNumber(double x) {
    // A value such as -3e-7 is printed as "0.000000" rather than "-0.000000".
    if (std::fabs(x) < 0.5e-6) {
        x = 0.0;
    }
    // In fixed format the largest double needs 309 integer digits, plus a sign, a point and 6
    // decimals, which is 317 characters, so 400 is enough.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), x, std::chars_format::fixed, 6);
    DENTARO_CHECK(result.ec == std::errc(), "a double fits the number buffer");
    return std::string(buffer, result.ptr);
}

class ProjectWriter {
  public:
    // The header lines come before any group, so every file starts the same way.
    ProjectWriter() {
        out_ += kByteOrderMark;
        out_ += kLineEnd;
        out_ += "; ";
        out_ += kComment;
        out_ += kLineEnd;
    }

    void Group(std::string_view name) {
        DENTARO_CHECK(IsStorableName(name, ']'), "group names come from the field table");
        out_ += '[';
        out_ += name;
        out_ += ']';
        out_ += kLineEnd;
    }

    void Entry(std::string_view key, const ProjectValue& value) {
        DENTARO_CHECK(IsStorableName(key, '='), "keys come from the field table");
        out_ += key;
        out_ += " = ";
        // Integers are written in decimal; texts go through OneLine so that each entry stays on
        // one line.
        if (const int64_t* integer = std::get_if<int64_t>(&value)) {
            out_ += std::to_string(*integer);
        } else {
            out_ += OneLine(std::get<std::string>(value));
        }
        out_ += kLineEnd;
    }

    // The module and helix angle are written as formatted text, z1 and z2 as integers, and x1 as
    // it is stored; ReadStoredRow reads back the same keys.
    void Row(std::string_view group, const StoredRow& row) {
        Group(group);
        Entry(kModuleKey, FormatRowNumber(row.module));
        Entry(kZ1Key, row.z1);
        Entry(kZ2Key, row.z2);
        Entry(kBetaKey, FormatRowNumber(row.beta));
        Entry(kX1Key, row.x1);
    }

    // This is called once, after the last group has been written.
    std::string Take() { return std::move(out_); }

  private:
    std::string out_;
};

// The test ignores case because the reader looks groups up that way; a field group "keuze" would
// otherwise be read back as the row.
bool IsReservedGroup(std::string_view name) {
    return EqualIgnoringCase(name, kHeaderGroup) || EqualIgnoringCase(name, kPairRowGroup) ||
           EqualIgnoringCase(name, kInternalRowGroup);
}

// ---- reading ----

int64_t ParseInteger(std::string_view text) {
    // This skips leading blanks, takes an optional sign, then takes digits up to the first
    // non-digit and ignores the rest: "12abc" gives 12, and "abc" gives 0.
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated toward the sign, so that the most negative value is reachable and a longer
    // number saturates instead of overflowing.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        if (negative) {
            // Example: "-9223372036854775808" reaches kMin exactly on its last digit 8, while a
            // last digit of 9 saturates to kMin.
            value = (value < (kMin + digit) / 10) ? kMin : value * 10 - digit;
        } else {
            value = (value > (kMax - digit) / 10) ? kMax : value * 10 + digit;
        }
    }
    return value;
}

// The longest prefix of the form [sign] digits [. digits] [e [sign] digits]; the rest of the
// value is ignored. No digits, or a number beyond the range of a double, give 0.
double ParsePointNumber(std::string_view text) {
    // Leading and trailing blanks are dropped first, so " 2.5 " reads as 2.5.
    text = TrimBlanks(text);
    size_t i = 0;
    const size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    size_t digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0.0;
    }
    size_t end = i;
    // An exponent counts only when it has digits: "2.5e" and "2.5e+" both read as 2.5.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const size_t exponentStart = j;
        while (j < n && text[j] >= '0' && text[j] <= '9') {
            ++j;
        }
        if (j > exponentStart) {
            end = j;
        }
    }
    // from_chars takes no leading '+'.
    const size_t start = (text[0] == '+') ? 1 : 0;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + end, value);
    // An out-of-range value such as "1e400" makes from_chars report an error, and the result is 0.
    if (result.ec != std::errc() || !std::isfinite(value)) {
        return 0.0;
    }
    return value;
}

// A missing module, tooth count or angle reads as 0. x1Stored tells a missing x1 apart from an x1
// that is present but empty.
StoredRow ReadStoredRow(const ProjectDocument& document, std::string_view group) {
    StoredRow row;
    row.module = ReadProjectNumber(document, group, kModuleKey, 0.0);
    row.z1 = ReadProjectInteger(document, group, kZ1Key, 0);
    row.z2 = ReadProjectInteger(document, group, kZ2Key, 0);
    row.beta = ReadProjectNumber(document, group, kBetaKey, 0.0);
    row.x1 = ReadProjectText(document, group, kX1Key, "");
    row.x1Stored = FindProjectValue(document, group, kX1Key) != nullptr;
    return row;
}

}  // namespace

// The header group comes first with the version and tab, then the field groups, then the rows that
// are present.
std::string WriteProject(const ProjectContent& content) {
    ProjectWriter writer;
    writer.Group(kHeaderGroup);
    writer.Entry(kVersionKey, kVersion);
    writer.Entry(kTabKey, content.tab);

    // Each group once, in the order of its first entry; a group without entries never
    // appears because groups are made from entries.
    std::vector<std::pair<std::string_view, std::vector<const ProjectEntry*>>> groups;
    for (const ProjectEntry& entry : content.entries) {
        DENTARO_CHECK(!IsReservedGroup(entry.group),
                      "a field never writes the header or row groups");
        // The search ignores case, so entries under "Gear" and "gear" are written as one group,
        // under the spelling seen first.
        auto it = groups.begin();
        while (it != groups.end() && !EqualIgnoringCase(it->first, entry.group)) {
            ++it;
        }
        if (it == groups.end()) {
            groups.push_back({entry.group, {}});
            it = std::prev(groups.end());
        }
        it->second.push_back(&entry);
    }
    for (const auto& [name, entries] : groups) {
        writer.Group(name);
        // Within a group, the entries keep the order they have in content.entries.
        for (const ProjectEntry* entry : entries) {
            writer.Entry(entry->key, entry->value);
        }
    }

    if (content.pairRow) {
        writer.Row(kPairRowGroup, *content.pairRow);
    }
    if (content.internalRow) {
        writer.Row(kInternalRowGroup, *content.internalRow);
    }
    return writer.Take();
}

ProjectDocument ParseProjectText(std::string_view text) {
    ProjectDocument document;
    // Only group and entry lines count toward the limit; blank lines and comment lines do not.
    size_t stored = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        // A line ends at CR LF, LF or a lone CR, whichever editor wrote it.
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end;
        // CR LF counts as one line end, and a lone CR or a lone LF counts as one each.
        if (pos < text.size() && text[pos] == '\r') {
            ++pos;
            if (pos < text.size() && text[pos] == '\n') {
                ++pos;
            }
        } else if (pos < text.size()) {
            ++pos;
        }

        // Only leading blanks are dropped here; the trailing blanks of a value stay and are
        // handled by the readers.
        while (!line.empty() && IsBlank(line.front())) {
            line.remove_prefix(1);
        }
        if (line.empty() || line.front() == ';') {
            continue;
        }
        // When the limit is exceeded, parsing stops and the lines already read are kept; tooLong
        // then makes ReadProject reject the bytes as a project.
        if (++stored > kMaxProjectLines) {
            document.tooLong = true;
            break;
        }
        if (line.front() == '[') {
            // The group name is the text between '[' and the first ']', or the rest of the line
            // when there is no ']'. It is not trimmed, so "[Keuze] x" gives "Keuze".
            const size_t close = line.find(']');
            const std::string_view name = line.substr(
                1, close == std::string_view::npos ? std::string_view::npos : close - 1);
            document.groups.push_back({std::string(name), {}});
            continue;
        }
        // A line without '=' becomes a key with an empty value.
        const size_t equals = line.find('=');
        std::string_view key = line.substr(0, equals);
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = line.substr(equals + 1);
        }
        while (!key.empty() && IsBlank(key.back())) {
            key.remove_suffix(1);
        }
        while (!value.empty() && IsBlank(value.front())) {
            value.remove_prefix(1);
        }
        // An entry before the first group line is kept under a nameless group.
        if (document.groups.empty()) {
            document.groups.push_back({});
        }
        // Duplicate keys are all kept; FindProjectValue returns the first one in file order.
        document.groups.back().lines.push_back({std::string(key), std::string(value)});
    }
    return document;
}

ProjectReadResult ReadProject(std::string_view bytes) {
    ProjectReadResult result;
    result.document = ParseProjectText(DecodeTextFile(bytes));
    const ProjectDocument& document = result.document;
    result.version = ReadProjectInteger(document, kHeaderGroup, kVersionKey, 0);
    // A file without the header group reads version 0 and is not a project, but the tab and both
    // rows are still read with their fallbacks.
    result.isProject = result.version >= 1 && !document.tooLong;
    result.tab = ReadProjectInteger(document, kHeaderGroup, kTabKey, 0);
    result.pairRow = ReadStoredRow(document, kPairRowGroup);
    result.internalRow = ReadStoredRow(document, kInternalRowGroup);
    return result;
}

// The pointer returned points into the document and stays valid only while the document is
// unchanged.
const std::string* FindProjectValue(const ProjectDocument& document, std::string_view group,
                                    std::string_view key) {
    // A group that appears twice is read as one: its lines in file order.
    for (const ProjectGroup& g : document.groups) {
        if (!EqualIgnoringCase(g.name, group)) {
            continue;
        }
        for (const ProjectLine& line : g.lines) {
            if (EqualIgnoringCase(line.key, key)) {
                return &line.value;
            }
        }
    }
    return nullptr;
}

int64_t ReadProjectInteger(const ProjectDocument& document, std::string_view group,
                           std::string_view key, int64_t fallback) {
    const std::string* value = FindProjectValue(document, group, key);
    // The fallback applies only when the key is missing; a key that is present with a value like
    // "abc" reads as 0.
    return value != nullptr ? ParseInteger(*value) : fallback;
}

std::string ReadProjectText(const ProjectDocument& document, std::string_view group,
                            std::string_view key, std::string_view fallback) {
    const std::string* value = FindProjectValue(document, group, key);
    // The text is trimmed of blanks at both ends; the fallback is returned as given.
    return std::string(value != nullptr ? TrimBlanks(*value) : fallback);
}

double ReadProjectNumber(const ProjectDocument& document, std::string_view group,
                         std::string_view key, double fallback) {
    const std::string* value = FindProjectValue(document, group, key);
    // As with integers, a value that is present but has no digits reads as 0, not as the fallback.
    return value != nullptr ? ParsePointNumber(*value) : fallback;
}
