// Reads STEP files with OpenCascade and judges each on its own: the file reads, its roots
// transfer, and every solid in it is valid and bounded by closed shells without free edges.
// Run as a separate program, so that a test built with sanitizers never links OpenCascade.
//
// Usage: dentaro_step_file_check FILE...
// Prints one line per fault, naming the file; exits 1 when any file has a fault.
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Tool.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Reader.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Every fault of one file, one line each; "" when the file is sound.
std::string FaultsOf(const char* path) {
    STEPControl_Reader reader;
    if (reader.ReadFile(path) != IFSelect_RetDone) {
        return "OpenCascade cannot read the file\n";
    }
    if (reader.TransferRoots() < 1) {
        return "no root transfers\n";
    }
    const TopoDS_Shape shape = reader.OneShape();
    std::string faults;
    int solids = 0;
    for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More(); ex.Next()) {
        ++solids;
        const std::string which = "solid " + std::to_string(solids) + ": ";
        if (!BRepCheck_Analyzer(ex.Current()).IsValid()) {
            faults += which + "not valid (BRepCheck_Analyzer)\n";
        }
        int shells = 0;
        for (TopExp_Explorer sh(ex.Current(), TopAbs_SHELL); sh.More(); sh.Next()) {
            ++shells;
            if (!BRep_Tool::IsClosed(sh.Current())) {
                faults += which + "shell " + std::to_string(shells) + " is open\n";
            }
            ShapeAnalysis_FreeBounds free(sh.Current());
            if (TopExp_Explorer(free.GetOpenWires(), TopAbs_EDGE).More() ||
                TopExp_Explorer(free.GetClosedWires(), TopAbs_EDGE).More()) {
                faults += which + "shell " + std::to_string(shells) + " has free edges\n";
            }
        }
        if (shells == 0) {
            faults += which + "has no shell\n";
        }
    }
    if (solids == 0) {
        faults += "no solid in the file\n";
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef DENTARO_OCCT_RESOURCES
    // The healing settings of the reader tests: no search for self-intersecting loops, whose
    // time grows with the square of the edges of a loop; the analyzer finds such a loop anyway.
    setenv("CSF_STEPDefaults", DENTARO_OCCT_RESOURCES, 1);
#endif
    int bad = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string faults = FaultsOf(argv[i]);
        size_t start = 0;
        while (start < faults.size()) {
            const size_t end = faults.find('\n', start);
            std::printf("%s: %s\n", argv[i], faults.substr(start, end - start).c_str());
            start = end + 1;
        }
        bad += faults.empty() ? 0 : 1;
    }
    std::fflush(stdout);
    return bad == 0 ? 0 : 1;
}
