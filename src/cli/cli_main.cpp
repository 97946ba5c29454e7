// dentaro_cli: the shell without windows, for batch work and end-to-end tests.
// It starts up exactly as the program does, then carries out its arguments in order as
// user actions.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/project_io.h"
#include "app/refresh_view.h"
#include "app/view_gears.h"
#include "cli/console_platform.h"
#include "format/format.h"
#include "texts/text_table.h"
#include "view/svg_writer.h"

namespace {

const char kUsage[] =
    "Usage: dentaro_cli [PROJECT.ruv] [--lang en|nl] [ACTION ...]\n"
    "\n"
    "Starts Dentaro without windows, exactly as the program starts (the default pair search\n"
    "runs and its first row is applied), then carries out the actions in the order given, as a\n"
    "user would, and exits with 0. A wrong argument prints a message and exits with 2; an\n"
    "export that fails or is refused (its message goes to standard error) exits with 1 at once.\n"
    "An argument that is not an option names a project to open at start, as on the program's\n"
    "command line.\n"
    "Messages that the program would show in a message box go to standard error as\n"
    "\"Dentaro: <text>\"; a question takes the next --answer, otherwise Cancel where offered\n"
    "and No elsewhere; a file dialog takes the next --answer-file, otherwise it is cancelled.\n"
    "\n"
    "  --lang en|nl          texts of the English (default) or the Dutch program\n"
    "  --set ID=TEXT         type TEXT into text field or editable drop-down ID\n"
    "  --choose ID=N         pick item N of drop-down ID, set check box ID to N (0 or 1),\n"
    "                        move slider ID to N, select tab N (ID 0) or row N of result list ID\n"
    "  --click ID            press button ID\n"
    "  --export dxf|step|stl FILE  export the design shown to FILE as the Export DXF...,\n"
    "                        Export STEP... or Export STL... button does (the same as\n"
    "                        --answer-file FILE --click 44, 45 or 46); the export drop-down\n"
    "                        (43) says which gears, field 47 the STL chord tolerance\n"
    "  --menu N              choose menu item N (100 open, 101 save, 102 user guide,\n"
    "                        103 About)\n"
    "  --open FILE           load the project FILE, as opening it in the program does\n"
    "  --save FILE           write the project to FILE, as saving it in the program does\n"
    "  --answer yes|no|cancel  the answer to the next question the program asks\n"
    "  --answer-file PATH    the file chosen in the next open or save dialog\n"
    "  --close               close the main window as its close box does; prints \"closed\"\n"
    "                        or \"stays open\"\n"
    "  --size WxH            canvas size in logical pixels from now on (default 900x700)\n"
    "  --wheel X,Y,N         turn the mouse wheel N notches at canvas point X,Y\n"
    "  --drag X0,Y0,X1,Y1    drag with the left button from X0,Y0 to X1,Y1\n"
    "  --double-click X,Y    double-click the canvas at X,Y (fits the drawing)\n"
    "  --render FILE.svg     write what the canvas shows as an SVG drawing\n"
    "  --tick N              N ticks of the animation timer (30 ms each while \"Rotate\" is\n"
    "                        ticked): gear 1 turns by 0.05 degrees times the speed per tick\n"
    "  --print WHAT          write to standard output:\n"
    "        title           the main window title\n"
    "        report          the report box text exactly (CR LF line ends)\n"
    "        control:ID      the text of control ID, or its state for check boxes, drop-down\n"
    "                        lists, sliders, the tab panel and result lists\n"
    "        items:ID        the items of drop-down ID, one a line\n"
    "        rows:ID         the rows of result list ID, one a line, columns tab-separated\n"
    "        controls        every control of every window: id, kind and value, tab-separated\n"
    "                        (a report box gives its number of lines, a canvas no value)\n"
    "        view            zoom, centre x and centre y of the view, 6 decimals each\n"
    "        refused         the fields that hold a refused input: id and the allowed range\n"
    "        clipboard       what the program last put on the clipboard (\"Copy report\" of\n"
    "                        the strength window), exactly\n"
    "        outline:G@D     the outline of gear G of the view (1; 2 of a pair, the rack or the\n"
    "                        ring) regenerated at point density D (1 to 16, default 1), in\n"
    "                        the gear's own frame: \"x y\" in mm with 9 decimals a line, an\n"
    "                        empty line after each segment\n"
    "  --help                this text\n"
    "\n"
    "Control ids: Pair tab 1-19, Single tab 20-28, Rack tab 29-39, Internal tab 53-73,\n"
    "view and export 40-48, 74, 109, buttons 49-52, canvas 102, strength window 75-108,\n"
    "hub window 110-127.\n";

struct Action {
    std::string option;
    std::string value;
};

struct UsageError {
    std::string message;
};

[[noreturn]] void Fail(const std::string& message) {
    throw UsageError{message};
}

int64_t ToInteger(const std::string& text, const std::string& what) {
    if (text.empty()) {
        Fail("missing number in " + what);
    }
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) {
        Fail("not a whole number: " + text + " in " + what);
    }
    for (size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9') {
            Fail("not a whole number: " + text + " in " + what);
        }
    }
    if (text.size() > 18) {
        Fail("number out of range: " + text + " in " + what);
    }
    return ParseInteger(text);
}

