// STEP files of dentaro_cli read by OpenCascade: every solid valid and closed, its volume that of
// the outline over the face width with bore, keyway and hubs, and its flanks on the tooth
// surface the generator describes, at the place and angle the view shows.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElSLib.hxx>
#include <GProp_GProps.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <STEPControl_Reader.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

struct Xy {
    double x = 0.0;
    double y = 0.0;
};
using Outline = std::vector<std::vector<Xy>>;

std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "dentaro_step_" + std::to_string(getpid()) + "_" + name;
}

// Runs dentaro_cli with the arguments; returns its exit status and standard output.
int RunCli(const std::string& args, std::string* out) {
    const std::string command = std::string(DENTARO_CLI) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    std::array<char, 65536> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        if (out != nullptr) {
            out->append(buffer.data(), n);
        }
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The outline of gear `which` of the design at point density `density`, as the program has it.
Outline ReadOutline(const std::string& design, int which, int density) {
    std::string text;
    EXPECT_EQ(
        RunCli(design + " --print outline:" + std::to_string(which) + "@" + std::to_string(density),
               &text),
        0);
    Outline outline(1);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            outline.emplace_back();
            continue;
        }
        std::istringstream numbers(line);
        Xy p;
        numbers >> p.x >> p.y;
        outline.back().push_back(p);
    }
    while (!outline.empty() && outline.back().empty()) {
        outline.pop_back();
    }
    return outline;
}

double OutlineArea(const Outline& outline) {
    // Every point to the next of the chain; a segment's repeated first point adds nothing.
    double twice = 0.0;
    for (size_t s = 0; s < outline.size(); ++s) {
        for (size_t i = 0; i < outline[s].size(); ++i) {
            const Xy& p = outline[s][i];
            const Xy& q = i + 1 < outline[s].size() ? outline[s][i + 1]
                          : s + 1 < outline.size()  ? outline[s + 1][0]
                                                    : outline[0][0];
            twice += p.x * q.y - q.x * p.y;
        }
    }
    return std::fabs(twice) / 2.0;
}

// The distance of a point from the closed outline, through a grid of its segments.
class OutlineDistance {
  public:
    OutlineDistance(const Outline& outline, double cell) : cell_(cell) {
        for (const auto& segment : outline) {
            for (size_t i = 0; i + 1 < segment.size(); ++i) {
                const size_t index = starts_.size();
                starts_.push_back(segment[i]);
                ends_.push_back(segment[i + 1]);
                const long x0 = Cell(std::min(segment[i].x, segment[i + 1].x));
                const long x1 = Cell(std::max(segment[i].x, segment[i + 1].x));
                const long y0 = Cell(std::min(segment[i].y, segment[i + 1].y));
                const long y1 = Cell(std::max(segment[i].y, segment[i + 1].y));
                for (long cx = x0; cx <= x1; ++cx) {
                    for (long cy = y0; cy <= y1; ++cy) {
                        grid_[{cx, cy}].push_back(index);
                    }
                }
            }
        }
    }

    double operator()(Xy p) const {
        double best = INFINITY;
        const long cx = Cell(p.x);
        const long cy = Cell(p.y);
        for (long dx = -1; dx <= 1; ++dx) {
            for (long dy = -1; dy <= 1; ++dy) {
                const auto it = grid_.find({cx + dx, cy + dy});
                if (it == grid_.end()) {
                    continue;
                }
                for (size_t index : it->second) {
                    best = std::min(best, SegmentDistance(p, starts_[index], ends_[index]));
                }
            }
        }
        if (best <= cell_) {
            return best;
        }
        for (size_t index = 0; index < starts_.size(); ++index) {
            best = std::min(best, SegmentDistance(p, starts_[index], ends_[index]));
        }
        return best;
    }

  private:
    long Cell(double v) const { return static_cast<long>(std::floor(v / cell_)); }

    static double SegmentDistance(Xy p, Xy a, Xy b) {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
    }

    double cell_;
    std::vector<Xy> starts_;
    std::vector<Xy> ends_;
    std::map<std::pair<long, long>, std::vector<size_t>> grid_;
};

enum class Kind { External, Ring, Rack };

// One solid the file must hold, with what its volume and flanks are checked against.
struct Solid {
    int which = 1;  // the outline of the design: 1 the gear or pinion, 2 the mate, rack or ring
    Kind kind = Kind::External;
    double mn = 0.0;
    int64_t z = 0;
    double betaDeg = 0.0;
    int hand = 1;  // +1 right, -1 left
    double b = 0.0;
    double bore = 0.0;
    double keyWidth = 0.0;  // keyway, 0 none
    double keyDepth = 0.0;  // from the bore
    int hubSides = 0;       // 0, 1 or 2 hubs
    double hubDiameter = 0.0;
    double hubLength = 0.0;
    double rim = 0.0;  // a ring's rim
    // Where the view draws it: centre (a rack: the origin of its frame) and angle.
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
};

