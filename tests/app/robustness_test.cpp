// Random and hostile use of the whole headless program: texts of every kind typed into every
// field of the four tabs, the hub window and the strength window, choices, clicks, result rows,
// the wheel, drags and fits, the timer, and the file commands: Save, Save as and Open (from
// the buttons and the menu) into a folder of the test's own, answered with new names, existing
// projects, files that are no project and places that cannot be written, the questions about
// overwriting and unsaved changes answered at random; exports to DXF, STEP and STL at random
// chord tolerances. After every action nothing may have crashed, and no report, label, list
// row, title, drawn text or field the program wrote may hold NaN, infinity or a number of more
// than 12 integer digits. Besides:
//  - a save that fails says so, keeps the old file and leaves the project as it was; one that
//    succeeds leaves a file that opens in a fresh program as the same inputs and, when no
//    field is refused and the result lists are those the inputs give, the same rows and
//    report, and that saves again to the same bytes;
//  - a project opened over a design in use comes up as it does in a fresh program; a file
//    that is no project, or none at all, leaves the design as it was;
//  - an export either reports a failure and writes nothing, or writes a file that its reader
//    accepts: admesh for STL (closed, oriented, no degenerate facets), ezdxf for DXF (opens,
//    audits clean), OpenCascade for STEP (every solid valid and closed). The readers run as
//    separate programs, on the files of several runs at a time.
//
// DENTARO_ROBUSTNESS_ACTIONS sets the number of actions (default 30000); a failure names
// the seed and the action that led to it, so that it can be replayed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/export_dispatch.h"
#include "app/project_io.h"
#include "app/result_list.h"
#include "design/design_fields.h"
#include "support/design_compare.h"
#include "support/scripted_platform.h"
#include "texts/text_table.h"

namespace {

namespace fs = std::filesystem;

// The controls of the given kinds in every window, from the table of all controls.
std::vector<int> ControlsOf(std::initializer_list<ControlKind> kinds) {
    std::vector<int> ids;
    for (const ControlName& name : ControlNames()) {
        if (std::find(kinds.begin(), kinds.end(), name.kind) != kinds.end()) {
            ids.push_back(name.id);
        }
    }
    return ids;
}

// Every field the user types into.
const std::vector<int> kTextFields = ControlsOf({ControlKind::Text, ControlKind::Editable});

// Every control the user chooses in; the tab panel once more, so that tabs change often.
const std::vector<int> kChoices = [] {
    std::vector<int> ids = ControlsOf({ControlKind::Tabs, ControlKind::Check, ControlKind::Slider,
                                       ControlKind::Dropdown, ControlKind::List});
    ids.push_back(ctl::kTabs);
    return ids;
}();

const int kButtons[] = {ctl::kPairCalculate,      ctl::kInternalCalculate, ctl::kHubButton,
                        ctl::kHubClose,           ctl::kStrength,          ctl::kStrength,
                        ctl::kStrengthCopyReport, ctl::kStrengthClose};

// What a user, a careless script or a hostile file may type.
const char* const kHostileTexts[] = {
    "",
    " ",
    "\t",
    "0",
    "-0",
    "1e308",
    "-1e308",
    "1e-320",
    "-1e-320",
    "nan",
    "NaN",
    "inf",
    "-inf",
    "1e19",
    "abc",
    "2mm",
    "1,5",
    "1.000,5",
    "99999999999",
    "-5",
    "3",
    "1000",
    "1001",
    "0.0001",
    "45",
    "45.0001",
    "1e-7",
    ",",
    ".",
    "+",
    "-",
    "e5",
    "12.7",
    "-3",
    "400",
    "0x10",
    "1e",
    "--1",
    "35",
    "10",
    "9223372036854775807",
    "-9223372036854775808",
    "18446744073709551616",
};

std::string RandomNumberText(std::mt19937_64& random) {
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::ostringstream out;
    switch (kind(random)) {
        case 0:  // a plausible small value
            out << unit(random) * 60.0 - 5.0;
            break;
        case 1:  // any order of magnitude, either sign
            out << (unit(random) < 0.5 ? "-" : "") << std::pow(10.0, unit(random) * 40.0 - 20.0);
            break;
        case 2:  // a whole number
            out << static_cast<int64_t>(unit(random) * 1200.0) - 100;
            break;
        default:  // a decimal comma
            out << static_cast<int>(unit(random) * 50.0) << ','
                << static_cast<int>(unit(random) * 99.0);
            break;
    }
    return out.str();
}

// The first absurd figure in a text: NaN, infinity, or a number with more than 12 integer
// digits; "" when there is none.
std::string AbsurdFigure(const std::string& text) {
    std::string lower;
    for (char c : text) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char* word : {"nan", "inf"}) {
        if (lower.find(word) != std::string::npos) {
            return word;
        }
    }
    size_t run = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++run;
            continue;
        }
        if (run > 12) {
            return text.substr(i - run, run);
        }
        // The digits after a decimal point are not integer digits.
        if (i < text.size() && text[i] == '.') {
            while (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
                ++i;
            }
        }
        run = 0;
    }
    return "";
}

