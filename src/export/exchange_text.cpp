// Numbers and names of the exchange files.
#include "export/exchange_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

bool AppendFixed(std::string& out, double value, int decimals) {
    if (!std::isfinite(value)) {
        return false;
    }
    // For example, -3e-13 with 6 decimals would otherwise print with a minus sign.
    if (std::fabs(value) < 1e-12) {
        value = 0.0;
    }
    // Fixed notation never uses an exponent, so the buffer must hold up to 309 integer digits of a
    // large finite double plus sign, point and the few decimals asked for.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals);
    out.append(buffer, result.ptr);
    return true;
}

namespace {

// Decodes the UTF-8 text into code points; an invalid byte stands for itself (Latin-1).
std::vector<uint32_t> CodePoints(std::string_view text) {
    std::vector<uint32_t> points;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        uint32_t code = 0;
        // The lead byte gives the sequence length and its payload bits. A stray continuation byte
        // (10xxxxxx) or a byte 0xF8–0xFF leaves length 0 and is treated as invalid.
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        }
        // A sequence cut off by the end of the text is invalid, and so is any non-continuation
        // byte inside it.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not characters.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // kSmallest is indexed by length. For example, C0 80 decodes to 0, below 0x80, so it is
        // overlong and rejected. `valid` short-circuits first for length 0.
        valid = valid && code >= kSmallest[length] && code <= 0x10FFFF &&
                !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            // Only the lead byte is consumed, so the bytes after it are decoded again on their
            // own; C0 80 becomes U+00C0 followed by U+0080.
            points.push_back(lead);
            ++i;
            continue;
        }
        points.push_back(code);
        i += static_cast<size_t>(length);
    }
    return points;
}

void AppendHex(std::string& out, uint32_t value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    // Writes the most significant digit first, zero-padded: 0xE9 with 4 digits gives "00E9".
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xF];
    }
}

}  // namespace

std::string StepString(std::string_view utf8) {
    const std::vector<uint32_t> points = CodePoints(utf8);
    std::string out;
    size_t i = 0;
    while (i < points.size()) {
        const uint32_t c = points[i];
        if (c >= 0x20 && c <= 0x7E) {
            if (c == '\'') {
                out += "''";
            } else if (c == '\\') {
                out += "\\\\";
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // A run of characters outside printable ASCII: one \X2\ group of four hex digits per
        // character, or \X4\ with eight when one of them lies beyond the 16-bit plane.
        size_t end = i;
        bool wide = false;
        // Collects the longest run of non-printable code points, control characters such as
        // newline included. One code point above 0xFFFF makes the whole run use eight digits. For
        // example, "é" becomes \X2\00E9\X0\.
        while (end < points.size() && !(points[end] >= 0x20 && points[end] <= 0x7E)) {
            wide = wide || points[end] > 0xFFFF;
            ++end;
        }
        out += wide ? "\\X4\\" : "\\X2\\";
        for (size_t k = i; k < end; ++k) {
            AppendHex(out, points[k], wide ? 8 : 4);
        }
        out += "\\X0\\";
        i = end;
    }
    return out;
}