// A number that must fit the integer of a control id, a menu item or a canvas position.
int ToInt(const std::string& text, const std::string& what) {
    const int64_t value = ToInteger(text, what);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Fail("number out of range: " + text + " in " + what);
    }
    return static_cast<int>(value);
}

std::vector<int> ToInts(const std::string& text, size_t count, const std::string& what) {
    std::vector<int> values;
    std::stringstream in(text);
    std::string piece;
    while (std::getline(in, piece, ',')) {
        values.push_back(ToInt(piece, what));
    }
    if (values.size() != count) {
        Fail(what + " needs " + std::to_string(count) + " comma-separated whole numbers");
    }
    return values;
}

// ID=VALUE
std::pair<int, std::string> SplitAssignment(const std::string& text, const std::string& what) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos) {
        Fail(what + " needs ID=VALUE, got: " + text);
    }
    return {ToInt(text.substr(0, eq), what), text.substr(eq + 1)};
}

const Control& ControlOf(const AppState& state, int id, const std::string& what) {
    if (!state.ui.Has(id)) {
        Fail(what + ": there is no control " + std::to_string(id));
    }
    return state.ui.Get(id);
}

bool PrintsState(ControlKind kind) {
    return kind == ControlKind::Check || kind == ControlKind::Dropdown ||
           kind == ControlKind::Slider || kind == ControlKind::Tabs || kind == ControlKind::List;
}

size_t LineCount(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    size_t lines = 0;
    size_t pos = 0;
    while (true) {
        const size_t end = text.find("\r\n", pos);
        ++lines;
        if (end == std::string::npos || end + 2 == text.size()) {
            break;
        }
        pos = end + 2;
    }
    return lines;
}

std::string ControlValue(const Control& c) {
    if (PrintsState(c.kind)) {
        return FormatInteger(c.state);
    }
    return c.text;
}

// "G" or "G@D": gear G of the view at density D, one "x y" a line, a blank line a segment.
void PrintOutline(const AppState& state, const std::string& what) {
    const size_t at = what.find('@');
    const int which = ToInt(what.substr(0, at), "--print outline:G@D");
    const int density =
        at == std::string::npos ? 1 : ToInt(what.substr(at + 1), "--print outline:G@D");
    if (which < 1 || which > 2) {
        Fail("--print outline: G is 1 or 2, got: " + std::to_string(which));
    }
    if (density < 1 || density > 16) {
        Fail("--print outline: D lies between 1 and 16, got: " + std::to_string(density));
    }
    const std::optional<GearData> gear = ViewGearAtDensity(state, which, density);
    if (!gear) {
        Fail("--print outline: the view shows no gear " + std::to_string(which) +
             " with an outline");
    }
    std::string out;
    for (const ProfileSegment& segment : gear->segments) {
        for (const Point& p : segment) {
            out += FormatFixed(p.x, 9);
            out += ' ';
            out += FormatFixed(p.y, 9);
            out += '\n';
        }
        out += '\n';
    }
    std::cout << out;
}