// A tolerance an export takes from the user: most of the time one the STL writer accepts,
// from 0.005 mm (a fine mesh: smaller ones make z = 1000 gears slow to write and read back)
// to 1 mm, sometimes one it must refuse.
std::string RandomTolerance(std::mt19937_64& random, bool& valid) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const char* const kRefused[] = {"0", "2", "abc", "0.00001", "nan", "-0.01", "", "1e9"};
    valid = unit(random) < 0.85;
    if (!valid) {
        return kRefused[random() % std::size(kRefused)];
    }
    const double t = std::pow(10.0, std::log10(0.005) * unit(random));
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", std::max(t, 0.005));
    std::string s = text;
    if (unit(random) < 0.3) {
        s[s.find('.')] = ',';  // typed with a decimal comma
    }
    return s;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Which file stands at path: a save or export replaces a file by renaming a new one onto it,
// so a written file always has another inode number than the one it replaced. 0: no file.
ino_t FileIdentity(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return 0;
    }
    return st.st_ino;
}

// Runs a command line; its exit status, and its output in `out`.
int RunProgram(const std::string& command, std::string* out) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        out->append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// admesh's count after a label of its table ("Degenerate facets    :     0"), or -1.
long AdmeshCount(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    if (at == std::string::npos) {
        return -1;
    }
    const size_t colon = text.find(':', at + label.size());
    return colon == std::string::npos ? -1 : std::strtol(text.c_str() + colon + 1, nullptr, 10);
}

// What is wrong with an STL file in admesh's eyes: unreadable, a size that does not match
// its facets, open edges, facets it had to turn round, degenerate facets; "" when nothing.
std::string StlFault(const std::string& path) {
    std::string text;
    const int status = RunProgram(std::string(DENTARO_ADMESH) + " " + Quoted(path), &text);
    if (status != 0 || text.find("Results produced by ADMesh") == std::string::npos) {
        return "admesh cannot read it:\n" + text;
    }
    const long facets = AdmeshCount(text, "Number of facets");
    std::string fault;
    if (facets < 1 || static_cast<long>(fs::file_size(path)) != 84 + 50 * facets) {
        fault += " facets " + std::to_string(facets) + " in " +
                 std::to_string(fs::file_size(path)) + " bytes;";
    }
    const char* const kMustBeNone[] = {"Facets with 1 disconnected edge",
                                       "Facets with 2 disconnected edges",
                                       "Facets with 3 disconnected edges",
                                       "Degenerate facets",
                                       "Facets reversed",
                                       "Backwards edges"};
    for (const char* label : kMustBeNone) {
        if (const long n = AdmeshCount(text, label); n != 0) {
            fault += std::string(" ") + label + ": " + std::to_string(n) + ";";
        }
    }
    return fault.empty() ? "" : "admesh:" + fault;
}

// An exported file waiting for its reader, and the action that wrote it.
struct ExportedFile {
    std::string path;
    ExportFormat format;
    std::string origin;
};

// The folder of one test: saved projects and exported files, the places that cannot be
// written, and what has been checked.
struct Workspace {
    fs::path folder;
    int64_t names = 0;
    std::vector<ExportedFile> exported;           // written and not read yet
    std::map<std::string, std::string> projects;  // every project saved: path and bytes
    std::string junk;                             // a file that is no project

    struct Counts {
        int64_t saves = 0, savesFull = 0, savesFailed = 0, opens = 0, loads = 0, exports = 0,
                exportsRead = 0, exportsUnread = 0, exportsFailed = 0, exportsRefused = 0;
    } counts;
    // DXF and STEP files above kLargeExport bytes read per test; all when
    // DENTARO_ROBUSTNESS_READ_ALL is set (a nightly run).
    static constexpr uintmax_t kLargeExport = 1u << 20;
    static constexpr int kLargeReads = 6;
    const bool readAll = std::getenv("DENTARO_ROBUSTNESS_READ_ALL") != nullptr;
    int largeRead = 0;

    Workspace() {
        folder = fs::temp_directory_path() /
                 ("dentaro_robustness_" + std::to_string(static_cast<long>(getpid())));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Folders with the names of files: no file can be written in their place.
        for (const char* name :
             {"in the way.ruv", "in the way.dxf", "in the way.stp", "in the way.stl"}) {
            fs::create_directories(folder / name);
        }
        junk = (folder / "junk.ruv").string();
        std::ofstream(junk, std::ios::binary) << std::string("\x00\xff[Tandwiel]\r\nversie", 19);
    }
    ~Workspace() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    std::string NewName(const char* stem) {
        return (folder / (stem + std::to_string(++names))).string();
    }
    std::string Missing(const std::string& extension) const {
        return (folder / "missing" / ("x." + extension)).string();
    }
    std::string InTheWay(const std::string& extension) const {
        return (folder / ("in the way." + extension)).string();
    }