struct StepCase {
    const char* name;
    std::string design;  // the arguments that set the design up
    int choice;          // the export drop-down: 0 both, 1 gear 1, 2 gear 2
    int ticks;           // animation timer ticks before the export
    std::vector<Solid> solids;
};

// The reader heals what it reads as every OpenCascade application does, except that it does
// not look for self-intersecting loops to repair them: that search grows with the square of
// the edges of a loop (a ring of 999 teeth has 6000), and BRepCheck finds such a loop anyway.
void UseTestHealing() {
    static bool done = false;
    if (!done) {
        setenv("CSF_STEPDefaults", DENTARO_OCCT_RESOURCES, 1);
        done = true;
    }
}

std::vector<TopoDS_Solid> ReadSolids(const std::string& path) {
    UseTestHealing();
    STEPControl_Reader reader;
    std::vector<TopoDS_Solid> solids;
    if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) {
        ADD_FAILURE() << "OpenCascade cannot read " << path;
        return solids;
    }
    reader.TransferRoots();
    const TopoDS_Shape shape = reader.OneShape();
    for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More(); ex.Next()) {
        solids.push_back(TopoDS::Solid(ex.Current()));
    }
    return solids;
}

double BoreArea(const Solid& s) {
    const double R = s.bore / 2.0;
    if (R <= 0.0) {
        return 0.0;
    }
    double area = kPi * R * R;
    if (s.keyWidth > 0.0) {
        // The notch: the rectangle out to R + t2 less the circular segment it overlaps.
        const double w = s.keyWidth / 2.0;
        const double E = std::sqrt(R * R - w * w);
        area += 2.0 * w * (R + s.keyDepth - E) - (R * R * std::asin(w / R) - E * w);
    }
    return area;
}

double ExpectedVolume(const Solid& s, const Outline& fine) {
    const double outline = OutlineArea(fine);
    if (s.kind == Kind::Ring) {
        double rootRadius = 0.0;
        for (const auto& segment : fine) {
            for (const Xy& p : segment) {
                rootRadius = std::max(rootRadius, std::hypot(p.x, p.y));
            }
        }
        const double rOuter = rootRadius + s.rim;
        return (kPi * rOuter * rOuter - outline) * s.b;
    }
    const double bore = BoreArea(s);
    const double hubs =
        s.hubSides * s.hubLength * (kPi * s.hubDiameter * s.hubDiameter / 4.0 - bore);
    return (outline - bore) * s.b + hubs;
}

// A point of a side face taken back into the gear's own frame at its height: the helix turns
// hand·tan(β)/r per mm, a helical rack shifts by hand·tan(β) per mm.
Xy GearFrame(const Solid& s, const gp_Pnt& p) {
    const double beta = s.betaDeg * kPi / 180.0;
    if (s.kind == Kind::Rack) {
        return {p.X() - s.x - s.hand * std::tan(beta) * p.Z(), p.Y() - s.y};
    }
    const double r = s.mn * static_cast<double>(s.z) / (2.0 * std::cos(beta));
    const double turn = s.angle + s.hand * std::tan(beta) / r * p.Z();
    const double dx = p.X() - s.x;
    const double dy = p.Y() - s.y;
    return {dx * std::cos(turn) + dy * std::sin(turn), -dx * std::sin(turn) + dy * std::cos(turn)};
}

// The side faces of the toothed body: B-spline and extrusion surfaces, and for a rack the
// planes parallel to the axis (its flanks, ends and back).
bool IsToothFace(const Solid& s, const TopoDS_Face& face) {
    const GeomAdaptor_Surface surface(BRep_Tool::Surface(face));
    switch (surface.GetType()) {
        case GeomAbs_BSplineSurface:
        case GeomAbs_SurfaceOfExtrusion:
            return true;
        case GeomAbs_Plane:
            return s.kind == Kind::Rack && std::fabs(surface.Plane().Axis().Direction().Z()) < 0.99;
        default:
            return false;
    }
}

struct FlankResult {
    int faces = 0;
    int samples = 0;
    double worst = 0.0;  // mm
};

// Samples a grid of points on every tooth face (every stride-th) and measures their distance
// from the finely generated outline swept along the helix.
FlankResult MeasureFlanks(const Solid& s, const TopoDS_Solid& solid, const Outline& fine,
                          int stride) {
    const OutlineDistance distance(fine, std::max(s.mn * 0.5, 0.05));
    FlankResult result;
    int index = 0;
    for (TopExp_Explorer ex(solid, TopAbs_FACE); ex.More(); ex.Next()) {
        const TopoDS_Face& face = TopoDS::Face(ex.Current());
        if (!IsToothFace(s, face)) {
            continue;
        }
        ++result.faces;
        if (index++ % stride != 0) {
            continue;
        }
        double u0, u1, v0, v1;
        BRepTools::UVBounds(face, u0, u1, v0, v1);
        const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        constexpr int kGrid = 5;
        for (int i = 0; i < kGrid; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                const double u = u0 + (u1 - u0) * (i + 0.5) / kGrid;
                const double v = v0 + (v1 - v0) * (j + 0.5) / kGrid;
                BRepClass_FaceClassifier inside(face, gp_Pnt2d(u, v), 1e-7);
                if (inside.State() != TopAbs_IN) {
                    continue;
                }
                const gp_Pnt p = surface->Value(u, v);
                result.worst = std::max(result.worst, distance(GearFrame(s, p)));
                ++result.samples;
            }
        }
    }
    return result;
}

