// dentaro_stl_vs_occ: the STL mesh of a design beside the mesh OpenCascade makes of the STEP
// solid of the same export, at the same linear deflection. Prints one Markdown table row:
// triangles and times of both, and how far OpenCascade's own mesh strays from its surfaces.
// scripts/compare-stl-occ.sh runs it over the designs and tolerances of the README's table.
#include <unistd.h>

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Surface.hxx>
#include <Poly_Triangulation.hxx>
#include <STEPControl_Reader.hxx>
#include <StlAPI_Writer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/control_ids.h"
#include "app/export_dispatch.h"
#include "export/stl_writer.h"
#include "support/scripted_platform.h"
#include "texts/text_table.h"

namespace {

// Printed on standard output by --help and after every error message by Fail.
const char kUsage[] =
    "Usage: dentaro_stl_vs_occ --name NAME --tolerance MM [--runs N] [--dir DIR]\n"
    "                          [--set NAME=TEXT | --choose NAME=N | --click NAME | --tick N]...\n"
    "\n"
    "Starts the program's core as dentaro_cli does, carries out the design actions, exports the\n"
    "STEP file of the design (both gears) and then, N times each (median printed):\n"
    "  ours:  TessellateGear of every gear of the export (the mesh only), and the whole STL\n"
    "         export command RunExport (mesh, binary STL bytes, file on disk);\n"
    "  OCC:   BRepMesh_IncrementalMesh of the solids read back from that STEP file (linear\n"
    "         deflection MM, absolute; angular deflection 0.5 rad, OpenCascade's default), on one\n"
    "         thread and on all threads, and StlAPI_Writer of that mesh (binary).\n"
    "Prints one Markdown table row; details go to standard error.\n";

// Writes the message and then the usage to standard error and exits with status 2, so a failure
// inside a timed lambda ends the whole run at once, with no table row printed.
[[noreturn]] void Fail(const std::string& text) {
    std::fprintf(stderr, "dentaro_stl_vs_occ: %s\n%s", text.c_str(), kUsage);
    std::exit(2);
}

using Clock = std::chrono::steady_clock;

// The median of `runs` timings of `work`, in milliseconds; `prepare` runs untimed before each.
double MedianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    // One timing per run, sorted, then the middle one: for 5 runs ms[2]; for 4 runs the mean of
    // ms[1] and ms[2]. main rejects runs below 1, so ms is never empty here.
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        // prepare runs before the clock starts, so resetting state stays out of the timing.
        prepare();
        const auto start = Clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms.size() % 2 == 1 ? ms[ms.size() / 2]
                              : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2.0;
}

// A binary STL is an 80-byte header and a 4-byte count, then 50 bytes per triangle (normal and
// three vertices as 12 floats, plus 2 attribute bytes): 584 bytes give (584 - 84) / 50 = 10. A
// missing file or one shorter than 84 bytes gives -1, which never equals a mesh count.
long FileTriangles(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error || size < 84 ? -1 : static_cast<long>((size - 84) / 50);
}

// The second record of the design shown, as the export command takes it.
const GearData* SecondRecord(const AppState& state) {
    // Other view modes give no second record; the mesh step then tessellates only the first gear.
    switch (state.viewMode) {
        case ViewMode::Pair:
            return &state.gear2;
        case ViewMode::Rack:
            return &state.rack;
        case ViewMode::Internal:
            return &state.ring;
        default:
            return nullptr;
    }
}

// The result of InspectOccMesh for the mesh that OpenCascade left on the shape.
struct OccMesh {
    long triangles = 0;
    double claimed = 0.0;  // the largest deflection OpenCascade notes on a face's triangulation
    double measured =
        0.0;  // the largest distance found from a triangle point to its face's surface
    // How many points gave a distance; points where both the (u, v) lookup and the projection
    // failed are left out.
    long samples = 0;
};