    // Reads every exported file with its reader, then removes it; the faults, each naming
    // the action that wrote the file.
    std::vector<std::string> ReadExports() {
        std::map<std::string, ExportedFile> files;  // the last export to a path counts
        for (const ExportedFile& file : exported) {
            files[file.path] = file;
        }
        exported.clear();
        std::vector<std::string> faults;
        std::string dxfList, stepList;
        for (const auto& [path, file] : files) {
            // ezdxf and OpenCascade take seconds over the drawing or solid of hundreds of
            // teeth: files that large are read up to a budget, unless every file is asked for.
            std::error_code error;
            const auto size = fs::file_size(path, error);
            if (file.format != ExportFormat::Stl && !error && size > kLargeExport) {
                if (!readAll && largeRead >= kLargeReads) {
                    ++counts.exportsUnread;
                    continue;
                }
                ++largeRead;
            }
            ++counts.exportsRead;
            if (file.format == ExportFormat::Stl) {
                if (const std::string fault = StlFault(path); !fault.empty()) {
                    faults.push_back(file.origin + " wrote " + path + ": " + fault);
                }
            } else {
                (file.format == ExportFormat::Dxf ? dxfList : stepList) += " " + Quoted(path);
            }
        }
        const std::pair<const std::string*, std::string> kReaders[] = {
            {&dxfList, std::string(DENTARO_PYTHON) + " " + DENTARO_DXF_CHECK},
            {&stepList, std::string(DENTARO_STEP_CHECK)}};
        for (const auto& [list, reader] : kReaders) {
            if (list->empty()) {
                continue;
            }
            std::string out;
            if (RunProgram(reader + *list, &out) == 0) {
                continue;
            }
            // Each fault line begins with the file's path.
            bool named = false;
            for (const auto& [path, file] : files) {
                for (size_t at = out.find(path + ": "); at != std::string::npos;
                     at = out.find(path + ": ", at + 1)) {
                    faults.push_back(file.origin + " wrote " +
                                     out.substr(at, out.find('\n', at) - at));
                    named = true;
                }
            }
            if (!named) {
                faults.push_back(reader + " fails:\n" + out);
            }
        }
        for (const auto& [path, file] : files) {
            std::error_code error;
            fs::remove(path, error);
        }
        return faults;
    }
};

// True when any field a project stores, or either typed profile shift, holds a refused text:
// the design then goes on with the field's last accepted text, which the file does not keep.
bool AnyFieldRefused(const AppState& state) {
    for (int id : design_compare::ComparedFields(state)) {
        if (state.ui.Has(id) && !state.ui.Get(id).refusal.empty()) {
            return true;
        }
    }
    return false;
}

// A project file as far as it is read back: every value without the blanks around it. The
// applied rows are left out when `withoutRows`: a program that saved while a search input was
// refused searched with nothing; the file holds the accepted inputs, and the program that opens
// it finds rows with them.
std::string Comparable(const std::string& bytes, bool withoutRows) {
    std::string out;
    std::istringstream lines(bytes);
    bool rowGroup = false;
    for (std::string line; std::getline(lines, line, '\n');) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line.front() == '[') {
            rowGroup = withoutRows && line.rfind("[Keuze", 0) == 0;
        }
        if (rowGroup) {
            continue;
        }
        const size_t eq = line.find(" = ");
        if (eq != std::string::npos) {
            line = line.substr(0, eq) + " = " + design_compare::Trimmed(line.substr(eq + 3));
        }
        out += line + "\n";
    }
    return out;
}

bool MessageShown(const ScriptedPlatform& platform, size_t from, const std::string& text) {
    for (size_t i = from; i < platform.messages.size(); ++i) {
        if (platform.messages[i].text == text) {
            return true;
        }
    }
    return false;
}

bool MessageBeginsWith(const ScriptedPlatform& platform, size_t from, const std::string& text) {
    for (size_t i = from; i < platform.messages.size(); ++i) {
        if (platform.messages[i].text.rfind(text, 0) == 0) {
            return true;
        }
    }
    return false;
}

struct Robustness {
    Workspace& files;
    std::string where;  // "seed s, action i", for the files an action leaves
    ScriptedPlatform platform;
    AppState state;
    std::map<int, std::string> typed;  // the last text this test typed into each field
    std::string lastAction;
    std::string history;    // the actions of this run so far, to replay a fault
    std::string fault;      // what went wrong in the last action, "" when nothing
    bool finished = false;  // the program was closed

    explicit Robustness(Workspace& workspace) : files(workspace) {}

    const TextTable& Texts() const { return *state.texts; }
    void Fault(const std::string& text) {
        if (fault.empty()) {
            fault = text;
        }
    }

    void Type(int id, const std::string& text) {
        typed[id] = text;
        UserSetText(state, id, text);
    }