int SegmentCount(const Outline& outline) {
    return static_cast<int>(outline.size());
}

// Test names and failure messages show the case by its name.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class StepReader : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepReader, SolidsAreValidClosedAndOnTheToothSurface) {
    const StepCase& c = GetParam();
    const std::string path = TempPath(std::string(c.name) + ".stp");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunCli(c.design + " --choose ExportChoice=" + std::to_string(c.choice) + " --tick " +
                         std::to_string(c.ticks) + " --export step " + path,
                     nullptr),
              0);
    const auto written = std::chrono::steady_clock::now();
    const std::vector<TopoDS_Solid> solids = ReadSolids(path);
    const auto read = std::chrono::steady_clock::now();
    ASSERT_EQ(solids.size(), c.solids.size());

    for (size_t k = 0; k < solids.size(); ++k) {
        const Solid& s = c.solids[k];
        const TopoDS_Solid& solid = solids[k];
        SCOPED_TRACE("solid " + std::to_string(k + 1));
        EXPECT_TRUE(BRepCheck_Analyzer(solid).IsValid());
        int shells = 0;
        for (TopExp_Explorer ex(solid, TopAbs_SHELL); ex.More(); ex.Next()) {
            ++shells;
            EXPECT_TRUE(BRep_Tool::IsClosed(ex.Current()));
            ShapeAnalysis_FreeBounds free(ex.Current());
            EXPECT_TRUE(TopExp_Explorer(free.GetOpenWires(), TopAbs_EDGE).More() == false);
            EXPECT_TRUE(TopExp_Explorer(free.GetClosedWires(), TopAbs_EDGE).More() == false);
        }
        EXPECT_EQ(shells, 1);

        const Outline coarse = ReadOutline(c.design, s.which, 1);
        const Outline fine = ReadOutline(c.design, s.which, 16);
        GProp_GProps props;
        BRepGProp::VolumeProperties(solid, props);
        const double expected = ExpectedVolume(s, fine);
        EXPECT_NEAR(props.Mass() / expected, 1.0, 0.001)
            << "volume " << props.Mass() << " mm3, expected " << expected << " mm3";

        const int stride = std::max(1, SegmentCount(coarse) / 600);
        const FlankResult flanks = MeasureFlanks(s, solid, fine, stride);
        EXPECT_EQ(flanks.faces, SegmentCount(coarse)) << "one side face per outline segment";
        EXPECT_GT(flanks.samples, 4 * flanks.faces / stride);
        EXPECT_LE(flanks.worst, 0.001 * s.mn) << "flank deviation " << flanks.worst << " mm";
        std::printf(
            "[ measured ] %s solid %zu: volume %.6g mm3 (expected %.6g, %+.2e), flanks "
            "within %.3g mn over %d points of %d faces\n",
            c.name, k + 1, props.Mass(), expected, props.Mass() / expected - 1.0,
            flanks.worst / s.mn, flanks.samples, flanks.faces);
    }
    const auto checked = std::chrono::steady_clock::now();
    using Seconds = std::chrono::duration<double>;
    std::printf("[ measured ] %s: written %.2f s, read %.2f s, checked %.2f s\n", c.name,
                Seconds(written - start).count(), Seconds(read - written).count(),
                Seconds(checked - read).count());
    std::remove(path.c_str());
}

// Gear data of the designs below.
Solid External(int which, double mn, int64_t z, double betaDeg, int hand, double b, double bore) {
    Solid s;
    s.which = which;
    s.mn = mn;
    s.z = z;
    s.betaDeg = betaDeg;
    s.hand = hand;
    s.b = b;
    s.bore = bore;
    return s;
}

Solid WithKeyway(Solid s, double width, double depth) {
    s.keyWidth = width;
    s.keyDepth = depth;
    return s;
}

Solid WithHubs(Solid s, int sides, double diameter, double length) {
    s.hubSides = sides;
    s.hubDiameter = diameter;
    s.hubLength = length;
    return s;
}

Solid At(Solid s, double x, double y, double angle) {
    s.x = x;
    s.y = y;
    s.angle = angle;
    return s;
}

Solid Ring(double mn, int64_t z, double betaDeg, int hand, double b, double rim) {
    Solid s = External(2, mn, z, betaDeg, hand, b, 0.0);
    s.kind = Kind::Ring;
    s.rim = rim;
    return s;
}

