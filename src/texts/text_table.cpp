// The English and the Dutch text table, built from the rows of the .def files.
#include "texts/text_table.h"

#include "base/check.h"

namespace {

// Each row of all_texts.def expands to its English column, in the order of the file.
const char* const kEnglishRows[] = {
#define DENTARO_TEXT(id, en, nl) en,
#include "texts/all_texts.def"
#undef DENTARO_TEXT
};

const char* const kDutchRows[] = {
#define DENTARO_TEXT(id, en, nl) nl,
#include "texts/all_texts.def"
#undef DENTARO_TEXT
};

// These checks compare only the row count with `TextId::kCount`.
static_assert(sizeof(kEnglishRows) / sizeof(kEnglishRows[0]) ==
              static_cast<size_t>(TextId::kCount));
static_assert(sizeof(kDutchRows) / sizeof(kDutchRows[0]) == static_cast<size_t>(TextId::kCount));

TextTable MakeTable(Lang lang, const char* const* rows) {
    TextTable table;
    table.lang = lang;
    table.entries.reserve(static_cast<size_t>(TextId::kCount));
    for (int i = 0; i < static_cast<int>(TextId::kCount); ++i) {
        // A null row becomes an empty string.
        table.entries.emplace_back(rows[i] ? rows[i] : "");
    }
    return table;
}

}  // namespace

const TextTable& EnglishTexts() {
    // The table is built once, on the first call, and the same table is returned on every later
    // call.
    static const TextTable table = MakeTable(Lang::En, kEnglishRows);
    return table;
}

const TextTable& DutchTexts() {
    static const TextTable table = MakeTable(Lang::Nl, kDutchRows);
    return table;
}

const TextTable& TextsFor(Lang lang) {
    // Any language other than Nl gets the English table.
    return lang == Lang::Nl ? DutchTexts() : EnglishTexts();
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> pieces) {
    std::string out;
    out.reserve(pattern.size() + 32);
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Only a single digit in braces is a placeholder. Fill("{1} of {0}", {"a", "b"}) gives "b
        // of a", while "{10}" is copied as literal text.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(pattern[i + 1] - '0');
            DENTARO_CHECK(n < pieces.size(), "a placeholder has a piece to fill it");
            // A placeholder without a matching piece is reported by the check; if execution
            // continues, nothing is inserted for it.
            if (n < pieces.size()) {
                out += *(pieces.begin() + n);
            }
            // This skips the digit and the closing brace.
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}