    void Act(std::mt19937_64& random) {
        fault.clear();
        std::uniform_int_distribution<int> kind(0, 999);
        const int k = kind(random);
        auto pick = [&random](auto& array) {
            std::uniform_int_distribution<size_t> index(0, std::size(array) - 1);
            return array[index(random)];
        };
        if (k < 430) {
            const int id = pick(kTextFields);
            std::string text =
                kind(random) < 500 ? std::string(pick(kHostileTexts)) : RandomNumberText(random);
            lastAction = "type '" + text + "' into " + std::to_string(id);
            Type(id, text);
        } else if (k < 670) {
            const int id = pick(kChoices);
            const Control& c = state.ui.Get(id);
            int64_t count = 2;
            int64_t low = 0;
            if (c.kind == ControlKind::Dropdown || c.kind == ControlKind::Tabs) {
                count = static_cast<int64_t>(c.items.size());
            } else if (c.kind == ControlKind::List) {
                count = static_cast<int64_t>(c.rows.size());
            } else if (c.kind == ControlKind::Slider) {
                low = c.minimum;
                count = c.maximum - c.minimum + 1;
            }
            if (count <= 0) {
                return;
            }
            std::uniform_int_distribution<int64_t> n(low, low + count - 1);
            const int64_t choice = n(random);
            lastAction = "choose " + std::to_string(choice) + " in " + std::to_string(id);
            UserChoose(state, id, choice);
        } else if (k < 750) {
            const int id = pick(kButtons);
            lastAction = "click " + std::to_string(id);
            UserClick(state, id);
        } else if (k < 910) {
            std::uniform_int_distribution<int> coordinate(-3000, 3000);
            std::uniform_int_distribution<int> extreme(0, 9);
            auto position = [&] {
                const int e = extreme(random);
                return e == 0 ? 2147483647 : e == 1 ? -2147483647 - 1 : coordinate(random);
            };
            const int x = position();
            const int y = position();
            const int what = extreme(random);
            if (what < 4) {
                std::uniform_int_distribution<int> notches(-30, 30);
                const int n = notches(random);
                lastAction = "wheel " + std::to_string(n) + " at " + std::to_string(x) + "," +
                             std::to_string(y);
                HandleControlEvent(state, {ctl::kCanvas, EventKind::Wheel, x, y, n});
            } else if (what < 8) {
                const int x1 = position();
                const int y1 = position();
                lastAction = "drag to " + std::to_string(x1) + "," + std::to_string(y1);
                HandleControlEvent(state, {ctl::kCanvas, EventKind::MouseDown, x, y});
                HandleControlEvent(state, {ctl::kCanvas, EventKind::MouseMove, x1, y1});
                HandleControlEvent(state, {ctl::kCanvas, EventKind::MouseUp, x1, y1});
            } else {
                lastAction = "double click";
                HandleControlEvent(state, {ctl::kCanvas, EventKind::DoubleClick, x, y});
            }
        } else if (k < 930) {
            std::uniform_int_distribution<int> size(1, 3000);
            const int w = size(random);
            const int h = size(random);
            lastAction = "resize to " + std::to_string(w) + "x" + std::to_string(h);
            ResizeCanvas(state, w, h);
        } else if (k < 950) {
            lastAction = "timer tick";
            HandleTimerTick(state);
        } else if (k < 970) {
            Save(random);
        } else if (k < 982) {
            Open(random);
        } else if (k < 987) {
            CorrectRefusedFields();
        } else if (k < 997) {
            Export(random);
        } else {
            Close(random);
        }
    }

    // Where a save dialog is answered: a new name (with, without or with another extension),
    // a project saved before, a place that cannot be written, or no name (cancelled).
    std::string SavePlace(std::mt19937_64& random) {
        const int r = static_cast<int>(random() % 100);
        if (r < 35) {
            return files.NewName("p") + ".ruv";
        }
        if (r < 45) {
            return files.NewName("p");
        }
        if (r < 50) {
            return files.NewName("p") + ".prj";
        }
        if (r < 72 && !files.projects.empty()) {
            auto it = files.projects.begin();
            std::advance(it, static_cast<long>(random() % files.projects.size()));
            return it->first;
        }
        if (r < 82) {
            return files.Missing("ruv");
        }
        if (r < 92) {
            return files.InTheWay("ruv");
        }
        return "";
    }

    // The user corrects every red field, typing its last accepted text again.
    void CorrectRefusedFields() {
        lastAction = "correct the refused fields";
        for (int id : design_compare::ComparedFields(state)) {
            if (state.ui.Has(id) && !state.ui.Get(id).refusal.empty()) {
                const std::string accepted = FindDesignField(id)->text(state.design);
                Type(id, accepted);
            }
        }
    }