void Print(const AppState& state, const ConsolePlatform& platform, const std::string& what) {
    if (what == "title") {
        std::cout << state.windows[kMainWindow].title << '\n';
    } else if (what == "report") {
        std::cout << state.ui.Get(ctl::kReport).text;
    } else if (what == "view") {
        std::cout << FormatFixed(state.view.zoom, 6) << '\t' << FormatFixed(state.view.centreX, 6)
                  << '\t' << FormatFixed(state.view.centreY, 6) << '\n';
    } else if (what == "controls") {
        for (int window = 0; window < 3; ++window) {
            for (const auto& [id, c] : state.ui.controls) {
                if (c.window != window) {
                    continue;
                }
                std::cout << id << '\t' << ControlKindName(c.kind);
                if (c.kind == ControlKind::Report) {
                    std::cout << '\t' << LineCount(c.text);
                } else if (c.kind != ControlKind::Canvas) {
                    std::cout << '\t' << ControlValue(c);
                }
                std::cout << '\n';
            }
        }
    } else if (what.rfind("control:", 0) == 0) {
        const int id = ToInt(what.substr(8), "--print control:ID");
        std::cout << ControlValue(ControlOf(state, id, "--print")) << '\n';
    } else if (what.rfind("items:", 0) == 0) {
        const int id = ToInt(what.substr(6), "--print items:ID");
        const Control& c = ControlOf(state, id, "--print");
        if (c.kind != ControlKind::Dropdown && c.kind != ControlKind::Editable) {
            Fail("--print items: control " + std::to_string(id) + " is not a drop-down");
        }
        for (const std::string& item : c.items) {
            std::cout << item << '\n';
        }
    } else if (what.rfind("rows:", 0) == 0) {
        const int id = ToInt(what.substr(5), "--print rows:ID");
        const Control& c = ControlOf(state, id, "--print");
        if (c.kind != ControlKind::List) {
            Fail("--print rows: control " + std::to_string(id) + " is not a result list");
        }
        for (const auto& row : c.rows) {
            for (size_t i = 0; i < row.size(); ++i) {
                std::cout << (i ? "\t" : "") << row[i];
            }
            std::cout << '\n';
        }
    } else if (what.rfind("outline:", 0) == 0) {
        PrintOutline(state, what.substr(8));
    } else if (what == "clipboard") {
        std::cout << platform.clipboard;
    } else if (what == "refused") {
        for (const auto& [id, control] : state.ui.controls) {
            if (!control.refusal.empty()) {
                std::cout << id << '\t' << control.refusal << '\n';
            }
        }
    } else {
        Fail("--print: unknown WHAT: " + what);
    }
}

void Choose(AppState& state, const std::string& value) {
    const auto [id, text] = SplitAssignment(value, "--choose");
    const Control& c = ControlOf(state, id, "--choose");
    const int64_t n = ToInteger(text, "--choose");
    int64_t lo = 0;
    int64_t hi = -1;
    switch (c.kind) {
        case ControlKind::Dropdown:
        case ControlKind::Tabs:
            hi = static_cast<int64_t>(c.items.size()) - 1;
            break;
        case ControlKind::Check:
            hi = 1;
            break;
        case ControlKind::Slider:
            lo = c.minimum;
            hi = c.maximum;
            break;
        case ControlKind::List:
            hi = static_cast<int64_t>(c.rows.size()) - 1;
            break;
        default:
            Fail("--choose: control " + std::to_string(id) + " cannot be chosen from");
    }
    if (n < lo || n > hi) {
        Fail("--choose: " + std::to_string(n) + " is out of range for control " +
             std::to_string(id));
    }
    UserChoose(state, id, n);
}

