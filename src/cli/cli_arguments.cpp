// Reading the values of dentaro_cli's options.
#include "cli/cli_arguments.h"

#include <limits>
#include <sstream>

#include "format/format.h"

// Throws rather than exits, so `main` can catch the UsageError at one place, print its message
// with the hint to `--help` and return 2; every check in this file and in `cli_main.cpp` ends this
// way.
void Fail(const std::string& message) {
    throw UsageError{message};
}

// Takes an optional sign and then only the digits 0 to 9, with at least one of them, so "+", "-",
// "1.5", " 7" and "" are all refused before ParseInteger sees the text.
int64_t ToInteger(const std::string& text, const std::string& what) {
    if (text.empty()) {
        Fail("missing number in " + what);
    }
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) {
        Fail("not a whole number: " + text + " in " + what);
    }
    for (size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9') {
            Fail("not a whole number: " + text + " in " + what);
        }
    }
    // Eighteen characters, sign included, stay below 2^63 (about 9.22e18), so any text that passes
    // fits an int64_t. "-999999999999999999" has 19 characters and is refused.
    if (text.size() > 18) {
        Fail("number out of range: " + text + " in " + what);
    }
    return ParseInteger(text);
}

int ToInt(const std::string& text, const std::string& what) {
    const int64_t value = ToInteger(text, what);
    // Checks the range on the 64-bit value, so "3000000000" is refused here instead of wrapping on
    // the cast below.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Fail("number out of range: " + text + " in " + what);
    }
    return static_cast<int>(value);
}

std::vector<int> ToInts(const std::string& text, size_t count, const std::string& what) {
    std::vector<int> values;
    std::stringstream in(text);
    std::string piece;
    // Each piece goes through ToInt, so an empty piece as in "1,,2" fails as a missing number. For
    // example "10,20,3" with count 3 gives {10, 20, 3}.
    while (std::getline(in, piece, ',')) {
        values.push_back(ToInt(piece, what));
    }
    if (values.size() != count) {
        Fail(what + " needs " + std::to_string(count) + " comma-separated whole numbers");
    }
    return values;
}

std::pair<std::string, std::string> SplitAssignment(const std::string& text,
                                                    const std::string& what) {
    // Splits at the first '=' only, so the value may itself contain '=': "Note=a=b" gives "Note"
    // and "a=b". The left part may be empty; the caller checks it as a control name.
    const size_t eq = text.find('=');
    if (eq == std::string::npos) {
        Fail(what + " needs ID=VALUE, got: " + text);
    }
    return {text.substr(0, eq), text.substr(eq + 1)};
}