Solid Rack(double mn, double betaDeg, int hand, double b) {
    Solid s = External(2, mn, 0, betaDeg, hand, b, 0.0);
    s.kind = Kind::Rack;
    return s;
}

// One timer tick turns gear 1 by 0.05° times the speed (4 at start).
double TickAngle(int ticks) {
    return ticks * 0.05 * 4.0 * kPi / 180.0;
}

// The rack under a pinion turned by theta, as the view shows it: it rolls with the pinion and
// jumps back by a quarter of its teeth when it has rolled half of them.
double RackShift(double r1, double mn, double betaDeg, int64_t n, double theta) {
    const double pt = mn * kPi / std::cos(betaDeg * kPi / 180.0);
    const double P = std::max<int64_t>(n / 4, 1) * pt;
    double u = r1 * (theta + kPi / 2.0);
    u -= P * std::floor((u + P / 2.0) / P);
    return u - static_cast<double>(n / 2) * pt;
}

std::vector<StepCase> Cases() {
    std::vector<StepCase> cases;
    const std::string single = "--choose Tabs=1 ";
    // Single gears: z from 3 to 400, spur and helical, both hands, bores, keyways, hubs.
    cases.push_back(
        {"spur_z3",
         single +
             "--set SingleModule=2 --set SingleTeeth=3 --set SingleFaceWidth=20 --set SingleBore=0",
         1,
         0,
         {External(1, 2, 3, 0, 1, 20, 0)}});
    cases.push_back({"helical_z3_left_45deg",
                     single + "--set SingleModule=2 --set SingleTeeth=3 --set SingleBeta=45 "
                              "--choose SingleHand=1 --set SingleFaceWidth=20 --set SingleBore=0",
                     1,
                     0,
                     {External(1, 2, 3, 45, -1, 20, 0)}});
    cases.push_back({"helical_z7_shifted_bore",
                     single + "--set SingleModule=1.5 --set SingleTeeth=7 --set SingleShift=0.5 "
                              "--set SingleBeta=30 --set SingleFaceWidth=12 --set SingleBore=3",
                     1,
                     0,
                     {External(1, 1.5, 7, 30, 1, 12, 3)}});
    cases.push_back({"spur_z12_din_keyway",
                     single + "--set SingleModule=2 --set SingleTeeth=12 --set SingleFaceWidth=15 "
                              "--set SingleBore=8 --choose HubKeyway1=1",
                     1,
                     0,
                     {WithKeyway(External(1, 2, 12, 0, 1, 15, 8), 2, 1.0)}});
    cases.push_back({"helical_z20_custom_keyway_hubs_both_sides",
                     single + "--set SingleModule=2 --set SingleTeeth=20 --set SingleBeta=20 "
                              "--set SingleFaceWidth=20 --set SingleBore=12 --choose HubKeyway1=2 "
                              "--set HubKeyWidth1=4 --set HubKeyDepth1=2 --choose HubChoice1=3 "
                              "--set HubDiameter1=26 --set HubLength1=10",
                     1,
                     0,
                     {WithHubs(WithKeyway(External(1, 2, 20, 20, 1, 20, 12), 4, 2), 2, 26, 10)}});
    cases.push_back({"spur_z40_plain_bore_left_hub",
                     single + "--set SingleModule=1 --set SingleTeeth=40 --set SingleFaceWidth=10 "
                              "--set SingleBore=10 --choose HubChoice1=1 "
                              "--set HubDiameter1=20 --set HubLength1=5",
                     1,
                     0,
                     {WithHubs(External(1, 1, 40, 0, 1, 10, 10), 1, 20, 5)}});
    cases.push_back({"helical_z100_right_hub_without_bore",
                     single + "--set SingleModule=0.5 --set SingleTeeth=100 --set SingleBeta=12 "
                              "--choose SingleHand=1 --set SingleFaceWidth=8 --set SingleBore=0 "
                              "--choose HubChoice1=2 --set HubDiameter1=30 --set HubLength1=6",
                     1,
                     0,
                     {WithHubs(External(1, 0.5, 100, 12, -1, 8, 0), 1, 30, 6)}});
    cases.push_back({"helical_z400_din_keyway",
                     single + "--set SingleModule=0.5 --set SingleTeeth=400 --set SingleBeta=10 "
                              "--set SingleFaceWidth=10 --set SingleBore=50 "
                              "--choose HubKeyway1=1",
                     1,
                     0,
                     {WithKeyway(External(1, 0.5, 400, 10, 1, 10, 50), 14, 3.8)}});
    // A bore and keyway corners a few micrometres inside the root circle (35 mm across): the
    // thinnest walls that still close, in both formats. (The hub window keeps a hub a quarter
    // module inside the root.)
    cases.push_back({"spur_z20_bore_at_the_root",
                     single + "--set SingleModule=2 --set SingleTeeth=20 --set SingleFaceWidth=20 "
                              "--set SingleBore=34.99",
                     1,
                     0,
                     {External(1, 2, 20, 0, 1, 20, 34.99)}});
    cases.push_back({"spur_z20_keyway_corner_at_the_root",
                     single + "--set SingleModule=2 --set SingleTeeth=20 --set SingleFaceWidth=20 "
                              "--set SingleBore=30 --choose HubKeyway1=2 --set HubKeyWidth1=10 "
                              "--set HubKeyDepth1=1.76",
                     1,
                     0,
                     {WithKeyway(External(1, 2, 20, 0, 1, 20, 30), 10, 1.76)}});

    // The start-up pair, both together, turned by the animation.
    {
        const double theta = TickAngle(7);
        cases.push_back({"startup_pair_both_turned",
                         "",
                         0,
                         7,
                         {At(External(1, 0.2, 200, 0, 1, 10, 8), 0, 0, theta),
                          At(External(2, 0.2, 400, 0, -1, 10, 12), 60, 0,
                             kPi + kPi / 400 - theta * 200.0 / 400.0)}});
    }
    // A small helical pair with a keyway and hub on gear 2 (m 1, z 17 / 34 at 15°).
    {
        const std::string design =
            "--set PairCentreDistance=26.399 --set PairBeta=15 --set PairBore1=6 "
            "--set PairBore2=10 --click PairCalculate --choose PairList=10 "
            "--choose HubKeyway2=1 "
            "--choose HubChoice2=2 --set HubLength2=8 --set HubDiameter2=20";
        const double theta = TickAngle(33);
        cases.push_back(
            {"helical_pair_both_turned",
             design,
             0,
             33,
             {At(External(1, 1, 17, 15, 1, 10, 6), 0, 0, theta),
              At(WithHubs(WithKeyway(External(2, 1, 34, 15, -1, 10, 10), 3, 1.4), 1, 20, 8), 26.399,
                 0, kPi + kPi / 34 - theta * 17.0 / 34.0)}});
        cases.push_back(
            {"helical_pair_gear2_alone",
             design,
             2,
             33,
             {WithHubs(WithKeyway(External(2, 1, 34, 15, -1, 10, 10), 3, 1.4), 1, 20, 8)}});
    }
    // The default rack pair (m 2, z 20, 20 rack teeth), turned; a helical rack alone.
    {
        const double theta = TickAngle(50);
        cases.push_back({"rack_pair_both_turned",
                         "--choose Tabs=2",
                         0,
                         50,
                         {At(External(1, 2, 20, 0, 1, 20, 8), 0, 0, theta),
                          At(Rack(2, 0, 1, 20), RackShift(20, 2, 0, 20, theta), -20, 0)}});
        const std::string helical =
            "--choose Tabs=2 --set RackBeta=20 --choose RackHand=1 --set RackTeeth=9";
        const double r1 = 2.0 * 20 / (2.0 * std::cos(20 * kPi / 180));
        cases.push_back({"helical_rack_pair_both",
                         helical,
                         0,
                         0,
                         {External(1, 2, 20, 20, -1, 20, 8),
                          At(Rack(2, 20, -1, 20), RackShift(r1, 2, 20, 9, 0), -r1, 0)}});
        cases.push_back({"helical_rack_alone", helical, 2, 0, {Rack(2, 20, -1, 20)}});
    }
    // The default internal pair (m 0.12, z 333 in a ring of 999), and a small helical one.
    {
        const double theta = TickAngle(12);
        cases.push_back({"internal_pair_both_turned",
                         "--choose Tabs=3",
                         0,
                         12,
                         {At(Ring(0.12, 999, 0, 1, 10, 6), 0, 0, theta * 333.0 / 999.0),
                          At(External(1, 0.12, 333, 0, 1, 10, 6), 40, 0, theta)}});
        // m 1, z 14 in a ring of 42 at 18°.
        const std::string helical =
            "--choose Tabs=3 --set InternalCentreDistance=15 --set InternalRatio=3 "
            "--set InternalBeta=18 --set InternalTolerance=5 --set InternalZ1Min=12 "
            "--set InternalRingRim=4 --click InternalCalculate --choose InternalList=22";
        const double turned = TickAngle(40);
        cases.push_back({"helical_internal_pair_both_turned",
                         helical,
                         0,
                         40,
                         {At(Ring(1, 42, 18, 1, 10, 4), 0, 0, turned * 14.0 / 42.0),
                          At(External(1, 1, 14, 18, 1, 10, 6), 15, 0, turned)}});
        cases.push_back(
            {"helical_internal_ring_alone", helical, 2, 0, {Ring(1, 42, 18, 1, 10, 4)}});
    }
    return cases;
}

