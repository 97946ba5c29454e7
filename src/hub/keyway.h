// Keyways after DIN 6885-1 and hubs: sizing, checks, the bore outline and the report lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/gear_data.h"

struct TextTable;

struct KeySize {
    bool found = false;
    double b = 0.0;   // key width, mm
    double h = 0.0;   // key height, mm
    double t2 = 0.0;  // keyway depth in the hub, mm
    double t1 = 0.0;  // keyway depth in the shaft, mm
};

KeySize LookupKeySize(double bore);
bool HasKeyway(const GearData& gear);
bool HasHub(const GearData& gear);
double KeywayRadius(const GearData& gear);
// The bore polygon with the keyway notch on +x, within the chord tolerance (mm).
std::vector<Point> BoreOutline(const GearData& gear, double tolerance);
// A keyway of the hub window: none, the DIN 6885-1 size for the bore, or a size typed in.
enum class KeywayKind { None = 0, Din = 1, Custom = 2 };

// What the user chose for one gear in the hub window.
struct HubInput {
    KeywayKind keyway = KeywayKind::None;
    double keyWidth = 0.0;  // custom keyway, mm
    double keyDepth = 0.0;
    HubSide hub = HubSide::None;
    double hubDiameter = 0.0;  // mm, 0 = sized automatically
    double hubLength = 0.0;
};

// What the hub window's fields show after a check.
struct HubFieldEcho {
    bool fieldsChecked = false;  // false: the gear takes no keyway, the fields stay as they are
    bool customEnabled = false;  // width and depth can be typed (custom keyway)
    bool showKeySize = false;    // the standard key size (empty: none) is written into the fields
    std::string keyWidthText;
    std::string keyDepthText;
};

// Checks the user's keyway and hub for the gear and sets its hub and keyway fields.
HubFieldEcho ApplyHubAndKeyway(const HubInput& input, GearData& gear, const TextTable& texts);
// The keyway and hub lines of the gear data block (CR LF ended), possibly empty.
std::string KeywayReportLines(const GearData& gear, const TextTable& texts);
