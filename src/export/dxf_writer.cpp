// DXF: a minimal AC1009 file of polylines with vertex entities, circles and lines.
#include "export/dxf_writer.h"

#include <cmath>

#include "base/safe_file.h"
#include "export/exchange_text.h"
#include "hub/keyway.h"
#include "texts/text_table.h"

namespace {

// A gear frame placed at (x0, y0) turned by a.
struct Frame {
    // Together with y0, this is where the gear centre lands in the drawing; c and s are the cosine
    // and sine of the turn, so the default frame leaves points unmoved.
    double x0 = 0.0;
    double y0 = 0.0;
    double c = 1.0;
    double s = 0.0;
};

struct DxfText {
    std::string text;
    bool finite = true;

    // Every DXF group code and value sits on its own line ending in CR LF.
    void Line(std::string_view line) {
        text += line;
        text += "\r\n";
    }
    void Number(double value) {
        // AppendFixed is called before `finite` is read, so each number is still attempted after
        // an earlier failure. A non-finite value leaves an empty line; BuildDxfText then throws
        // the whole text away.
        finite = AppendFixed(text, value, 6) && finite;
        text += "\r\n";
    }
};

struct Layers {
    std::string gear;
    std::string hub;
    std::string pitch;
};

void PolylineStart(DxfText& dxf, const std::string& layer) {
    dxf.Line("0");
    dxf.Line("POLYLINE");
    dxf.Line("8");
    dxf.Line(layer);
    // Vertices follow (66 = 1); closed (70 = 1); the base point is always the origin.
    for (const char* line : {"66", "1", "70", "1", "10", "0.0", "20", "0.0", "30", "0.0"}) {
        dxf.Line(line);
    }
}

// Rotates the point by the frame's angle and then shifts it. For example, with a = 90° (c = 0, s =
// 1) the point (1, 0) lands at (x0, y0 + 1).
void Vertex(DxfText& dxf, const std::string& layer, const Frame& f, const Point& p) {
    dxf.Line("0");
    dxf.Line("VERTEX");
    dxf.Line("8");
    dxf.Line(layer);
    dxf.Line("10");
    dxf.Number(f.x0 + p.x * f.c - p.y * f.s);
    dxf.Line("20");
    dxf.Number(f.y0 + p.x * f.s + p.y * f.c);
    dxf.Line("30");
    dxf.Line("0.0");
}

void PolylineEnd(DxfText& dxf, const std::string& layer) {
    dxf.Line("0");
    dxf.Line("SEQEND");
    dxf.Line("8");
    dxf.Line(layer);
}

// A circle about the gear centre; colour 0 keeps the layer's colour.
void Circle(DxfText& dxf, const std::string& layer, int colour, const Frame& f, double radius) {
    dxf.Line("0");
    dxf.Line("CIRCLE");
    dxf.Line("8");
    dxf.Line(layer);
    if (colour != 0) {
        dxf.Line("62");
        dxf.Line(std::to_string(colour));
    }
    dxf.Line("10");
    dxf.Number(f.x0);
    dxf.Line("20");
    dxf.Number(f.y0);
    dxf.Line("30");
    dxf.Line("0.0");
    dxf.Line("40");
    dxf.Number(radius);
}

// Writes one gear as entities in its frame. The outline goes on the gear layer, the hub circle on
// the hub layer, and the pitch circle or line on the pitch layer.
void WriteGear(DxfText& dxf, const Layers& layers, const GearData& gear, double x0, double y0,
               double a) {
    const Frame f{x0, y0, std::cos(a), std::sin(a)};

    // The tooth outline: the first point of every segment after the first repeats the last
    // point of the segment before it.
    PolylineStart(dxf, layers.gear);
    for (size_t k = 0; k < gear.segments.size(); ++k) {
        const ProfileSegment& segment = gear.segments[k];
        // Skipping index 0 after the first segment keeps shared end points from becoming doubled
        // vertices of the closed polyline.
        for (size_t i = k == 0 ? 0 : 1; i < segment.size(); ++i) {
            Vertex(dxf, layers.gear, f, segment[i]);
        }
    }
    PolylineEnd(dxf, layers.gear);

    // Only an external gear with a keyway gets the notched bore outline. Any other bore, including
    // a keyed bore of an internal gear, falls through to a plain circle.
    if (gear.bore > 0.0 && HasKeyway(gear) && gear.isInternal == 0) {
        PolylineStart(dxf, layers.gear);
        for (const Point& p : BoreOutline(gear, 0.001)) {
            Vertex(dxf, layers.gear, f, p);
        }
        PolylineEnd(dxf, layers.gear);
    } else if (gear.bore > 0.0) {
        Circle(dxf, layers.gear, 0, f, gear.bore / 2.0);
    }
    if (HasHub(gear) && gear.isInternal == 0) {
        Circle(dxf, layers.hub, 8, f, gear.hubDiameter / 2.0);
    }
    // The rim of a ring gear is a separate circle around its tooth spaces.
    if (gear.isInternal != 0 && gear.rOuter > 0.0) {
        Circle(dxf, layers.gear, 0, f, gear.rOuter);
    }
    if (gear.isRack != 0) {
        // The pitch line, from the rack's left end along its length; a rack is never turned.
        dxf.Line("0");
        dxf.Line("LINE");
        dxf.Line("8");
        dxf.Line(layers.pitch);
        dxf.Line("62");
        dxf.Line("5");
        dxf.Line("10");
        // The line is written in raw coordinates without the frame's rotation, starting at (x0,
        // y0) and running rackLength to the right.
        dxf.Number(x0);
        dxf.Line("20");
        dxf.Number(y0);
        dxf.Line("30");
        dxf.Line("0.0");
        dxf.Line("11");
        dxf.Number(x0 + gear.rackLength);
        dxf.Line("21");
        dxf.Number(y0);
        dxf.Line("31");
        dxf.Line("0.0");
    } else {
        // Colour 5 is given explicitly, like the rack's pitch line, so pitch geometry stands apart
        // from the outline drawn in the layer colour.
        Circle(dxf, layers.pitch, 5, f, gear.r);
    }
}

}  // namespace