// What admesh reports of an STL file: the first ("Original") column of its table.
struct AdmeshReport {
    bool read = false;
    long facets = -1, disconnected1 = -1, disconnected2 = -1, disconnected3 = -1;
    long degenerate = -1, reversed = -1, backwards = -1, parts = -1;
    double volume = 0.0;
};

long NumberAfter(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    if (at == std::string::npos) {
        return -1;
    }
    const size_t colon = text.find(':', at + label.size());
    return colon == std::string::npos ? -1 : std::strtol(text.c_str() + colon + 1, nullptr, 10);
}

AdmeshReport RunAdmesh(const std::string& path) {
    AdmeshReport r;
    FILE* pipe = popen(("admesh '" + path + "' 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return r;
    }
    std::string text;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        text.append(buffer.data(), n);
    }
    r.read = pclose(pipe) == 0 && text.find("Results produced by ADMesh") != std::string::npos;
    r.facets = NumberAfter(text, "Number of facets");
    r.disconnected1 = NumberAfter(text, "Facets with 1 disconnected edge");
    r.disconnected2 = NumberAfter(text, "Facets with 2 disconnected edges");
    r.disconnected3 = NumberAfter(text, "Facets with 3 disconnected edges");
    r.degenerate = NumberAfter(text, "Degenerate facets");
    r.reversed = NumberAfter(text, "Facets reversed");
    r.backwards = NumberAfter(text, "Backwards edges");
    r.parts = NumberAfter(text, "Number of parts");
    const size_t volume = text.find("Volume   :");
    if (volume != std::string::npos) {
        r.volume = std::strtod(text.c_str() + volume + 10, nullptr);
    }
    return r;
}

