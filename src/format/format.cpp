// Locale-independent reading and writing of numbers.
#include "format/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A number too large or too small for a double: its decimal order decides between an
// infinity of its sign and zero.
double OutOfRangeValue(std::string_view number) {
    // The order counts integer digits from the first nonzero one, and for a fraction subtracts one
    // per zero before it; the exponent then adds to it. Example "0.0012e-400": two fraction zeros
    // give -2, the exponent makes -402, so the result is 0. Example "1234e400": four digits give
    // 4, plus 400 is 404, so infinity.
    const bool negative = !number.empty() && number[0] == '-';
    size_t i = (!number.empty() && (number[0] == '-' || number[0] == '+')) ? 1 : 0;
    int64_t order = 0;  // decimal exponent of the leading significant digit, plus one
    bool significant = false;
    bool fraction = false;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            fraction = true;
        } else if (!significant && number[i] == '0') {
            if (fraction) {
                --order;
            }
        } else if (!significant) {
            significant = true;
            if (!fraction) {
                ++order;
            }
        } else if (!fraction) {
            ++order;
        }
    }
    if (i < number.size()) {
        int64_t exponent = 0;
        bool expNegative = false;
        ++i;
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) {
            expNegative = number[i] == '-';
            ++i;
        }
        for (; i < number.size(); ++i) {
            // Clamping keeps a huge exponent from overflowing while still deciding the sign of the
            // order.
            exponent = std::min<int64_t>(exponent * 10 + (number[i] - '0'), 1000000);
        }
        order += expNegative ? -exponent : exponent;
    }
    // Reached only after from_chars reported out of range, so a non-positive order means
    // underflow.
    if (order <= 0) {
        return 0.0;
    }
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
}

}  // namespace

// Only blanks are trimmed, not tabs. The longest numeric prefix is read and anything after it is
// ignored, so "  3,5 mm" gives 3.5.
double ParseNumber(std::string_view text) {
    // Blanks around the number are ignored; the decimal comma of Dutch users counts as a point.
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && text[begin] == ' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == ' ') {
        --end;
    }
    std::string s(text.substr(begin, end - begin));
    for (char& c : s) {
        if (c == ',') {
            c = '.';
        }
    }
    // Longest prefix of the form [sign] digits [. digits] [e [sign] digits].
    size_t i = 0;
    const size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    size_t digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    // Text with no mantissa digit, such as "", "-", "." or "abc", gives 0.
    if (digits == 0) {
        return 0.0;
    }
    size_t mantissaEnd = i;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) {
            ++j;
        }
        size_t expDigits = 0;
        while (j < n && s[j] >= '0' && s[j] <= '9') {
            ++j;
            ++expDigits;
        }
        // An exponent marker without digits stays outside the number, so "2e+" reads as 2.
        if (expDigits > 0) {
            mantissaEnd = j;
        }
    }
    // from_chars does not take a leading '+'.
    size_t start = (s[0] == '+') ? 1 : 0;
    double value = 0.0;
    auto result = std::from_chars(s.data() + start, s.data() + mantissaEnd, value);
    // The same prefix, sign included, goes to OutOfRangeValue, which picks a signed infinity or
    // zero.
    if (result.ec == std::errc::result_out_of_range) {
        return OutOfRangeValue(std::string_view(s).substr(0, mantissaEnd));
    }
    return value;
}

// In whole mode tabs are skipped as well as blanks, and a digit must follow the optional sign.
// Otherwise only blanks are skipped and a leading point or comma is accepted, so "\t7" counts only
// in whole mode and ",5" only outside it.
bool StartsWithNumber(std::string_view text, bool whole) {
    size_t i = 0;
    const char blank2 = whole ? '\t' : ' ';
    while (i < text.size() && (text[i] == ' ' || text[i] == blank2)) {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    auto digit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    if (digit(i)) {
        return true;
    }
    // ".5" and ",5" are numbers too, but not to the whole-number reader.
    return !whole && i < text.size() && (text[i] == '.' || text[i] == ',') && digit(i + 1);
}

// Skips blanks and tabs and stops at the first non-digit; text without digits gives 0.
int64_t ParseInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate toward the sign so that the most negative value is reachable; a number
    // beyond 64 bits saturates instead of overflowing.
    int64_t value = 0;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        if (negative) {
            // The test is the rearranged form of value * 10 - digit < kMin. Once saturated, the
            // value stays at kMin for every later digit, because the test keeps holding.
            if (value < (kMin + digit) / 10) {
                value = kMin;
                continue;
            }
            value = value * 10 - digit;
        } else {
            // The same check mirrored: value * 10 + digit must not exceed kMax.
            if (value > (kMax - digit) / 10) {
                value = kMax;
                continue;
            }
            value = value * 10 + digit;
        }
    }
    return value;
}

std::string FormatFixed(double x, int decimals) {
    if (decimals < 0) {
        decimals = 0;
    }
    if (std::isnan(x)) {
        return "nan";
    }
    if (std::isinf(x)) {
        return x < 0 ? "-inf" : "inf";
    }
    // A value below half a unit of the last decimal prints as plain zeros. Example: -0.00004 with
    // 4 decimals becomes "0.0000", not "-0.0000".
    if (std::fabs(x) < 0.5 * std::pow(10.0, -decimals)) {
        x = 0.0;
    }
    char buffer[400];
    auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), x, std::chars_format::fixed, decimals);
    std::string out(buffer, result.ptr);
    // A value that rounds to zero carries no sign.
    if (!out.empty() && out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) {
        out.erase(0, 1);
    }
    return out;
}

std::string FormatModule(double x) {
    return FormatTrimmed(x, 3);
}

// Zeros are stripped only when there is a point, so "120" stays whole. Example: 2.500 gives "2.5"
// and 3.000 gives "3"; "nan" and "inf" pass unchanged.
std::string FormatTrimmed(double x, int decimals) {
    std::string out = FormatFixed(x, decimals);
    if (out.find('.') != std::string::npos) {
        while (!out.empty() && out.back() == '0') {
            out.pop_back();
        }
        if (!out.empty() && out.back() == '.') {
            out.pop_back();
        }
    }
    return out;
}

std::string FormatInteger(int64_t n) {
    return std::to_string(n);
}
