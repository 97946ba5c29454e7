// The STEP text of an export: header and product, entity numbering, the faces each kind of gear
// is made of, names in both languages, and the designs of which no file is made.
#include "export/step_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "geometry/external_outline.h"
#include "geometry/gear_setup.h"
#include "geometry/rack_outline.h"
#include "geometry/ring_outline.h"
#include "texts/text_table.h"

namespace {

namespace fs = std::filesystem;
constexpr double kPi = std::numbers::pi;

// Builds an external gear from a tooth count, helix angle in degrees, face width and bore
// diameter, and generates its outline so that segments is filled before export; the other
// arguments stay fixed for every test.
GearData Gear(int64_t z, double betaDeg, double b, double bore) {
    GearData g;
    SetExternalGear(g, 2.0, z, 0.0, 20.0, b, bore, 0.0, betaDeg, 1);
    GenerateExternalGear(g, 1);
    return g;
}

// Renders a placement to STEP text in memory, so the tests never touch the disk. The time is
// fixed, which keeps the FILE_NAME stamp the same on every run, and any result other than Written
// fails the calling test.
std::string Step(const ExportPlacement& placement, const std::string& path = "gear.stp",
                 const TextTable& texts = EnglishTexts()) {
    std::string text;
    EXPECT_EQ(BuildStepText(path, placement, texts, {2024, 5, 1, 13, 45, 7}, text),
              StepResult::Written);
    return text;
}

// Puts a single gear in slot A, exports it under the default path "gear.stp", and so gets the
// product name "gear".
std::string StepOf(const GearData& gear, const TextTable& texts = EnglishTexts()) {
    ExportPlacement placement;
    placement.recA = &gear;
    return Step(placement, "gear.stp", texts);
}

// The entity lines "#n=...;" of a file, by number.
std::vector<std::string> Entities(const std::string& text) {
    // Index 0 holds an empty string, so each body sits at the index equal to its entity number and
    // e[n] reads as entity #n.
    std::vector<std::string> bodies{""};
    size_t start = text.find("DATA;\r\n");
    EXPECT_NE(start, std::string::npos);
    // Skips the seven characters of "DATA;\r\n". The loop then stops at the first line that does
    // not begin with '#', which is the closing "ENDSEC;".
    start += 7;
    while (start < text.size() && text[start] == '#') {
        const size_t end = text.find(";\r\n", start);
        const size_t eq = text.find('=', start);
        // The number between '#' and the first '=' must equal the count of bodies collected so
        // far. A skipped or repeated number therefore fails right here, before any test looks up
        // an entity by position.
        EXPECT_EQ(std::stoll(text.substr(start + 1, eq - start - 1)),
                  static_cast<long long>(bodies.size()))
            << "entities are numbered from 1 without gaps";
        bodies.push_back(text.substr(eq + 1, end - eq - 1));
        // Steps past ";\r\n" to the start of the next line.
        start = end + 3;
    }
    return bodies;
}

int Count(const std::vector<std::string>& bodies, const std::string& prefix) {
    int n = 0;
    for (const std::string& body : bodies) {
        // rfind with position 0 only matches at the start, so this counts the bodies that begin
        // with the prefix.
        n += body.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return n;
}

TEST(StepWriter, HeaderProductAndTheFirstEntities) {
    const GearData g = Gear(20, 0.0, 20.0, 0.0);
    ExportPlacement placement;
    placement.recA = &g;
    // A Windows path with a blank in it. The product name is only the file name without its
    // extension, and FILE_NAME keeps the extension.
    const std::string text = Step(placement, "C:\\gears\\my gear.step");
    EXPECT_EQ(
        text.substr(0, text.find("DATA;")),
        "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('Involute gear'),'2;1');\r\n"
        "FILE_NAME('my gear.step','2024-05-01T13:45:07',(''),(''),'Dentaro','Dentaro','');\r\n"
        "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\r\nENDSEC;\r\n");
    // The 28 characters are "ENDSEC;\r\n" (9) plus "END-ISO-10303-21;\r\n" (19).
    EXPECT_EQ(text.substr(text.size() - 28), "ENDSEC;\r\nEND-ISO-10303-21;\r\n");
    const std::vector<std::string> e = Entities(text);
    EXPECT_EQ(e[4], "PRODUCT('my gear','my gear','',(#3))");
    EXPECT_EQ(e[14], "DIRECTION('',(0.,0.,1.))");
    EXPECT_EQ(e[16], "CARTESIAN_POINT('',(0.000000,0.000000,0.000000))");
    EXPECT_EQ(e[17], "AXIS2_PLACEMENT_3D('',#16,#14,#15)");
    // The representation is second to last. It lists placement #17 and then one solid per gear, so
    // a single gear gives exactly one captured reference.
    const std::string& representation = e[e.size() - 2];
    EXPECT_TRUE(std::regex_match(
        representation,
        std::regex(R"(ADVANCED_BREP_SHAPE_REPRESENTATION\('my gear',\(#17,#(\d+)\),#13\))")))
        << representation;
    // The definition closes the file and points at the representation, whose number is e.size() -
    // 2 because index equals entity number.
    EXPECT_EQ(e.back(),
              "SHAPE_DEFINITION_REPRESENTATION(#8,#" + std::to_string(e.size() - 2) + ")");
    EXPECT_EQ(text.find("-0.000000"), std::string::npos) << "no sign on exact zeros";

    // Every reference points back to an entity already written.
    const std::regex reference(R"(#(\d+))");
    // Each entity may only refer to lower numbers, so a reader never meets a reference to an
    // entity not yet defined.
    for (size_t n = 1; n < e.size(); ++n) {
        for (std::sregex_iterator it(e[n].begin(), e[n].end(), reference), end; it != end; ++it) {
            EXPECT_LT(std::stoul((*it)[1]), n) << "#" << n << "=" << e[n];
        }
    }
}

TEST(StepWriter, ProductNamesFromAnyFileName) {
    struct Case {
        const char* path;
        const char* product;
        const char* fileName;
    };
    // The product name drops only a final extension that has no blank in it. So "a.b.stp" loses
    // ".stp", while "dot. with blank" and a trailing point stay whole. Apostrophes are doubled, as
    // a STEP string requires.
    const Case kCases[] = {
        {"/home/engineer/a.b.stp", "a.b", "a.b.stp"},
        {"C:\\gears\\my gear.step", "my gear", "my gear.step"},
        {"/tmp/no extension", "no extension", "no extension"},
        {"/tmp/dot. with blank", "dot. with blank", "dot. with blank"},
        {"/tmp/ends in a point.", "ends in a point.", "ends in a point."},
        {"/tmp/O'Brien's gear.stp", "O''Brien''s gear", "O''Brien''s gear.stp"},
        {"/tmp/tandwiel \xc3\xb8"
         "20.stp",
         "tandwiel \\X2\\00F8\\X0\\20", "tandwiel \\X2\\00F8\\X0\\20.stp"},
    };
    const GearData g = Gear(12, 0.0, 10.0, 0.0);
    ExportPlacement placement;
    placement.recA = &g;
    for (const Case& c : kCases) {
        const std::string text = Step(placement, c.path);
        const std::vector<std::string> e = Entities(text);
        EXPECT_EQ(e[4], std::string("PRODUCT('") + c.product + "','" + c.product + "','',(#3))")
            << c.path;
        EXPECT_NE(text.find(std::string("FILE_NAME('") + c.fileName + "','"), std::string::npos)
            << c.path;
        EXPECT_EQ(
            e[e.size() - 2].rfind(
                std::string("ADVANCED_BREP_SHAPE_REPRESENTATION('") + c.product + "',(#17,#", 0),
            0u)
            << c.path;
    }
}

TEST(StepWriter, TwoGearsAreTwoSolidsOfTheRepresentation) {
    const GearData g1 = Gear(12, 0.0, 10.0, 0.0);
    const GearData g2 = Gear(30, 0.0, 10.0, 0.0);
    ExportPlacement placement;
    placement.recA = &g1;
    placement.recB = &g2;
    // Only the solid count and the representation are checked here; the offset and turn of gear B
    // are just passed through.
    placement.xB = 42.0;
    placement.angleB = kPi + kPi / 30.0;
    const std::vector<std::string> e = Entities(Step(placement));
    EXPECT_EQ(Count(e, "MANIFOLD_SOLID_BREP('Gear z=12',"), 1);
    EXPECT_EQ(Count(e, "MANIFOLD_SOLID_BREP('Gear z=30',"), 1);
    // With no path given the name is "gear", and the representation lists the placement and then
    // both solids.
    EXPECT_TRUE(std::regex_match(
        e[e.size() - 2],
        std::regex(R"(ADVANCED_BREP_SHAPE_REPRESENTATION\('gear',\(#17,#\d+,#\d+\),#13\))")));
}

TEST(StepWriter, SpurGearsAreExtrudedAndHelicalRacksSlanted) {
    const GearData spur = Gear(20, 0.0, 20.0, 0.0);
    const std::vector<std::string> e = Entities(StepOf(spur));
    EXPECT_EQ(e[18], "DIRECTION('',(0.,0.,1.))");
    // The extrusion vector for a spur gear has the face width, 20, as its length. Each segment
    // becomes one extruded face, and the two extra faces are the end caps.
    EXPECT_EQ(e[20], "VECTOR('',#18,20.000000)");
    EXPECT_EQ(Count(e, "SURFACE_OF_LINEAR_EXTRUSION('',"), static_cast<int>(spur.segments.size()));
    EXPECT_EQ(Count(e, "B_SPLINE_SURFACE"), 0);
    EXPECT_EQ(Count(e, "ADVANCED_FACE"), static_cast<int>(spur.segments.size()) + 2);
    EXPECT_EQ(Count(e, "MANIFOLD_SOLID_BREP('Gear z=20',"), 1);

    GearData rack;
    GenerateRack(rack, 2.0, 20.0, 20.0, 1, 5, 15.0, 20.0, 0.0, 1);
    // For the rack, the top face is offset along x by tan(20°) times the width of 20, which is
    // about 7.279 mm.
    const double off = std::tan(20.0 * kPi / 180.0) * 20.0;
    const std::vector<std::string> r = Entities(StepOf(rack));
    char direction[96];
    // The direction is written unnormalised as (off, 0, 20), and the vector's length is the
    // slanted edge hypot(off, 20), about 21.28.
    std::snprintf(direction, sizeof(direction), "DIRECTION('',(%.6f,0.,20.000000))", off);
    EXPECT_EQ(r[20], direction);
    char vector[96];
    std::snprintf(vector, sizeof(vector), "VECTOR('',#20,%.6f)", std::hypot(off, 20.0));
    EXPECT_EQ(r[21], vector);
    // The first bottom and top vertices: the top one shifted along the rack only.
    EXPECT_EQ(r[22], "CARTESIAN_POINT('',(0.000000,-15.000000,0.000000))");
    char top[96];
    std::snprintf(top, sizeof(top), "CARTESIAN_POINT('',(%.6f,-15.000000,20.000000))", off);
    EXPECT_EQ(r[24], top);
    EXPECT_EQ(Count(r, "MANIFOLD_SOLID_BREP('Rack',"), 1);
    EXPECT_EQ(Count(r, "CYLINDRICAL_SURFACE"), 0);
    // Straight pieces are planes, the roundings extrusions.
    EXPECT_EQ(Count(r, "PLANE(") - 2 + Count(r, "SURFACE_OF_LINEAR_EXTRUSION"),
              static_cast<int>(rack.segments.size()));
}

// The helix is interpolated at sections at most 0.1 rad apart, four at least.
TEST(StepWriter, HelicalGearsHaveOneSectionPerTenthOfARadian) {
    struct Case {
        const char* name;
        double betaDeg;
        double b;
        int sections;
    };
    // Twist over the face width: sin(beta) b / 20 for m 2, z 20.
    const Case kCases[] = {
        {"twist 0.05 rad", std::asin(0.05) * 180.0 / kPi, 20.0, 4},
        {"twist 0.85 rad", 30.0, 34.0, 10},
    };
    // Twist 0.05 rad needs only one 0.1 rad step, so the minimum of four sections applies. Twist
    // 0.85 rad (sin 30° times 34 / 20) needs 9 steps, which gives 10 sections.
    for (const Case& c : kCases) {
        const GearData g = Gear(20, c.betaDeg, c.b, 0.0);
        const std::vector<std::string> e = Entities(StepOf(g));
        EXPECT_EQ(Count(e, "B_SPLINE_SURFACE_WITH_KNOTS"), static_cast<int>(g.segments.size()))
            << c.name;
        EXPECT_EQ(Count(e, "SURFACE_OF_LINEAR_EXTRUSION"), 0) << c.name;
        for (const std::string& body : e) {
            if (body.rfind("B_SPLINE_SURFACE_WITH_KNOTS('',", 0) == 0) {
                // Takes the first row of control points, from "((" to the first ')'. Its entries
                // are one per section, so the commas plus one give the section count.
                const size_t rows = body.find("((") + 2;
                const std::string row = body.substr(rows, body.find(')', rows) - rows);
                EXPECT_EQ(std::count(row.begin(), row.end(), ',') + 1, c.sections) << c.name;
                break;
            }
        }
    }
}

TEST(StepWriter, BoresKeywaysHubsRingsAndTheirNames) {
    GearData plain = Gear(20, 0.0, 20.0, 20.0);
    GearData keyed = plain;
    keyed.keyWidth = 6.0;
    keyed.keyDepthHub = 2.8;
    GearData hubs = keyed;
    hubs.hubSide = HubSide::Both;
    hubs.hubDiameter = 28.0;
    hubs.hubLength = 10.0;
    GearData ring;
    GenerateRingGear(ring, 2.0, 60, 0.0, 20.0, 20.0, 6.0, 0.0, 0.0, 1, 1, 0.0);
    ASSERT_EQ(ring.valid, 1);
    const int teeth = static_cast<int>(plain.segments.size());
    struct Case {
        const char* name;
        const GearData* gear;
        const TextTable* texts;
        const char* solid;
        int cylinderFaces;  // ADVANCED_FACE on a cylinder: bore, hub, rim halves
        int faces;
        int innerBounds;  // FACE_BOUND
    };
    // Each plain face adds two end caps and two bore halves to the teeth. The keyway swaps one
    // bore half for one arc and three planes, two faces more. The bores cut one inner FACE_BOUND
    // into each end cap.
    const Case kCases[] = {
        {"plain bore", &plain, &EnglishTexts(), "Gear z=20", 2, teeth + 4, 2},
        {"keyway: one arc, three planes", &keyed, &EnglishTexts(), "Gear z=20", 1, teeth + 6, 2},
        {"hubs both sides", &hubs, &EnglishTexts(), "Gear z=20", 5, teeth + 12, 4},
        {"ring", &ring, &EnglishTexts(), "Ring gear z=60", 2,
         static_cast<int>(ring.segments.size()) + 4, 2},
        {"Dutch gear", &plain, &DutchTexts(), "Tandwiel z=20", 2, teeth + 4, 2},
        {"Dutch ring", &ring, &DutchTexts(), "Ringwiel z=60", 2,
         static_cast<int>(ring.segments.size()) + 4, 2},
    };
    for (const Case& c : kCases) {
        const std::string text = StepOf(*c.gear, *c.texts);
        const std::vector<std::string> e = Entities(text);
        EXPECT_EQ(Count(e, std::string("MANIFOLD_SOLID_BREP('") + c.solid + "',"), 1) << c.name;
        EXPECT_EQ(Count(e, "ADVANCED_FACE"), c.faces) << c.name;
        EXPECT_EQ(Count(e, "FACE_BOUND"), c.innerBounds) << c.name;
        int cylinderFaces = 0;
        for (const std::string& body : e) {
            if (body.rfind("ADVANCED_FACE", 0) == 0) {
                // The last reference of an ADVANCED_FACE is its surface, and looking it up tells
                // whether the face lies on a cylinder.
                const size_t at = body.rfind(",#") + 2;
                const size_t surface = std::stoul(body.substr(at));
                cylinderFaces += e[surface].rfind("CYLINDRICAL_SURFACE", 0) == 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(cylinderFaces, c.cylinderFaces) << c.name;
    }
    // The hubs reach 10 mm beyond both end faces, and the bore through them.
    const std::string text = StepOf(hubs);
    // The gear spans z 0 to 20, so hubs 10 mm long on both sides reach z = -10 and z = 30.
    EXPECT_NE(text.find(",-10.000000))"), std::string::npos);
    EXPECT_NE(text.find(",30.000000))"), std::string::npos);
    EXPECT_NE(StepOf(plain, DutchTexts()).find("FILE_DESCRIPTION(('Evolvent tandwiel'),'2;1');"),
              std::string::npos);
}

TEST(StepWriter, DesignsOfWhichNoFileIsMade) {
    GearData tooWideBore = Gear(12, 0.0, 10.0, 20.0);  // root radius 9.5
    GearData keywayIntoRoot = Gear(20, 0.0, 10.0, 30.0);
    keywayIntoRoot.keyWidth = 8.0;
    keywayIntoRoot.keyDepthHub = 3.3;  // corner at 18.8 mm, root at 17.5
    GearData hubOverKeyway = Gear(40, 0.0, 10.0, 20.0);
    hubOverKeyway.keyWidth = 19.0;
    hubOverKeyway.keyDepthHub = 1.0;  // corner at 14.5 mm
    hubOverKeyway.hubSide = HubSide::Left;
    hubOverKeyway.hubDiameter = 24.0;
    hubOverKeyway.hubLength = 5.0;
    GearData thinRim;
    GenerateRingGear(thinRim, 2.0, 60, 0.0, 20.0, 20.0, 0.0005, 0.0, 0.0, 1, 1, 0.0);
    // The sheer number of points, not any fault in the geometry, is what makes the writer refuse
    // this design.
    GearData twisted = Gear(3, 45.0, 10000.0, 0.0);  // 23572 sections of 210 points
    GearData notANumber = Gear(12, 0.0, 10.0, 0.0);
    notANumber.segments[3][2].x = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        const GearData* gear;
        StepResult result;
    };
    const Case kCases[] = {
        {"bore beyond the root", &tooWideBore, StepResult::NoClosedSolid},
        {"keyway into the root", &keywayIntoRoot, StepResult::NoClosedSolid},
        {"keyway through the hub wall", &hubOverKeyway, StepResult::NoClosedSolid},
        {"ring rim thinner than 0.001 mn", &thinRim, StepResult::NoClosedSolid},
        {"helix twisted too far for a sensible file", &twisted, StepResult::TooLarge},
        {"a coordinate that is not a number", &notANumber, StepResult::NotFinite},
    };
    // The process id keeps runs that happen at the same time from sharing the file. Every refused
    // design must leave no file behind, so a partial write would fail the check below.
    const fs::path path =
        fs::temp_directory_path() / ("dentaro_refused_" + std::to_string(getpid()) + ".stp");
    for (const Case& c : kCases) {
        ExportPlacement placement;
        placement.recA = c.gear;
        std::string error;
        EXPECT_EQ(WriteStepFile(path.string(), placement, EnglishTexts(), {}, &error), c.result)
            << c.name;
        EXPECT_FALSE(fs::exists(path)) << c.name;
    }
    // A folder that does not exist: the write fails and says why.
    const GearData g = Gear(12, 0.0, 10.0, 0.0);
    ExportPlacement placement;
    placement.recA = &g;
    std::string error;
    // A missing folder gives WriteFailed rather than a geometric result, and it must also fill the
    // error text.
    EXPECT_EQ(WriteStepFile("/nonexistent-folder/gear.stp", placement, EnglishTexts(), {}, &error),
              StepResult::WriteFailed);
    EXPECT_FALSE(error.empty());
}

}  // namespace
