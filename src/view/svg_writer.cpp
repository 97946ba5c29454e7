// The scene as an SVG 1.1 document: the background, paths filled even-odd and stroked,
// and texts, with numbers written independently of the locale.
#include "view/svg_writer.h"

#include <cmath>
#include <string>

#include "format/format.h"

namespace {

// Three decimals are a thousandth of a pixel; trailing zeros are left off.
std::string Number(double v) {
    // A non-finite value is written as 0, so every attribute still holds a number.
    if (!std::isfinite(v)) {
        v = 0.0;
    }
    // Zeros are trimmed only after a decimal point, so "100" keeps its zeros while "12.500"
    // becomes "12.5" and "3.000" becomes "3".
    std::string s = FormatFixed(v, 3);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') {
            s.pop_back();
        }
        if (s.back() == '.') {
            s.pop_back();
        }
    }
    return s;
}

// Alpha is left out here and written separately as an opacity.
std::string Rgb(Colour c) {
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
           ")";
}

// Alpha 0 to 255 is mapped to 0 to 1, for example 220 becomes 0.863.
std::string Opacity(Colour c) {
    return FormatFixed(c.a / 255.0, 3);
}

// Characters that XML forbids in text are dropped; markup characters are escaped.
std::string EscapeXml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // The unsigned copy makes bytes of 0x80 and above, such as UTF-8 sequences, compare as
        // large and pass through unchanged.
        const unsigned char u = static_cast<unsigned char>(ch);
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // Below 0x20, XML 1.0 allows only tab, line feed and carriage return.
                if (u >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r') {
                    out += ch;
                }
                break;
        }
    }
    return out;
}

// All sub-paths go into one d attribute, each starting with M; empty sub-paths are skipped, and a
// path with no points writes no element.
void WritePath(const ScenePath& path, std::ostream& out) {
    std::string d;
    for (const SubPath& sub : path.subPaths) {
        if (sub.points.empty()) {
            continue;
        }
        for (size_t i = 0; i < sub.points.size(); ++i) {
            d += i == 0 ? (d.empty() ? "M" : " M") : " L";
            d += Number(sub.points[i].x);
            d += ' ';
            d += Number(sub.points[i].y);
        }
        if (sub.closed) {
            d += " Z";
        }
    }
    if (d.empty()) {
        return;
    }
    // Every path uses even-odd filling, so a figure inside another, such as a bore, leaves a hole.
    out << "<path d=\"" << d << "\" fill-rule=\"evenodd\"";
    if (path.filled) {
        out << " fill=\"" << Rgb(path.fillColour) << "\" fill-opacity=\""
            << Opacity(path.fillColour) << "\"";
    } else {
        out << " fill=\"none\"";
    }
    if (path.stroked) {
        out << " stroke=\"" << Rgb(path.strokeColour) << "\" stroke-opacity=\""
            << Opacity(path.strokeColour) << "\" stroke-width=\"" << Number(path.strokeWidth)
            << "\"";
        if (!path.dashPattern.empty()) {
            out << " stroke-dasharray=\"";
            // Dash lengths are separated by spaces, in px like the stroke width.
            for (size_t i = 0; i < path.dashPattern.size(); ++i) {
                out << (i ? " " : "") << Number(path.dashPattern[i]);
            }
            out << "\"";
        }
    } else {
        out << " stroke=\"none\"";
    }
    out << "/>\n";
}

void WriteText(const SceneText& text, std::ostream& out) {
    // SVG places text by its baseline, so the top-left y is converted first.
    out << "<text x=\"" << Number(text.topLeft.x) << "\" y=\"" << Number(TextBaselineY(text))
        << "\" font-family=\"Segoe UI, DejaVu Sans, sans-serif\" font-size=\""
        << Number(text.pixelSize) << "px\" fill=\"" << Rgb(text.colour) << "\" fill-opacity=\""
        << Opacity(text.colour) << "\" xml:space=\"preserve\">" << EscapeXml(text.text)
        << "</text>\n";
}

}  // namespace

void WriteSvg(const Scene& scene, std::ostream& out) {
    const std::string w = Number(scene.width);
    const std::string h = Number(scene.height);
    // A viewBox equal to the size makes one user unit one pixel.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << w
        << "px\" height=\"" << h << "px\" viewBox=\"0 0 " << w << " " << h << "\">\n";
    // Nothing outside the canvas shows, as on screen.
    out << "<defs><clipPath id=\"canvas\"><rect x=\"0\" y=\"0\" width=\"" << w << "\" height=\""
        << h << "\"/></clipPath></defs>\n";
    // The background rect stands outside the clipped group and covers the whole canvas.
    out << "<rect x=\"0\" y=\"0\" width=\"" << w << "\" height=\"" << h << "\" fill=\""
        << Rgb(scene.background) << "\" fill-opacity=\"" << Opacity(scene.background) << "\"/>\n";
    out << "<g clip-path=\"url(#canvas)\">\n";
    // Items are written in scene order, so later items paint over earlier ones.
    for (const SceneItem& item : scene.items) {
        if (item.kind == SceneItem::Kind::Path) {
            WritePath(item.path, out);
        } else {
            WriteText(item.text, out);
        }
    }
    out << "</g>\n</svg>\n";
}
