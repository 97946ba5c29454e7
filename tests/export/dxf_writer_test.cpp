// The DXF text of an export: the frame, the entities of each gear and their order, layers in
// both languages, the place and angle of each gear, and files written whole or not at all.
#include "export/dxf_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/external_outline.h"
#include "geometry/gear_setup.h"
#include "geometry/rack_outline.h"
#include "geometry/ring_outline.h"
#include "texts/text_table.h"

namespace {

namespace fs = std::filesystem;
// Angles of the placements below are fractions of this.
constexpr double kPi = std::numbers::pi;

// A made-up body of two segments: the square (1,0) (0,1) (-1,0) (0,-1), reference radius 0.8.
GearData Square() {
    // The writer is given this body directly, without a generator; of its fields only the segments
    // and r appear in the expected text of the first test.
    GearData g;
    g.valid = 1;
    g.z = 4;
    g.mn = 0.5;
    g.r = 0.8;
    g.b = 1.0;
    // The segments meet at (-1,0) and close at (1,0): the expected polyline writes the shared
    // point once and repeats (1,0) as its last vertex, five vertices in all.
    g.segments = {{{1, 0}, {0, 1}, {-1, 0}}, {{-1, 0}, {0, -1}, {1, 0}}};
    return g;
}

// The bore is given as a diameter: SpurGear(20.0) yields a GEAR circle of radius 10.000000 in the
// second test.
GearData SpurGear(double bore) {
    GearData g;
    SetExternalGear(g, 2.0, 20, 0.0, 20.0, 20.0, bore, 0.0, 0.0, 1);
    GenerateExternalGear(g, 1);
    return g;
}

// Splits DXF text at CR LF; a tail without CR LF fails the test and is dropped, and empty text
// gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos) {
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Fails the test when the build is refused, yet still returns whatever text the build left behind.
std::string Dxf(const ExportPlacement& placement, const TextTable& texts = EnglishTexts()) {
    std::string text;
    EXPECT_TRUE(BuildDxfText(placement, texts, text));
    return text;
}

// The entity kinds and layers in file order, e.g. "POLYLINE GEAR".
std::vector<std::string> Entities(const std::string& text) {
    // Lines alternate group code and value, hence the step of two; the layer is taken two lines
    // after the entity name, which holds because every entity in the expected text has group 8
    // right after its name.
    const std::vector<std::string> lines = Lines(text);
    std::vector<std::string> entities;
    for (size_t i = 0; i + 3 < lines.size(); i += 2) {
        if (lines[i] == "0" &&
            (lines[i + 1] == "POLYLINE" || lines[i + 1] == "CIRCLE" || lines[i + 1] == "LINE")) {
            entities.push_back(lines[i + 1] + " " + lines[i + 3]);
        }
    }
    return entities;
}

// The (x, y) of every VERTEX of the n-th polyline (from 0).
std::vector<std::pair<std::string, std::string>> Vertices(const std::string& text, int n) {
    const std::vector<std::string> lines = Lines(text);
    std::vector<std::pair<std::string, std::string>> vertices;
    // Starts at -1 so that the first POLYLINE seen becomes number 0.
    int polyline = -1;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        if (lines[i] == "0" && lines[i + 1] == "POLYLINE") {
            ++polyline;
        }
        if (polyline == n && lines[i] == "0" && lines[i + 1] == "VERTEX") {
            // After "0", "VERTEX" come "8", the layer, "10", x, "20", y, so x and y are five and
            // seven lines on.
            vertices.emplace_back(lines[i + 5], lines[i + 7]);
        }
    }
    return vertices;
}

TEST(DxfWriter, AGearWithoutBoreIsItsOutlineAndPitchCircle) {
    const GearData square = Square();
    ExportPlacement placement;
    placement.recA = &square;
    // Only the GEAR polyline and the PITCH circle appear; the polyline has group 70 set to 1, the
    // pitch circle sets its colour with group 62, and the vertices keep the body's own order.
    const std::string expected =
        "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\nAC1009\r\n9\r\n$"
        "INSUNITS\r\n70\r\n4\r\n"
        "0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n"
        "0\r\nPOLYLINE\r\n8\r\nGEAR\r\n66\r\n1\r\n70\r\n1\r\n10\r\n0.0\r\n20\r\n0.0\r\n30\r\n0."
        "0\r\n"
        "0\r\nVERTEX\r\n8\r\nGEAR\r\n10\r\n1.000000\r\n20\r\n0.000000\r\n30\r\n0.0\r\n"
        "0\r\nVERTEX\r\n8\r\nGEAR\r\n10\r\n0.000000\r\n20\r\n1.000000\r\n30\r\n0.0\r\n"
        "0\r\nVERTEX\r\n8\r\nGEAR\r\n10\r\n-1.000000\r\n20\r\n0.000000\r\n30\r\n0.0\r\n"
        "0\r\nVERTEX\r\n8\r\nGEAR\r\n10\r\n0.000000\r\n20\r\n-1.000000\r\n30\r\n0.0\r\n"
        "0\r\nVERTEX\r\n8\r\nGEAR\r\n10\r\n1.000000\r\n20\r\n0.000000\r\n30\r\n0.0\r\n"
        "0\r\nSEQEND\r\n8\r\nGEAR\r\n"
        "0\r\nCIRCLE\r\n8\r\nPITCH\r\n62\r\n5\r\n10\r\n0.000000\r\n20\r\n0.000000\r\n30\r\n0.0\r\n"
        "40\r\n0.800000\r\n"
        "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    EXPECT_EQ(Dxf(placement), expected);
}