bool BuildDxfText(const ExportPlacement& placement, const TextTable& texts, std::string& out) {
    const Layers layers{texts(TextId::kDxfLayerGear), texts(TextId::kDxfLayerHub),
                        texts(TextId::kDxfLayerPitch)};
    DxfText dxf;
    // Release AC1009, insertion units 4 = millimetres.
    for (const char* line :
         {"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009", "9", "$INSUNITS", "70",
          "4", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"}) {
        dxf.Line(line);
    }
    // recA is dereferenced without a check, since the placement always sets it; recB is optional.
    WriteGear(dxf, layers, *placement.recA, 0.0, 0.0, placement.angleA);
    if (placement.recB != nullptr) {
        WriteGear(dxf, layers, *placement.recB, placement.xB, placement.yB, placement.angleB);
    }
    for (const char* line : {"0", "ENDSEC", "0", "EOF"}) {
        dxf.Line(line);
    }
    // Finiteness is judged once, after every entity has been written, so one bad coordinate
    // anywhere refuses the whole drawing.
    if (!dxf.finite) {
        out.clear();
        return false;
    }
    out = std::move(dxf.text);
    return true;
}

bool WriteDxfFile(const std::string& path, const ExportPlacement& placement, const TextTable& texts,
                  std::string* error) {
    std::string text;
    if (!BuildDxfText(placement, texts, text)) {
        // Only this failure's reason is set here. For a failed write, WriteFileAtomically fills in
        // `error` itself.
        if (error != nullptr) {
            *error = texts(TextId::kExportNotFinite);
        }
        return false;
    }
    return WriteFileAtomically(path, text, error);
}
