// The binary STL file: the header in the language of the program, count, normals and size,
// and the exports of which no file is made, with their reason.
#include "export/stl_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/external_outline.h"
#include "geometry/gear_setup.h"
#include "texts/text_table.h"

namespace {

// Copies the four bytes with memcpy rather than casting the pointer, because offsets such as 134
// (84 + 50) are not four-byte aligned.
float FloatAt(const std::string& bytes, size_t offset) {
    float f = 0.0F;
    std::memcpy(&f, bytes.data() + offset, sizeof f);
    return f;
}

// Assembles the count least significant byte first: the loop starts at the byte at offset + 3 and
// shifts it up, so bytes 03 00 00 00 give 3.
uint32_t U32At(const std::string& bytes, size_t offset) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(bytes[offset + static_cast<size_t>(i)]);
    }
    return v;
}

// Takes the three corners as {x, y, z}; v must hold at least three of them.
StlTriangle Triangle(std::vector<std::array<double, 3>> v) {
    StlTriangle t;
    for (int i = 0; i < 3; ++i) {
        t.x[i] = v[static_cast<size_t>(i)][0];
        t.y[i] = v[static_cast<size_t>(i)][1];
        t.z[i] = v[static_cast<size_t>(i)][2];
    }
    return t;
}

// The same gear as in the mesh tests, varied only by tooth count, helix angle in degrees and bore.
GearData Gear(int64_t z, double betaDeg, double bore) {
    GearData g;
    SetExternalGear(g, 2.0, z, 0.0, 20.0, 10.0, bore, 0.0, betaDeg, 1);
    GenerateExternalGear(g, 1);
    return g;
}

TEST(StlFile, HeaderCountNormalsAndSize) {
    StlTriangleList list;
    list.push_back(Triangle({{0, 0, 0}, {2, 0, 0}, {0, 3, 0}}));  // faces +z
    list.push_back(Triangle({{0, 0, 1}, {1, 1, 1}, {2, 2, 1}}));  // collinear
    list.push_back(Triangle({{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}));  // faces -x
    const std::string bytes = BuildStlBytes(list, 0.01, EnglishTexts());
    // An 80-byte header and a 4-byte count, then 50 bytes per triangle: a 12-byte normal, three
    // 12-byte vertices and a 2-byte attribute field.
    ASSERT_EQ(bytes.size(), 84u + 3u * 50u);
    EXPECT_EQ(U32At(bytes, 80), 3u);
    // Each normal is the right-hand cross product made unit: (2,0,0) × (0,3,0) = (0,0,6) gives +z,
    // and (0,0,1) × (0,1,0) gives -x. The collinear triangle has no direction and gets the zero
    // vector.
    const float expected[3][3] = {{0, 0, 1}, {0, 0, 0}, {-1, 0, 0}};
    for (size_t k = 0; k < 3; ++k) {
        const size_t at = 84 + 50 * k;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(FloatAt(bytes, at + 4 * i), expected[k][i]) << "triangle " << k;
        }
        // Vertices start 12 bytes into the record, so +16 is y of the first corner, +24 is x of
        // the second and +44 is z of the third.
        EXPECT_EQ(FloatAt(bytes, at + 12 + 4), static_cast<float>(list[k].y[0]));
        EXPECT_EQ(FloatAt(bytes, at + 24), static_cast<float>(list[k].x[1]));
        EXPECT_EQ(FloatAt(bytes, at + 44), static_cast<float>(list[k].z[2]));
        EXPECT_EQ(bytes.substr(at + 48, 2), std::string(2, '\0'));
    }
    // Default triangles still take 50 bytes each: 84 + 50 × 1000 = 50084.
    EXPECT_EQ(BuildStlBytes(StlTriangleList(1000), 1.0, EnglishTexts()).size(), 50084u);
}

// The header speaks the language of the program, pads to 80 bytes and writes the tolerance
// with a point in both languages, as every other number in the file.
TEST(StlFile, TheHeaderNamesTheToleranceInTheLanguageOfTheProgram) {
    struct Case {
        const char* name;
        const TextTable& texts;
        double tolerance;
        const char* header;
    } cases[] = {
        {"English", EnglishTexts(), 0.01, "Dentaro STL, chord tolerance 0.0100 mm"},
        {"English, rounded", EnglishTexts(), 0.12345, "Dentaro STL, chord tolerance 0.1235 mm"},
        {"Dutch", DutchTexts(), 0.01, "Dentaro STL, koordafwijking 0.0100 mm"},
        {"Dutch, largest", DutchTexts(), 1.0, "Dentaro STL, koordafwijking 1.0000 mm"},
    };
    const StlTriangleList one{Triangle({{0, 0, 0}, {2, 0, 0}, {0, 3, 0}})};
    for (const Case& c : cases) {
        const std::string bytes = BuildStlBytes(one, c.tolerance, c.texts);
        // One triangle: 84 + 50 = 134 bytes.
        ASSERT_EQ(bytes.size(), 134u) << c.name;
        const std::string header = c.header;
        // The header is padded with blanks, not zero bytes, up to its 80 bytes.
        EXPECT_EQ(bytes.substr(0, 80), header + std::string(80 - header.size(), ' ')) << c.name;
        EXPECT_EQ(U32At(bytes, 80), 1u) << c.name;
    }
}

TEST(StlFile, WrittenOnlyWhenEveryGearCanBeMeshedAndTheFileMade) {
    // The process id keeps the folder apart from that of another test run going on at the same
    // time.
    const std::string folder = ::testing::TempDir() + "dentaro_stl_" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    const GearData good = Gear(20, 0, 8);
    GearData bad = Gear(12, 0, 20);
    bad.keyWidth = 6.0;
    bad.keyDepthHub = 2.8;
    ExportPlacement pair{&good, 0.0, &good, 40.0, 0.0, 0.1};
    // The return value is the number of triangles written, and it sets the expected file size. A
    // null error pointer is accepted when the reason is not wanted.
    const int64_t n = WriteStlFile(folder + "/pair.stl", 0.01, pair, EnglishTexts(), nullptr);
    EXPECT_GT(n, 0);
    EXPECT_EQ(std::filesystem::file_size(folder + "/pair.stl"),
              static_cast<uintmax_t>(84 + 50 * n));

    // The keyway corner of the second gear reaches hypot(12.8, 3) = 13.147 mm; its teeth begin
    // at the root circle, 9.5 mm from the axis. The reason names both.
    ExportPlacement secondFails{&good, 0.0, &bad, 40.0, 0.0, 0.0};
    std::string error;
    // One gear that cannot be meshed stops the whole export: the count is 0 and no file is left
    // behind, even though the first gear is fine.
    EXPECT_EQ(WriteStlFile(folder + "/second.stl", 0.01, secondFails, EnglishTexts(), &error), 0);
    EXPECT_FALSE(std::filesystem::exists(folder + "/second.stl"));
    EXPECT_EQ(error,
              "The bore or a corner of its keyway reaches 13.147 mm from the axis; the tooth "
              "outline begins at 9.500 mm.");
    // A chord tolerance of zero is refused in the same way, with no file made.
    EXPECT_EQ(WriteStlFile(folder + "/zero.stl", 0.0, pair, EnglishTexts(), nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(folder + "/zero.stl"));
    error.clear();
    EXPECT_EQ(WriteStlFile(folder + "/no/such/folder.stl", 0.01, pair, EnglishTexts(), &error), 0);
    // When the file cannot be opened, the reason carries the system's own message for a missing
    // folder.
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

}  // namespace