TEST(DxfWriter, BoreKeywayHubAndRimEntitiesInTheirOrder) {
    GearData plain = SpurGear(20.0);
    GearData keyed = plain;
    keyed.keyWidth = 6.0;
    keyed.keyDepthHub = 2.8;
    GearData hub = keyed;
    // The hub copy keeps the keyway, so its list holds the notch polyline as well as the HUB
    // circle.
    hub.hubSide = HubSide::Both;
    hub.hubDiameter = 30.0;
    hub.hubLength = 5.0;
    GearData rack;
    GenerateRack(rack, 2.0, 20.0, 0.0, 1, 10, 15.0, 20.0, 0.0, 1);
    GearData ring;
    GenerateRingGear(ring, 2.0, 60, 0.0, 20.0, 20.0, 6.0, 0.0, 0.0, 1, 1, 0.0);
    // Stops here if the ring could not be generated, since its outline is exported below.
    ASSERT_EQ(ring.valid, 1);
    struct Case {
        const char* name;
        const GearData* gear;
        std::vector<std::string> entities;
    };
    // Each list is the file order: a keyway's notch is written as a second GEAR polyline instead
    // of a bore circle, the hub circle comes before the pitch circle, and a rack gets a pitch LINE
    // instead of a circle.
    const Case kCases[] = {
        {"plain bore: a circle", &plain, {"POLYLINE GEAR", "CIRCLE GEAR", "CIRCLE PITCH"}},
        {"keyway: a second polyline", &keyed, {"POLYLINE GEAR", "POLYLINE GEAR", "CIRCLE PITCH"}},
        {"hub", &hub, {"POLYLINE GEAR", "POLYLINE GEAR", "CIRCLE HUB", "CIRCLE PITCH"}},
        {"rack: a pitch line", &rack, {"POLYLINE GEAR", "LINE PITCH"}},
        {"ring: outline, rim and pitch circle",
         &ring,
         {"POLYLINE GEAR", "CIRCLE GEAR", "CIRCLE PITCH"}},
    };
    for (const Case& c : kCases) {
        ExportPlacement placement;
        placement.recA = c.gear;
        EXPECT_EQ(Entities(Dxf(placement)), c.entities) << c.name;
    }

    ExportPlacement placement;
    placement.recA = &plain;
    // The plain bore of 20 is a GEAR circle of radius 10 at the origin.
    EXPECT_NE(Dxf(placement).find("0\r\nCIRCLE\r\n8\r\nGEAR\r\n10\r\n0.000000\r\n20\r\n0.000000\r\n"
                                  "30\r\n0.0\r\n40\r\n10.000000\r\n"),
              std::string::npos);
    // The keyway notch lies on +x: it starts at the upper keyway edge on the bore and ends
    // with the two corners of its bottom.
    placement.recA = &keyed;
    const auto notch = Vertices(Dxf(placement), 1);
    ASSERT_GE(notch.size(), 3u);
    // Bore radius 10 and half key width 3 put the first point at (sqrt(100 - 9), 3) = (9.539392,
    // 3); the notch bottom lies at 10 + 2.8 = 12.8.
    EXPECT_EQ(notch.front(), std::make_pair(std::string("9.539392"), std::string("3.000000")));
    EXPECT_EQ(notch[notch.size() - 2],
              std::make_pair(std::string("12.800000"), std::string("-3.000000")));
    EXPECT_EQ(notch.back(), std::make_pair(std::string("12.800000"), std::string("3.000000")));
    placement.recA = &hub;
    // Hub diameter 30 gives radius 15; the hub circle carries colour 8.
    EXPECT_NE(Dxf(placement).find("0\r\nCIRCLE\r\n8\r\nHUB\r\n62\r\n8\r\n10\r\n0.000000\r\n20\r\n"
                                  "0.000000\r\n30\r\n0.0\r\n40\r\n15.000000\r\n"),
              std::string::npos);
    placement.recA = &rack;
    // The pitch line runs along y = 0 from x = 0 to 62.831853, which is 20π.
    EXPECT_NE(Dxf(placement).find("0\r\nLINE\r\n8\r\nPITCH\r\n62\r\n5\r\n10\r\n0.000000\r\n20\r\n"
                                  "0.000000\r\n30\r\n0.0\r\n11\r\n62.831853\r\n21\r\n0.000000\r\n"
                                  "31\r\n0.0\r\n"),
              std::string::npos);
}