    // A project just written by `saver` opens in a fresh program as the same inputs; when no
    // field is refused and the lists are what a search on the inputs gives, with the same
    // rows and report; and it saves again to the same bytes.
    void CheckReopens(const AppState& saver, const std::string& path) {
        const std::string bytes = ReadBytes(path);
        files.projects[path] = bytes;
        ++files.counts.saves;
        ScriptedPlatform quiet;
        AppState opened;
        StartUp(opened, *saver.texts, quiet, {});
        if (!LoadProject(opened, path)) {
            return Fault("the project just saved to " + path + " does not open");
        }
        if (const std::string d = FieldDifference(saver, opened); !d.empty()) {
            std::fprintf(stderr, "%s\n%s\n", bytes.c_str(),
                         saver.ui.Get(ctl::kReport).text.c_str());
            return Fault("saved and opened again, " + d);
        }
        const std::string refusedNote = Fill((*saver.texts)(TextId::kProjectValuesRefused),
                                             {fs::path(path).filename().string(), ""});
        // A file holds the design, and the design holds only accepted values: even a project
        // saved while a field shows a refused text opens without a refusal.
        if (MessageBeginsWith(quiet, 0, refusedNote)) {
            return Fault("the project just saved holds a value its field refuses");
        }
        // The lists as a search on the saved inputs gives them: a project keeps the inputs
        // and the applied row, and the rows come from searching again.
        const bool internalCounts =
            saver.internalSel >= 0 ||
            saver.ui.Get(ctl::kTabs).state == static_cast<int64_t>(GearTab::Internal);
        ScriptedPlatform scratch;
        AppState searched = saver;
        searched.platform = &scratch;
        SearchPairModules(searched);
        bool settled = design_compare::Rows(searched.ui.Get(ctl::kPairList).rows) ==
                       design_compare::Rows(saver.ui.Get(ctl::kPairList).rows);
        if (internalCounts) {
            SearchInternalModules(searched, true);
            settled = settled && design_compare::Rows(searched.ui.Get(ctl::kInternalList).rows) ==
                                     design_compare::Rows(saver.ui.Get(ctl::kInternalList).rows);
        }
        if (!settled) {
            return;
        }
        if (!AnyFieldRefused(saver)) {
            ++files.counts.savesFull;
            if (const std::string d = ResultDifference(saver, opened, internalCounts); !d.empty()) {
                return Fault("saved and opened again, " + d);
            }
        }
        const std::string again = (files.folder / "again.ruv").string();
        if (!SaveProjectTo(opened, again) || Comparable(ReadBytes(again), AnyFieldRefused(saver)) !=
                                                 Comparable(bytes, AnyFieldRefused(saver))) {
            Fault("the project opened from " + path + " saves to other bytes");
        }
    }

    void Save(std::mt19937_64& random) {
        const int how = static_cast<int>(random() % 10);  // Save, Save as, the menu's Save
        const bool saveAs = how >= 5 && how < 8;
        platform.saveFile = SavePlace(random);
        platform.yesNoAnswer = random() % 2 == 0 ? Answer::Yes : Answer::No;
        lastAction = std::string(saveAs    ? "save as"
                                 : how < 5 ? "save"
                                           : "menu save") +
                     " '" + platform.saveFile + "', overwrite " +
                     (platform.yesNoAnswer == Answer::Yes ? "yes" : "no");
        std::string answered = platform.saveFile;
        if (!answered.empty() && fs::path(answered).extension().empty()) {
            answered += ".ruv";
        }
        const std::string oldPath = state.projectPath;
        const bool oldModified = state.modified;
        const ino_t oldFile = FileIdentity(oldPath);
        const std::string oldBytes = ReadBytes(oldPath);
        const ino_t answeredFile = FileIdentity(answered);
        const std::string answeredBytes = ReadBytes(answered);
        const size_t messages = platform.messages.size();
        const size_t dialogs = platform.saveDialogs.size();
        const AppState saver = state;

        if (how < 5) {
            UserClick(state, ctl::kSave);
        } else if (saveAs) {
            UserClick(state, ctl::kSaveAs);
        } else {
            HandleMenuItem(state, kMenuSave);
        }

        const bool dialog = platform.saveDialogs.size() > dialogs;
        if (dialog != (saveAs || oldPath.empty())) {
            return Fault(dialog ? "a save dialog for a project with a name"
                                : "no save dialog for Save as or a new project");
        }
        const std::string target = dialog ? answered : oldPath;
        const ino_t before = dialog ? answeredFile : oldFile;
        const bool written = FileIdentity(target) != 0 && FileIdentity(target) != before;
        const bool failed =
            !target.empty() &&
            MessageShown(platform, messages, Fill(Texts()(TextId::kProjectWriteError), {target}));
        const bool declined =
            target.empty() || (platform.yesNoAnswer == Answer::No &&
                               MessageShown(platform, messages,
                                            Fill(Texts()(TextId::kProjectOverwrite),
                                                 {fs::path(target).filename().string()})));
        if (written == (failed || declined)) {
            return Fault(written ? "a save was written and reported failed or declined"
                                 : "a save was neither written nor reported failed");
        }
        if (!written) {
            files.counts.savesFailed += failed ? 1 : 0;
            if (state.projectPath != oldPath || state.modified != oldModified) {
                return Fault("a failed or declined save changed the project's name or mark");
            }
            if (FileIdentity(oldPath) != oldFile || ReadBytes(oldPath) != oldBytes ||
                ReadBytes(answered) != answeredBytes) {
                return Fault("a failed or declined save touched a file");
            }
            return;
        }
        if (state.projectPath != target || state.modified) {
            return Fault("after a save the project is not named " + target + " and unmodified");
        }
        CheckReopens(saver, target);
    }

    // Saves made in answer to the question about unsaved changes: each reopens as the design
    // that was saved.
    void CheckDiscardSaves(const AppState& before, const std::vector<std::string>& places,
                           const std::vector<ino_t>& identities) {
        for (size_t i = 0; i < places.size(); ++i) {
            if (FileIdentity(places[i]) != 0 && FileIdentity(places[i]) != identities[i]) {
                CheckReopens(before, places[i]);
            }
        }
    }