class StlReader : public ::testing::TestWithParam<StepCase> {};

// The STL mesh of each design is closed, consistently oriented and without degenerate facets
// (admesh), one part per gear, and encloses the volume of the STEP solids of the same export
// within what the chord tolerance allows: every mesh point lies within it of the surface, so
// the volumes differ by at most the surface area times the tolerance.
TEST_P(StlReader, MeshIsClosedAndEnclosesTheSolidsWithinTheTolerance) {
    const StepCase& c = GetParam();
    const std::string stp = TempPath(std::string(c.name) + "_for_stl.stp");
    const std::string stl = TempPath(std::string(c.name) + ".stl");
    const double tolerance = 0.01;
    const std::string export_args =
        c.design + " --choose ExportChoice=" + std::to_string(c.choice) + " --tick " +
        std::to_string(c.ticks) + " --set StlTolerance=0,01";
    ASSERT_EQ(RunCli(export_args + " --export step " + stp, nullptr), 0);
    ASSERT_EQ(RunCli(export_args + " --export stl " + stl, nullptr), 0);

    const AdmeshReport mesh = RunAdmesh(stl);
    ASSERT_TRUE(mesh.read) << "admesh cannot read " << stl;
    EXPECT_GT(mesh.facets, 0);
    std::ifstream file(stl, std::ios::binary | std::ios::ate);
    EXPECT_EQ(static_cast<long>(file.tellg()), 84 + 50 * mesh.facets);
    EXPECT_EQ(mesh.disconnected1, 0);
    EXPECT_EQ(mesh.disconnected2, 0);
    EXPECT_EQ(mesh.disconnected3, 0);
    EXPECT_EQ(mesh.degenerate, 0);
    EXPECT_EQ(mesh.reversed, 0);
    EXPECT_EQ(mesh.backwards, 0);
    EXPECT_EQ(mesh.parts, static_cast<long>(c.solids.size()));

    double volume = 0.0, area = 0.0;
    for (const TopoDS_Solid& solid : ReadSolids(stp)) {
        GProp_GProps v, a;
        BRepGProp::VolumeProperties(solid, v);
        BRepGProp::SurfaceProperties(solid, a);
        volume += v.Mass();
        area += a.Mass();
    }
    // admesh adds up in single precision: allow its rounding on top.
    const double allowed = area * tolerance + 1e-6 * volume;
    EXPECT_NEAR(mesh.volume, volume, allowed)
        << "surface " << area << " mm2, tolerance " << tolerance << " mm";
    std::printf(
        "[ measured ] %s: %ld facets, volume %.6g mm3, STEP %.6g mm3 (%+.3g of the "
        "allowed %.3g)\n",
        c.name, mesh.facets, mesh.volume, volume, (mesh.volume - volume) / allowed, allowed);
}

// The facets of a binary STL file, as single-precision vertices.
std::vector<std::array<gp_Pnt, 3>> ReadStlFacets(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::array<gp_Pnt, 3>> facets;
    if (bytes.size() < 84) {
        return facets;
    }
    uint32_t n = 0;
    std::memcpy(&n, bytes.data() + 80, 4);
    for (uint32_t k = 0; k < n && 84 + 50 * (k + 1) <= bytes.size(); ++k) {
        float v[9];
        std::memcpy(v, bytes.data() + 84 + 50 * k + 12, sizeof v);
        facets.push_back(
            {gp_Pnt(v[0], v[1], v[2]), gp_Pnt(v[3], v[4], v[5]), gp_Pnt(v[6], v[7], v[8])});
    }
    return facets;
}