TEST(DxfWriter, TheSecondGearStandsAtItsPlaceTurnedAndItsCirclesUnturned) {
    const GearData square = Square();
    ExportPlacement placement;
    placement.recA = &square;
    placement.angleA = kPi / 2.0;  // (1, 0) goes to (6e-17, 1): no "-0.000000"
    placement.recB = &square;
    placement.xB = 10.0;
    placement.yB = -2.5;
    placement.angleB = kPi;
    const std::string text = Dxf(placement);
    // Gear A turns (1,0) to (0,1) and (0,1) to (-1,0); gear B turns by π, sending (1,0) to (-1,0)
    // and (0,1) to (0,-1), then moves by (10,-2.5), giving (9,-2.5) and (10,-3.5).
    const auto first = Vertices(text, 0);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0], std::make_pair(std::string("0.000000"), std::string("1.000000")));
    EXPECT_EQ(first[1], std::make_pair(std::string("-1.000000"), std::string("0.000000")));
    const auto second = Vertices(text, 1);
    ASSERT_EQ(second.size(), 5u);
    EXPECT_EQ(second[0], std::make_pair(std::string("9.000000"), std::string("-2.500000")));
    EXPECT_EQ(second[1], std::make_pair(std::string("10.000000"), std::string("-3.500000")));
    // The second pitch circle is only moved to B's centre; its radius stays 0.8.
    EXPECT_NE(text.find("10\r\n10.000000\r\n20\r\n-2.500000\r\n30\r\n0.0\r\n40\r\n0.800000\r\n"),
              std::string::npos);
    EXPECT_EQ(text.find("-0.000000"), std::string::npos);
}

TEST(DxfWriter, DutchLayers) {
    GearData g = SpurGear(20.0);
    g.hubSide = HubSide::Left;
    g.hubDiameter = 30.0;
    g.hubLength = 5.0;
    ExportPlacement placement;
    placement.recA = &g;
    // Dutch texts rename GEAR, HUB and PITCH to TANDWIEL, NAAF and STEEKCIRKEL; one hub side still
    // gives a single hub circle.
    EXPECT_EQ(Entities(Dxf(placement, DutchTexts())),
              (std::vector<std::string>{"POLYLINE TANDWIEL", "CIRCLE TANDWIEL", "CIRCLE NAAF",
                                        "CIRCLE STEEKCIRKEL"}));
}

TEST(DxfWriter, NoFileFromACoordinateThatIsNotANumber) {
    GearData square = Square();
    // Puts NaN in the y of the middle point of the second segment.
    square.segments[1][1].y = std::numeric_limits<double>::quiet_NaN();
    ExportPlacement placement;
    placement.recA = &square;
    std::string text = "old";
    // A refused build empties the text it was given, old content included.
    EXPECT_FALSE(BuildDxfText(placement, EnglishTexts(), text));
    EXPECT_TRUE(text.empty());

    const fs::path path =
        fs::temp_directory_path() / ("dentaro_nan_" + std::to_string(getpid()) + ".dxf");
    std::string error;
    EXPECT_FALSE(WriteDxfFile(path.string(), placement, EnglishTexts(), &error));
    EXPECT_FALSE(error.empty());
    // The failed export leaves no file behind.
    EXPECT_FALSE(fs::exists(path));
}

// A write that fails halfway, as on a full disk, is reported and leaves the old file whole.
TEST(DxfWriter, AFailedWriteIsReportedAndKeepsTheOldFile) {
    const fs::path folder = fs::temp_directory_path() / ("dentaro_dxf_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "gear.dxf";
    // The old content that a failed write must leave intact.
    std::ofstream(path, std::ios::binary) << "old drawing";
    const GearData g = SpurGear(20.0);
    ExportPlacement placement;
    placement.recA = &g;

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With the signal ignored, writing past the size limit fails with an error instead of ending
    // the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // The test relies on 4096 bytes being less than the DXF of the spur gear, so the export runs
    // into the limit partway.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = WriteDxfFile(path.string(), placement, EnglishTexts(), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    std::ifstream in(path, std::ios::binary);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), "old drawing");
    // One entry in the folder, gear.dxf itself: no partial or temporary file was left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

}  // namespace