    void Open(std::mt19937_64& random) {
        ++files.counts.opens;
        const int r = static_cast<int>(random() % 100);
        std::string answer;
        if (r < 55 && !files.projects.empty()) {
            auto it = files.projects.begin();
            std::advance(it, static_cast<long>(random() % files.projects.size()));
            answer = it->first;
        } else if (r < 62 && !files.exported.empty()) {
            answer = files.exported[random() % files.exported.size()].path;
        } else if (r < 68) {
            answer = files.junk;
        } else if (r < 76) {
            answer = (files.folder / "nothing here.ruv").string();
        } else if (r < 82) {
            answer = files.InTheWay("ruv");
        } else if (r < 90) {
            answer = state.projectPath;
        }
        const Answer kAnswers[] = {Answer::Yes, Answer::No, Answer::Cancel};
        platform.yesNoCancelAnswer = kAnswers[random() % 3];
        platform.saveFile = SavePlace(random);
        platform.openFile = answer;
        const bool menu = random() % 4 == 0;
        lastAction = std::string(menu ? "menu open" : "open") + " '" + answer +
                     "', unsaved changes answered " +
                     std::to_string(static_cast<int>(platform.yesNoCancelAnswer)) + ", save to '" +
                     platform.saveFile + "'";

        std::string saveTo = platform.saveFile;
        if (!saveTo.empty() && fs::path(saveTo).extension().empty()) {
            saveTo += ".ruv";
        }
        const std::vector<std::string> places = {state.projectPath, saveTo};
        const std::vector<ino_t> identities = {FileIdentity(places[0]), FileIdentity(places[1])};
        const AppState before = state;
        const size_t messages = platform.messages.size();
        const char* const kNoDialog = "\x01";
        platform.openStart = kNoDialog;

        if (menu) {
            HandleMenuItem(state, kMenuOpen);
        } else {
            UserClick(state, ctl::kOpen);
        }

        CheckDiscardSaves(before, places, identities);
        if (!fault.empty()) {
            return;
        }
        const bool dialog = platform.openStart != kNoDialog;
        if (!before.modified && !dialog) {
            return Fault("no open dialog although nothing was unsaved");
        }
        if (before.modified && platform.yesNoCancelAnswer == Answer::Cancel && dialog) {
            return Fault("the open dialog came although the question was cancelled");
        }
        const std::string name = fs::path(answer).filename().string();
        const bool refused =
            answer.empty() ||
            MessageShown(platform, messages, Fill(Texts()(TextId::kProjectOpenError), {answer})) ||
            MessageShown(platform, messages, Fill(Texts()(TextId::kProjectNotAProject), {name}));
        if (!dialog || refused) {
            if (dialog && files.projects.count(answer) != 0) {
                return Fault("a saved project was refused when opened");
            }
            if (const std::string d =
                    FieldDifference(before, state) + ResultDifference(before, state, true);
                !d.empty()) {
                return Fault("an open that loaded nothing changed the design: " + d);
            }
            return;
        }
        ++files.counts.loads;
        if (state.projectPath != answer || state.modified) {
            return Fault("an open without a failure did not load " + answer);
        }
        // The texts of the file were typed by a user before it was saved.
        for (int id : design_compare::ComparedFields(state)) {
            typed[id] = state.ui.Get(id).text;
        }
        // A project opened over a design in use is the project opened in a fresh program.
        ScriptedPlatform quiet;
        AppState fresh;
        StartUp(fresh, Texts(), quiet, {});
        if (!LoadProject(fresh, answer)) {
            return Fault(answer + " opens in the program in use but not in a fresh one");
        }
        if (const std::string d =
                FieldDifference(fresh, state) + ResultDifference(fresh, state, true);
            !d.empty()) {
            return Fault("opened over another design, " + d);
        }
    }

    void Close(std::mt19937_64& random) {
        const Answer kAnswers[] = {Answer::Yes, Answer::No, Answer::Cancel};
        platform.yesNoCancelAnswer = kAnswers[random() % 3];
        platform.saveFile = SavePlace(random);
        lastAction = "close, unsaved changes answered " +
                     std::to_string(static_cast<int>(platform.yesNoCancelAnswer)) + ", save to '" +
                     platform.saveFile + "'";
        std::string saveTo = platform.saveFile;
        if (!saveTo.empty() && fs::path(saveTo).extension().empty()) {
            saveTo += ".ruv";
        }
        const std::vector<std::string> places = {state.projectPath, saveTo};
        const std::vector<ino_t> identities = {FileIdentity(places[0]), FileIdentity(places[1])};
        const AppState before = state;
        HandleCloseRequest(state, kMainWindow);
        CheckDiscardSaves(before, places, identities);
        if (state.quitRequested) {
            // Unsaved changes were saved or given up on purpose.
            if (before.modified &&
                (platform.yesNoCancelAnswer == Answer::Cancel ||
                 (platform.yesNoCancelAnswer == Answer::Yes && state.modified))) {
                return Fault("the program closed with its unsaved changes");
            }
            finished = true;
        } else if (!before.modified) {
            Fault("the program did not close although nothing was unsaved");
        }
    }

