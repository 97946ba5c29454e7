// The binary STL file: the header, the triangle count and the facets, written atomically.
#include "export/stl_writer.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "base/safe_file.h"
#include "export/solid_rule.h"
#include "format/format.h"
#include "texts/text_table.h"

namespace {

void PutU32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

// Narrows to float and copies its bit pattern into a 32-bit word, so the four bytes written are
// the float's bits in little-endian order whatever the host byte order.
void PutFloat(std::string& s, double v) {
    const float f = static_cast<float>(v);
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    PutU32(s, bits);
}

}  // namespace

std::string BuildStlBytes(const StlTriangleList& triangles, double tolerance,
                          const TextTable& texts) {
    std::string bytes;
    // 84 bytes are the 80-byte header plus the 4-byte count; each facet takes 50 bytes: twelve
    // 4-byte floats (normal and three vertices) and the 2-byte attribute field.
    bytes.reserve(84 + 50 * triangles.size());
    // The header is free text of exactly 80 bytes; it must not begin with "solid", which
    // would make some readers take the file for ASCII STL.
    std::string header = Fill(texts(TextId::kStlHeader), {FormatFixed(tolerance, 4)});
    // Cuts a longer text or pads a shorter one with blanks, so the count always starts at byte 80.
    header.resize(80, ' ');
    bytes += header;
    PutU32(bytes, static_cast<uint32_t>(triangles.size()));
    for (const StlTriangle& t : triangles) {
        // The normal is the cross product of AB and AC, so it follows the right-hand rule of the
        // vertex order.
        const double ex = t.x[1] - t.x[0], ey = t.y[1] - t.y[0], ez = t.z[1] - t.z[0];
        const double fx = t.x[2] - t.x[0], fy = t.y[2] - t.y[0], fz = t.z[2] - t.z[0];
        double nx = ey * fz - ez * fy, ny = ez * fx - ex * fz, nz = ex * fy - ey * fx;
        const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
        // A triangle of no area, or one whose length came out NaN, gets the zero normal instead of
        // a division by zero.
        if (len > 0.0) {
            nx /= len, ny /= len, nz /= len;
        } else {
            nx = ny = nz = 0.0;
        }
        PutFloat(bytes, nx);
        PutFloat(bytes, ny);
        PutFloat(bytes, nz);
        for (int v = 0; v < 3; ++v) {
            PutFloat(bytes, t.x[v]);
            PutFloat(bytes, t.y[v]);
            PutFloat(bytes, t.z[v]);
        }
        // The attribute byte count, always zero here.
        bytes.push_back('\0');
        bytes.push_back('\0');
    }
    return bytes;
}

int64_t WriteStlFile(const std::string& path, double tolerance, const ExportPlacement& placement,
                     const TextTable& texts, std::string* error) {
    // A tolerance that is zero, negative or NaN, or no first gear, writes nothing and leaves
    // `error` untouched.
    if (!(tolerance > 0.0) || placement.recA == nullptr) {
        return 0;
    }
    StlTriangleList triangles;
    struct Placed {
        const GearData* gear;
        double x, y, a;
    };
    // The first gear sits at the origin and the second at its offset; a missing second gear is
    // skipped below.
    const Placed gears[] = {{placement.recA, 0.0, 0.0, placement.angleA},
                            {placement.recB, placement.xB, placement.yB, placement.angleB}};
    for (const Placed& p : gears) {
        if (p.gear == nullptr) {
            continue;
        }
        // One failing gear ends the export: triangles of a gear already meshed are dropped with
        // the local list and no file is written.
        if (!TessellateGear(*p.gear, p.x, p.y, p.a, tolerance, triangles)) {
            if (error != nullptr) {
                const SolidObstacle obstacle = SolidObstacleOf(*p.gear);
                *error = obstacle != SolidObstacle::None
                             ? SolidObstacleText(*p.gear, obstacle, texts)
                             : Fill(texts(TextId::kExportNoMesh), {FormatInteger(p.gear->z)});
            }
            return 0;
        }
    }
    // The count field holds only 32 bits, so a larger mesh, like an empty one, gives 0 without an
    // error text.
    if (triangles.empty() || triangles.size() > std::numeric_limits<uint32_t>::max()) {
        return 0;
    }
    if (!WriteFileAtomically(path, BuildStlBytes(triangles, tolerance, texts), error)) {
        return 0;
    }
    return static_cast<int64_t>(triangles.size());
}