// Counts OpenCascade's triangles and measures the centroids and edge midpoints of a spread of
// them against the surface of their face: at the surface point of the same (u, v) first, and
// where that lies off by more than half the tolerance, by projecting onto the surface.
OccMesh InspectOccMesh(const TopoDS_Shape& shape, double tolerance) {
    // Two passes over the faces: the first only counts triangles, so that the second can choose a
    // stride before sampling.
    OccMesh result;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) {
        TopLoc_Location location;
        const Handle(Poly_Triangulation) mesh =
            BRep_Tool::Triangulation(TopoDS::Face(ex.Current()), location);
        if (!mesh.IsNull()) {
            result.triangles += mesh->NbTriangles();
        }
    }
    // With 250000 triangles the stride is 2 and every second triangle is measured; below 200000
    // the stride is 1 and all are measured.
    const long stride = std::max(1L, result.triangles / 100000);
    // index runs on across faces and is never reset, so the stride spreads over the whole shape
    // rather than restarting on each face.
    long index = 0;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) {
        const TopoDS_Face& face = TopoDS::Face(ex.Current());
        TopLoc_Location location;
        const Handle(Poly_Triangulation) mesh = BRep_Tool::Triangulation(face, location);
        if (mesh.IsNull()) {
            continue;
        }
        // The deflection the triangulation records for itself, kept for the report beside the
        // measured one.
        result.claimed = std::max(result.claimed, mesh->Deflection());
        const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        // The nodes are moved by the face's location before they are measured.
        const gp_Trsf move = location.Transformation();
        // Triangles and nodes of a Poly_Triangulation are numbered from 1.
        for (int t = 1; t <= mesh->NbTriangles(); ++t, ++index) {
            if (index % stride != 0) {
                continue;
            }
            int n[3];
            mesh->Triangle(t).Get(n[0], n[1], n[2]);
            gp_XYZ p[3];
            gp_XY uv[3];
            for (int k = 0; k < 3; ++k) {
                p[k] = mesh->Node(n[k]).Transformed(move).XYZ();
                // Without UV nodes the zero placeholders are never used: d stays at its sentinel
                // and the projection decides.
                uv[k] = mesh->HasUVNodes() ? mesh->UVNode(n[k]).XY() : gp_XY();
            }
            // Barycentric weights of the four sample points: s = 0 is the centroid, s = 1 the
            // midpoint of edge p0-p1, s = 2 of p1-p2 (w2 = 0.5), s = 3 of p0-p2.
            const std::array<double, 4> w0 = {1.0 / 3.0, 0.5, 0.0, 0.5};
            const std::array<double, 4> w1 = {1.0 / 3.0, 0.5, 0.5, 0.0};
            for (int s = 0; s < 4; ++s) {
                const double w2 = 1.0 - w0[s] - w1[s];
                const gp_Pnt point(p[0] * w0[s] + p[1] * w1[s] + p[2] * w2);
                // 1e300 marks a point not measured yet.
                double d = 1e300;
                if (mesh->HasUVNodes()) {
                    const gp_XY at = uv[0] * w0[s] + uv[1] * w1[s] + uv[2] * w2;
                    d = point.Distance(surface->Value(at.X(), at.Y()));
                }
                // The surface point at the same (u, v) may not be the nearest one, so a large
                // distance is checked by projection and the smaller of the two kept; at tolerance
                // 0.01 mm this happens above 0.005 mm.
                if (d > tolerance / 2.0) {
                    GeomAPI_ProjectPointOnSurf projection(point, surface);
                    if (projection.NbPoints() > 0) {
                        d = std::min(d, projection.LowerDistance());
                    }
                }
                // Only points that got a distance count towards the maximum and the sample count.
                if (d < 1e300) {
                    result.measured = std::max(result.measured, d);
                    ++result.samples;
                }
            }
        }
    }
    return result;
}

// Formats one number; results longer than 63 characters are cut off by snprintf.
std::string Format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