    void Export(std::mt19937_64& random) {
        ++files.counts.exports;
        const ExportFormat format = static_cast<ExportFormat>(random() % 3);
        const char* const kExtensions[] = {"dxf", "stp", "stl"};
        const int kButtonsOf[] = {ctl::kExportDxf, ctl::kExportStep, ctl::kExportStl};
        const std::string extension = kExtensions[static_cast<int>(format)];
        bool toleranceValid = true;
        const std::string tolerance = RandomTolerance(random, toleranceValid);
        Type(ctl::kStlTolerance, tolerance);

        const int r = static_cast<int>(random() % 100);
        std::string answer;
        bool writable = true;
        if (r < 62) {
            answer = files.NewName("e") + "." + extension;
        } else if (r < 70) {
            answer = files.NewName("e");  // the program adds the extension
        } else if (r < 78) {
            answer = files.NewName("e") + "." + extension;
            for (const ExportedFile& file : files.exported) {
                if (file.format == format) {
                    answer = file.path;  // written again
                }
            }
        } else if (r < 86) {
            answer = files.Missing(extension);
            writable = false;
        } else if (r < 94) {
            answer = files.InTheWay(extension);
            writable = false;
        }
        platform.saveFile = answer;
        lastAction =
            "export " + extension + " at tolerance '" + tolerance + "' to '" + answer + "'";
        std::string target = answer;
        if (!target.empty() && fs::path(target).extension().empty()) {
            target += "." + extension;
        }
        const ino_t before = FileIdentity(target);
        const size_t messages = platform.messages.size();
        const size_t dialogs = platform.saveDialogs.size();

        UserClick(state, kButtonsOf[static_cast<int>(format)]);

        const bool dialog = platform.saveDialogs.size() > dialogs;
        const bool stlRefused = format == ExportFormat::Stl && !toleranceValid;
        if (!dialog) {
            ++files.counts.exportsRefused;
            if (platform.messages.size() == messages ||
                platform.messages.back().icon != MessageIcon::Warning) {
                return Fault("an export was given up without a warning");
            }
            if (stlRefused &&
                !MessageShown(platform, messages, Texts()(TextId::kExportToleranceRange))) {
                return Fault("an STL tolerance out of range was not named");
            }
            return;
        }
        if (stlRefused) {
            return Fault("an STL export went on with the tolerance '" + tolerance + "'");
        }
        const bool written = FileIdentity(target) != 0 && FileIdentity(target) != before;
        if (answer.empty()) {
            if (written || platform.messages.size() != messages) {
                return Fault("a cancelled export wrote or said something");
            }
            return;
        }
        const bool failed =
            MessageShown(platform, messages, Fill(Texts()(TextId::kExportWriteError), {target}));
        if (written == failed) {
            return Fault(written ? "an export was written and reported failed"
                                 : "an export was neither written nor reported failed");
        }
        if (failed) {
            ++files.counts.exportsFailed;
            if (writable) {
                return Fault("an export to a writable place failed");
            }
            return;
        }
        if (!writable) {
            return Fault("an export wrote where it cannot");
        }
        if (format == ExportFormat::Stl) {
            const std::string pattern = Texts()(TextId::kExportStlWritten);
            if (!MessageBeginsWith(platform, messages, pattern.substr(0, pattern.find("{0}")))) {
                return Fault("a written STL file was not reported");
            }
        }
        files.exported.push_back({target, format, where + ": " + lastAction});
    }

    // Everything the program shows: a fault names the control or item that shows it.
    std::string FirstAbsurdity() const {
        for (const auto& [id, c] : state.ui.controls) {
            const bool userText =
                (c.kind == ControlKind::Text || c.kind == ControlKind::Editable) &&
                typed.count(id) != 0 && typed.at(id) == c.text;
            if (!userText) {
                if (const std::string f = AbsurdFigure(c.text); !f.empty()) {
                    return "control " + std::to_string(id) + " shows " + f + ":\n" + c.text;
                }
            }
            for (const auto& row : c.rows) {
                for (const std::string& cell : row) {
                    if (const std::string f = AbsurdFigure(cell); !f.empty()) {
                        return "list " + std::to_string(id) + " shows " + f;
                    }
                }
            }
        }
        for (const WindowModel& window : state.windows) {
            if (const std::string f = AbsurdFigure(window.title); !f.empty()) {
                return "window title shows " + f;
            }
        }
        for (const SceneItem& item : state.scene.items) {
            if (item.kind == SceneItem::Kind::Text) {
                if (const std::string f = AbsurdFigure(item.text.text); !f.empty()) {
                    return "drawing shows " + f + ": " + item.text.text;
                }
            }
        }
        return "";
    }
};

int64_t ActionCount() {
    const char* text = std::getenv("DENTARO_ROBUSTNESS_ACTIONS");
    const int64_t n = text != nullptr ? std::atoll(text) : 0;
    return n > 0 ? n : 30000;
}

}  // namespace