// An export whose warning or error went to standard error fails the run, as a batch expects.
void ExpectExportSucceeded(const ConsolePlatform& platform, int problemsBefore) {
    if (platform.problemsShown != problemsBefore) {
        std::cout.flush();
        std::exit(1);
    }
}

bool IsExportButton(int id) {
    return id == ctl::kExportDxf || id == ctl::kExportStep || id == ctl::kExportStl;
}

void Perform(AppState& state, ConsolePlatform& platform, const Action& action) {
    const std::string& o = action.option;
    const std::string& v = action.value;
    if (o == "--answer") {
        if (v == "yes") {
            platform.answers.push_back(Answer::Yes);
        } else if (v == "no") {
            platform.answers.push_back(Answer::No);
        } else if (v == "cancel") {
            platform.answers.push_back(Answer::Cancel);
        } else {
            Fail("--answer must be yes, no or cancel, got: " + v);
        }
    } else if (o == "--answer-file") {
        platform.files.push_back(v);
    } else if (o == "--open") {
        LoadProject(state, v);
    } else if (o == "--save") {
        SaveProjectTo(state, v);
    } else if (o == "--tick") {
        const int64_t n = ToInteger(v, "--tick");
        if (n < 0 || n > 1000000) {
            Fail("--tick: N lies between 0 and 1000000");
        }
        for (int64_t i = 0; i < n; ++i) {
            HandleTimerTick(state);
        }
    } else if (o == "--close") {
        HandleCloseRequest(state, kMainWindow);
        std::cout << (state.quitRequested ? "closed" : "stays open") << '\n';
    } else if (o == "--set") {
        const auto [id, text] = SplitAssignment(v, "--set");
        const Control& c = ControlOf(state, id, "--set");
        if (c.kind != ControlKind::Text && c.kind != ControlKind::Editable) {
            Fail("--set: control " + std::to_string(id) + " is not a text field");
        }
        UserSetText(state, id, text);
    } else if (o == "--choose") {
        Choose(state, v);
    } else if (o == "--click") {
        const int id = ToInt(v, "--click");
        if (ControlOf(state, id, "--click").kind != ControlKind::Button) {
            Fail("--click: control " + std::to_string(id) + " is not a button");
        }
        const int problemsBefore = platform.problemsShown;
        UserClick(state, id);
        if (IsExportButton(id)) {
            ExpectExportSucceeded(platform, problemsBefore);
        }
    } else if (o == "--export dxf" || o == "--export step" || o == "--export stl") {
        // The file answers the dialog the button opens.
        const std::string& file = v;
        const int button = o == "--export dxf"    ? ctl::kExportDxf
                           : o == "--export step" ? ctl::kExportStep
                                                  : ctl::kExportStl;
        platform.files.push_front(file);
        const int problemsBefore = platform.problemsShown;
        UserClick(state, button);
        ExpectExportSucceeded(platform, problemsBefore);
        // An export refused before its dialog leaves the file unused.
        if (!platform.files.empty() && platform.files.front() == file) {
            platform.files.pop_front();
        }
    } else if (o == "--menu") {
        HandleMenuItem(state, ToInt(v, "--menu"));
    } else if (o == "--print") {
        Print(state, platform, v);
    } else if (o == "--size") {
        const size_t x = v.find('x');
        if (x == std::string::npos) {
            Fail("--size needs WxH, got: " + v);
        }
        const int64_t w = ToInteger(v.substr(0, x), "--size");
        const int64_t h = ToInteger(v.substr(x + 1), "--size");
        if (w <= 0 || h <= 0 || w > 100000 || h > 100000) {
            Fail("--size: width and height must lie between 1 and 100000");
        }
        ResizeCanvas(state, static_cast<double>(w), static_cast<double>(h));
    } else if (o == "--wheel") {
        const auto n = ToInts(v, 3, "--wheel");
        HandleControlEvent(state, {ctl::kCanvas, EventKind::MouseEnter, n[0], n[1]});
        HandleControlEvent(state, {ctl::kCanvas, EventKind::Wheel, n[0], n[1], n[2]});
    } else if (o == "--drag") {
        const auto n = ToInts(v, 4, "--drag");
        const int x0 = n[0], y0 = n[1];
        const int x1 = n[2], y1 = n[3];
        HandleControlEvent(state, {ctl::kCanvas, EventKind::MouseDown, x0, y0});
        HandleControlEvent(state, {ctl::kCanvas, EventKind::MouseMove, x1, y1});
        HandleControlEvent(state, {ctl::kCanvas, EventKind::MouseUp, x1, y1});
    } else if (o == "--double-click") {
        const auto n = ToInts(v, 2, "--double-click");
        HandleControlEvent(state, {ctl::kCanvas, EventKind::DoubleClick, n[0], n[1]});
    } else if (o == "--render") {
        std::ostringstream svg;
        WriteSvg(state.scene, svg);
        std::ofstream file(v, std::ios::binary | std::ios::trunc);
        file << svg.str();
        file.close();
        if (!file) {
            std::cerr << "Dentaro: cannot write " << v << '\n';
            std::exit(1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Action> actions;
    Lang lang = Lang::En;
    std::string projectArgument;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--help" || arg == "-h") {
                std::cout << kUsage;
                return 0;
            }
            // An argument that is not an option names a project, as on the program's command
            // line; there is one at most.
            if (!arg.empty() && arg[0] != '-') {
                if (!projectArgument.empty()) {
                    Fail("more than one project named: " + arg);
                }
                projectArgument = arg;
                continue;
            }
            if (arg == "--close") {
                actions.push_back({arg, ""});
                continue;
            }
            if (arg == "--export") {
                if (i + 2 >= argc) {
                    Fail("--export needs a format and a file");
                }
                const std::string format = argv[++i];
                const std::string file = argv[++i];
                if (format != "dxf" && format != "step" && format != "stl") {
                    Fail("--export: FORMAT is dxf, step or stl, got: " + format);
                }
                if (file.empty()) {
                    Fail("--export needs a file name");
                }
                actions.push_back({arg + " " + format, file});
                continue;
            }
            static const char* const kWithValue[] = {
                "--lang", "--set",    "--choose",      "--click",        "--menu",   "--print",
                "--size", "--wheel",  "--drag",        "--double-click", "--render", "--open",
                "--save", "--answer", "--answer-file", "--tick"};
            bool known = false;
            for (const char* option : kWithValue) {
                known = known || arg == option;
            }
            if (!known) {
                Fail("unknown argument: " + arg);
            }
            if (i + 1 >= argc) {
                Fail(arg + " needs a value");
            }
            const std::string value = argv[++i];
            if (arg == "--lang") {
                if (value != "en" && value != "nl") {
                    Fail("--lang must be en or nl");
                }
                lang = value == "nl" ? Lang::Nl : Lang::En;
            } else {
                actions.push_back({arg, value});
            }
        }
        ConsolePlatform platform;
        AppState state;
        std::vector<std::string> args;
        if (!projectArgument.empty()) {
            args.push_back(projectArgument);
        }
        StartUp(state, TextsFor(lang), platform, args);
        for (const Action& action : actions) {
            Perform(state, platform, action);
        }
        std::cout.flush();
    } catch (const UsageError& error) {
        std::cout.flush();
        std::cerr << "dentaro_cli: " << error.message << "\n(see dentaro_cli --help)\n";
        return 2;
    }
    return 0;
}