// The distance of a point from the surface of solids, exact wherever it is below `margin` and
// never less than the true one. A face can hold the nearest surface point only if the point lies
// within the face's bounding box enlarged by that distance, so each point is measured against the
// faces whose boxes, enlarged by the margin, contain it; a point that finds none nearer than the
// margin is measured against all faces.
//
// The end faces of a gear are planes bounded by thousands of edges, and OpenCascade's exact face
// classifier takes a tenth of a second there. Such a face is measured from the point's foot on
// the plane: its distance from the plane where the foot lies inside the face, otherwise its
// distance from the edges. The edges measured are again those whose enlarged boxes hold the
// point; the side of the nearest edge the foot lies on tells inside from outside (the exact
// classifier decides where the nearest boundary point is a vertex), and a foot with no edge
// within the margin is classified by OpenCascade's polygonal classifier of the face.
class SurfaceDistance {
  public:
    SurfaceDistance(const std::vector<TopoDS_Solid>& solids, double margin) : margin_(margin) {
        for (const TopoDS_Solid& solid : solids) {
            for (TopExp_Explorer ex(solid, TopAbs_FACE); ex.More(); ex.Next()) {
                const TopoDS_Face& face = TopoDS::Face(ex.Current());
                faces_.push_back(face);
                boxes_.push_back(Enlarged(face));
                int edges = 0;
                for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
                    ++edges;
                }
                const GeomAdaptor_Surface surface(BRep_Tool::Surface(face));
                if (surface.GetType() == GeomAbs_Plane && edges > kManyEdges) {
                    WideFace wide;
                    wide.index = faces_.size() - 1;
                    wide.plane = surface.Plane();
                    const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
                    for (TopExp_Explorer e(forward, TopAbs_EDGE); e.More(); e.Next()) {
                        wide.edges.push_back(TopoDS::Edge(e.Current()));
                        wide.edgeBoxes.push_back(Enlarged(e.Current()));
                    }
                    wide_.push_back(std::move(wide));
                }
            }
        }
        isWide_.assign(faces_.size(), false);
        for (const WideFace& wide : wide_) {
            isWide_[wide.index] = true;
        }
    }

    // The distance in mm, negative when OpenCascade finds none.
    double operator()(const gp_Pnt& p) const {
        const TopoDS_Vertex vertex = BRepBuilderAPI_MakeVertex(p).Vertex();
        TopoDS_Compound near;
        BRep_Builder builder;
        builder.MakeCompound(near);
        bool anyNear = false;
        for (size_t f = 0; f < faces_.size(); ++f) {
            if (!isWide_[f] && !boxes_[f].IsOut(p)) {
                builder.Add(near, faces_[f]);
                anyNear = true;
            }
        }
        double best = INFINITY;
        if (anyNear) {
            BRepExtrema_DistShapeShape distance(vertex, near);
            if (distance.IsDone()) {
                best = distance.Value();
            }
        }
        for (const WideFace& wide : wide_) {
            if (!boxes_[wide.index].IsOut(p)) {
                best = std::min(best, WideFaceDistance(wide, p, vertex));
            }
        }
        if (best <= margin_) {
            return best;
        }
        TopoDS_Compound all;
        builder.MakeCompound(all);
        for (const TopoDS_Face& face : faces_) {
            builder.Add(all, face);
        }
        BRepExtrema_DistShapeShape distance(vertex, all);
        return distance.IsDone() ? distance.Value() : -1.0;
    }

  private:
    static constexpr int kManyEdges = 16;

    struct WideFace {
        size_t index = 0;
        gp_Pln plane;
        std::vector<TopoDS_Edge> edges;  // as the forward face runs along them
        std::vector<Bnd_Box> edgeBoxes;
        mutable std::unique_ptr<BRepTopAdaptor_FClass2d> classifier;
    };

    Bnd_Box Enlarged(const TopoDS_Shape& shape) const {
        Bnd_Box box;
        BRepBndLib::Add(shape, box, false);
        box.Enlarge(margin_);
        return box;
    }

    // The distance of p from a plane face; infinite when it is more than the margin.
    double WideFaceDistance(const WideFace& wide, const gp_Pnt& p,
                            const TopoDS_Vertex& vertex) const {
        const TopoDS_Face& face = faces_[wide.index];
        const double height = wide.plane.Distance(p);
        double u, v;
        ElSLib::Parameters(wide.plane, p, u, v);
        const gp_Pnt foot = ElSLib::Value(u, v, wide.plane);

        // The nearest boundary point among the edges near p.
        double edgeDistance = INFINITY;
        gp_Pnt onEdge;
        bool atVertex = false;
        double parameter = 0.0;
        const TopoDS_Edge* nearest = nullptr;
        for (size_t e = 0; e < wide.edges.size(); ++e) {
            if (wide.edgeBoxes[e].IsOut(p)) {
                continue;
            }
            BRepExtrema_DistShapeShape distance(vertex, wide.edges[e]);
            if (!distance.IsDone() || distance.NbSolution() < 1 ||
                !(distance.Value() < edgeDistance)) {
                continue;
            }
            edgeDistance = distance.Value();
            onEdge = distance.PointOnShape2(1);
            atVertex = distance.SupportTypeShape2(1) != BRepExtrema_IsOnEdge;
            if (!atVertex) {
                distance.ParOnEdgeS2(1, parameter);
            }
            nearest = &wide.edges[e];
        }
        // The foot on the boundary: the edge distance is the plane distance.
        if (edgeDistance <= height + 1e-9) {
            return edgeDistance;
        }
        bool inside;
        if (nearest == nullptr) {
            if (!wide.classifier) {
                wide.classifier = std::make_unique<BRepTopAdaptor_FClass2d>(face, 1e-7);
            }
            inside = wide.classifier->Perform(gp_Pnt2d(u, v)) != TopAbs_OUT;
        } else if (atVertex) {
            inside = BRepClass_FaceClassifier(face, gp_Pnt2d(u, v), 1e-7).State() != TopAbs_OUT;
        } else {
            // The face lies to the left of its edges seen against the plane's normal.
            const BRepAdaptor_Curve curve(*nearest);
            gp_Pnt point;
            gp_Vec tangent;
            curve.D1(parameter, point, tangent);
            if (nearest->Orientation() == TopAbs_REVERSED) {
                tangent.Reverse();
            }
            const gp_Vec inward = gp_Vec(wide.plane.Axis().Direction()).Crossed(tangent);
            inside = gp_Vec(onEdge, foot).Dot(inward) > 0.0;
        }
        return inside ? height : edgeDistance;
    }

    double margin_;
    std::vector<TopoDS_Face> faces_;
    std::vector<Bnd_Box> boxes_;
    std::vector<bool> isWide_;
    std::vector<WideFace> wide_;
};