TEST(Robustness, AbsurdFigureFindsWhatItShould) {
    const struct {
        const char* text;
        const char* found;
    } kCases[] = {
        {"  d  = 40.000   pitch circle", ""},
        {"  αw = nan°", "nan"},
        {"  pz = inf", "inf"},
        {"  εα = 10396789879511872.000", "10396789879511872"},
        {"  span over k = -9223372036854775808", "9223372036854775808"},
        {"  x = 0.123456789012345", ""},  // decimals are not integer digits
        {"  d = 123456789012.5", ""},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(AbsurdFigure(c.text), c.found) << c.text;
    }
}

// The readers are real judges: a file each of them must refuse is refused, and named.
TEST(Robustness, TheReadersRefuseBrokenFiles) {
    Workspace files;
    const struct {
        const char* name;
        ExportFormat format;
        std::string bytes;
    } kCases[] = {
        // One facet alone: its three edges have no neighbour.
        {"open.stl", ExportFormat::Stl,
         std::string(80, ' ') + std::string("\x01\x00\x00\x00", 4) + std::string(12, '\0') +
             std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                         "\x00\x00\x80\x3f\x00\x00\x00\x00\x00\x00\x00\x00"
                         "\x00\x00\x00\x00\x00\x00\x80\x3f\x00\x00\x00\x00",
                         36) +
             std::string(2, '\0')},
        {"words.dxf", ExportFormat::Dxf, "this is no drawing\n"},
        {"empty.stp", ExportFormat::Step,
         "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\nENDSEC;\n"
         "END-ISO-10303-21;\n"},
    };
    for (const auto& c : kCases) {
        const std::string path = (files.folder / c.name).string();
        std::ofstream(path, std::ios::binary) << c.bytes;
        files.exported.push_back({path, c.format, std::string("case ") + c.name});
    }
    const std::vector<std::string> faults = files.ReadExports();
    ASSERT_EQ(faults.size(), std::size(kCases));
    for (const auto& c : kCases) {
        bool named = false;
        for (const std::string& f : faults) {
            named = named || f.rfind(std::string("case ") + c.name, 0) == 0;
        }
        EXPECT_TRUE(named) << c.name;
    }
}

TEST(Robustness, RandomActionsKeepFiguresFilesAndExportsSound) {
    const int64_t actions = ActionCount();
    constexpr int64_t kActionsPerRun = 40;
    // The exported files are read a few dozen at a time, so that the readers start seldom.
    constexpr size_t kFilesPerReading = 30;
    const auto start = std::chrono::steady_clock::now();
    Workspace files;
    auto readExports = [&files] {
        std::string all;
        for (const std::string& fault : files.ReadExports()) {
            all += fault + "\n";
        }
        return all;
    };
    int64_t done = 0;
    // DENTARO_ROBUSTNESS_FIRST_SEED starts the runs at a later seed, to replay a fault found
    // there (a run that opens projects saved by earlier runs may need them all).
    const char* first = std::getenv("DENTARO_ROBUSTNESS_FIRST_SEED");
    const uint64_t firstSeed = first != nullptr && std::atoll(first) > 0 ? std::atoll(first) : 1;
    for (uint64_t seed = firstSeed; done < actions; ++seed) {
        Robustness run(files);
        StartUp(run.state, seed % 2 == 0 ? EnglishTexts() : DutchTexts(), run.platform, {});
        run.platform.popupChoice = -1;
        run.platform.now = {2025, 6, 14, 10, 30, 0};
        std::mt19937_64 random(seed);
        for (int64_t i = 0; i < kActionsPerRun && done < actions && !run.finished; ++i, ++done) {
            run.where = "seed " + std::to_string(seed) + ", action " + std::to_string(i);
            run.Act(random);
            run.history += "  " + run.lastAction + "\n";
            ASSERT_EQ(run.fault, "") << run.where << ": " << run.lastAction << "\nafter:\n"
                                     << run.history;
            const std::string absurd = run.FirstAbsurdity();
            ASSERT_EQ(absurd, "") << run.where << ": " << run.lastAction;
        }
        if (files.exported.size() >= kFilesPerReading) {
            ASSERT_EQ(readExports(), "");
        }
    }
    ASSERT_EQ(readExports(), "");
    const Workspace::Counts& n = files.counts;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "[ measured ] %lld actions in %.1f s: %lld projects saved (%lld compared in full, "
        "%lld failed saves), %lld opens (%lld loaded), %lld exports (%lld read, %lld refused, "
        "%lld failed, %lld large ones not read)\n",
        static_cast<long long>(actions), seconds, static_cast<long long>(n.saves),
        static_cast<long long>(n.savesFull), static_cast<long long>(n.savesFailed),
        static_cast<long long>(n.opens), static_cast<long long>(n.loads),
        static_cast<long long>(n.exports), static_cast<long long>(n.exportsRead),
        static_cast<long long>(n.exportsRefused), static_cast<long long>(n.exportsFailed),
        static_cast<long long>(n.exportsUnread));
}