// Every option but --help takes the next argument as its value; --help exits with 0 wherever it
// appears.
int main(int argc, char** argv) {
    std::string name, toleranceText, dir = std::filesystem::temp_directory_path().string();
    int runs = 5;
    std::vector<std::pair<std::string, std::string>> actions;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= argc) {
            Fail(option + " needs a value");
        }
        const std::string value = argv[++i];
        if (option == "--name") {
            name = value;
        } else if (option == "--tolerance") {
            toleranceText = value;
        } else if (option == "--runs") {
            // A non-numeric count reads as 0 and is rejected by the check below.
            runs = std::atoi(value.c_str());
        } else if (option == "--dir") {
            dir = value;
        } else if (option == "--set" || option == "--choose" || option == "--click" ||
                   option == "--tick") {
            // Design actions are kept in command-line order and carried out in that order after
            // start-up.
            actions.emplace_back(option, value);
        } else {
            Fail("unknown option " + option);
        }
    }
    // An empty or unreadable tolerance reads as 0; the negated comparison below also rejects NaN.
    const double tolerance = std::strtod(toleranceText.c_str(), nullptr);
    if (name.empty() || !(tolerance > 0.0) || runs < 1) {
        Fail("--name, a positive --tolerance and --runs of at least 1 are needed");
    }

    ScriptedPlatform platform;
    AppState state;
    StartUp(state, EnglishTexts(), platform, {});
    // A control by its name in the control table, or by its number.
    const auto ControlId = [](const std::string& text) {
        for (const ControlName& name : ControlNames()) {
            if (text == name.name) {
                return name.id;
            }
        }
        return std::atoi(text.c_str());
    };
    for (const auto& [option, value] : actions) {
        // --click and --tick carry no '=', so the whole value becomes the control name or the tick
        // count.
        const size_t equals = value.find('=');
        const int id = ControlId(value.substr(0, equals));
        if (option == "--set") {
            UserSetText(state, id, value.substr(equals + 1));
        } else if (option == "--choose") {
            UserChoose(state, id, std::atoll(value.substr(equals + 1).c_str()));
        } else if (option == "--click") {
            UserClick(state, id);
        } else {
            // The value counts timer ticks; 0, a negative count or a non-number runs none.
            for (int n = std::atoi(value.c_str()); n > 0; --n) {
                HandleTimerTick(state);
            }
        }
    }
    // Set after the actions, so these two override anything the actions set: both exports mesh
    // both gears at the requested tolerance.
    UserSetText(state, ctl::kStlTolerance, toleranceText);
    UserChoose(state, ctl::kExportChoice, static_cast<int64_t>(ExportChoice::Both));

    // Letters and digits are kept, everything else becomes '_': "m 0.2, z 20" gives "m_0_2__z_20".
    std::string file = name;
    for (char& c : file) {
        c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    // The process id keeps the files of parallel runs apart.
    const std::string base = dir + "/dentaro_stl_vs_occ_" + std::to_string(getpid()) + "_" + file;
    const std::string step = base + ".stp", ours = base + "_ours.stl", occ = base + "_occ.stl";
    platform.saveFile = step;
    // The STEP file is written first because OpenCascade reads its solids back from it.
    if (RunExport(state, ExportFormat::Step) != ExportOutcome::Written) {
        Fail("the STEP export of " + name + " failed");
    }

    // Ours: the mesh alone, as the STL writer makes it, and the whole export command.
    const ExportPlacement placement =
        ExportPlacementFor(state, ExportChoice::Both, state.gear1, SecondRecord(state));
    // prepare empties the list before each run, because both gears go into the one list; after the
    // last run it holds one mesh, which ourTriangles counts.
    StlTriangleList triangles;
    const double ourMeshMs = MedianMs(
        runs, [&] { triangles = StlTriangleList(); },
        [&] {
            // The first gear sits at the origin, the second at (xB, yB) with its own angle.
            bool made =
                TessellateGear(*placement.recA, 0.0, 0.0, placement.angleA, tolerance, triangles);
            if (placement.recB != nullptr) {
                made = made && TessellateGear(*placement.recB, placement.xB, placement.yB,
                                              placement.angleB, tolerance, triangles);
            }
            if (!made) {
                Fail("no STL mesh of " + name);
            }
        });
    platform.saveFile = ours;
    // This timing covers the whole command, meshing included, up to the file on disk.
    const double ourFileMs = MedianMs(
        runs, [] {},
        [&] {
            if (RunExport(state, ExportFormat::Stl) != ExportOutcome::Written) {
                Fail("the STL export of " + name + " failed");
            }
        });
    const long ourTriangles = static_cast<long>(triangles.size());
    // The file written must hold exactly the triangles of the mesh timed above.
    if (FileTriangles(ours) != ourTriangles) {
        Fail("the STL file of " + name + " holds another number of triangles than the mesh");
    }

    // OpenCascade: the solids of our STEP file (reading is not timed), meshed anew each run.
    // The reader heals as the export tests' reader does (tests/export/occt_resources).
    setenv("CSF_STEPDefaults", DENTARO_OCCT_RESOURCES, 1);
    STEPControl_Reader reader;
    if (reader.ReadFile(step.c_str()) != IFSelect_RetDone) {
        Fail("OpenCascade cannot read " + step);
    }
    // All roots are transferred and joined into one shape, so both gears are meshed together.
    reader.TransferRoots();
    const TopoDS_Shape shape = reader.OneShape();
    constexpr double kAngle = 0.5;
    // Clean drops the previous triangulation so every run meshes from scratch. The all-threads
    // runs come first, so the single-thread mesh from the last run below is the one left on the
    // shape for writing and inspection.
    const double occParallelMs = MedianMs(
        runs, [&] { BRepTools::Clean(shape); },
        [&] { BRepMesh_IncrementalMesh(shape, tolerance, false, kAngle, true); });
    const double occMeshMs = MedianMs(
        runs, [&] { BRepTools::Clean(shape); },
        [&] { BRepMesh_IncrementalMesh(shape, tolerance, false, kAngle, false); });
    StlAPI_Writer writer;
    // Binary output, so FileTriangles can count it.
    writer.ASCIIMode() = false;
    const double occWriteMs = MedianMs(
        runs, [] {},
        [&] {
            if (!writer.Write(shape, occ.c_str())) {
                Fail("OpenCascade cannot write " + occ);
            }
        });
    // Inspects the mesh that the single-thread runs left on the shape.
    const OccMesh occMesh = InspectOccMesh(shape, tolerance);
    // Unlike our own check, a mismatch here is only reported, and the run goes on.
    if (FileTriangles(occ) != occMesh.triangles) {
        std::fprintf(stderr, "%s: OpenCascade's STL holds %ld triangles, its mesh %ld\n",
                     name.c_str(), FileTriangles(occ), occMesh.triangles);
    }

    std::fprintf(stderr,
                 "%s, %g mm: ours %ld triangles, mesh %.1f ms, export %.1f ms; OpenCascade %ld "
                 "triangles, mesh %.1f ms (all threads %.1f ms), STL %.1f ms; its noted "
                 "deflection up to %.3g mm, measured up to %.3g mm over %ld points\n",
                 name.c_str(), tolerance, ourTriangles, ourMeshMs, ourFileMs, occMesh.triangles,
                 occMeshMs, occParallelMs, occWriteMs, occMesh.claimed, occMesh.measured,
                 occMesh.samples);
    // Ratios below 1 favour our mesh: 40000 against 50000 triangles gives 0.8; 10 ms against 30 ms
    // of meshing gives 0.33.
    const double triangleRatio =
        static_cast<double>(ourTriangles) / static_cast<double>(occMesh.triangles);
    const double meshRatio = ourMeshMs / occMeshMs;
    // OpenCascade's file time is the sum of two separate medians, meshing and writing; reading the
    // STEP file is not included.
    const double fileRatio = ourFileMs / (occMeshMs + occWriteMs);
    // "yes" needs fewer triangles and both times under half of OpenCascade's.
    const bool met = triangleRatio < 1.0 && meshRatio < 0.5 && fileRatio < 0.5;
    // Fourteen columns: name, tolerance, both triangle counts and their ratio, the mesh times and
    // their ratio, the file times and their ratio, the all-threads mesh time, the measured
    // deviation and the verdict.
    std::printf("| %s | %s | %ld | %ld | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n",
                name.c_str(), toleranceText.c_str(), ourTriangles, occMesh.triangles,
                Format("%.2g", triangleRatio).c_str(), Format("%.1f", ourMeshMs).c_str(),
                Format("%.1f", occMeshMs).c_str(), Format("%.2g", meshRatio).c_str(),
                Format("%.1f", ourFileMs).c_str(), Format("%.1f", occMeshMs + occWriteMs).c_str(),
                Format("%.2g", fileRatio).c_str(), Format("%.1f", occParallelMs).c_str(),
                Format("%.3g", occMesh.measured).c_str(), met ? "yes" : "no");
    // Fail exits before these lines, so a failed run leaves its files in dir.
    std::remove(step.c_str());
    std::remove(ours.c_str());
    std::remove(occ.c_str());
    return 0;
}