// Vertices, edge midpoints and centroids of facets spread over the whole mesh lie on the
// surface of the STEP solid within the chord tolerance (plus the STEP solid's own deviation
// from the tooth surface, 0.001 mn, and single-precision rounding).
TEST_P(StlReader, MeshPointsLieOnTheSolidSurfaceWithinTheTolerance) {
    const StepCase& c = GetParam();
    const std::string stp = TempPath(std::string(c.name) + "_points.stp");
    const std::string stl = TempPath(std::string(c.name) + "_points.stl");
    const double tolerance = 0.05;
    const std::string export_args =
        c.design + " --choose ExportChoice=" + std::to_string(c.choice) + " --tick " +
        std::to_string(c.ticks) + " --set StlTolerance=0.05";
    ASSERT_EQ(RunCli(export_args + " --export step " + stp, nullptr), 0);
    ASSERT_EQ(RunCli(export_args + " --export stl " + stl, nullptr), 0);
    const std::vector<TopoDS_Solid> solids = ReadSolids(stp);
    ASSERT_EQ(solids.size(), c.solids.size());
    const std::vector<std::array<gp_Pnt, 3>> facets = ReadStlFacets(stl);
    ASSERT_FALSE(facets.empty());

    double mn = 0.0, extent = 0.0;
    for (const Solid& s : c.solids) {
        mn = std::max(mn, s.mn);
    }
    for (const TopoDS_Solid& solid : solids) {
        Bnd_Box box;
        BRepBndLib::Add(solid, box);
        extent = std::max(extent, std::sqrt(box.SquareExtent()));
    }
    // Helical walls are meshed at a quarter of the tolerance, so that the middles of their
    // twisted quadrilaterals stay within it too: every design is held to the tolerance itself.
    const double allowed = tolerance + 0.001 * mn + 1e-6 * extent;
    const SurfaceDistance distance(solids, 2.0 * allowed);
    const size_t stride = std::max<size_t>(1, facets.size() / 150);
    double worst = 0.0;
    int points = 0;
    for (size_t k = 0; k < facets.size(); k += stride) {
        const auto& f = facets[k];
        const gp_Pnt centroid((f[0].XYZ() + f[1].XYZ() + f[2].XYZ()) / 3.0);
        for (const gp_Pnt& p : {f[0], gp_Pnt((f[0].XYZ() + f[1].XYZ()) / 2.0),
                                gp_Pnt((f[1].XYZ() + f[2].XYZ()) / 2.0),
                                gp_Pnt((f[2].XYZ() + f[0].XYZ()) / 2.0), centroid}) {
            const double d = distance(p);
            ASSERT_GE(d, 0.0) << "no distance found for point " << p.X() << " " << p.Y() << " "
                              << p.Z();
            EXPECT_LE(d, allowed) << "facet " << k << " point " << p.X() << " " << p.Y() << " "
                                  << p.Z();
            worst = std::max(worst, d);
            ++points;
        }
    }
    std::printf(
        "[ measured ] %s: %d mesh points within %.3g mm of the STEP surface (chord "
        "tolerance %.3g mm)\n",
        c.name, points, worst, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Designs, StlReader, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Designs, StepReader, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
