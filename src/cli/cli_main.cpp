// dentaro_cli: the shell without windows, for batch work and end-to-end tests.
// It starts up exactly as the program does, then carries out its arguments in order as
// user actions.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/project_io.h"
#include "app/refresh_view.h"
#include "base/safe_file.h"
#include "cli/cli_arguments.h"
#include "cli/cli_print.h"
#include "cli/console_platform.h"
#include "cli/control_lookup.h"
#include "texts/text_table.h"
#include "view/svg_writer.h"

namespace {

using Values = std::vector<std::string>;

// What is settled before the program starts.
struct StartSettings {
    // Chosen by `--lang`. It is read only once, when `main` passes TextsFor(lang) to StartUp after
    // all arguments are read, so the last `--lang` given wins.
    Lang lang = Lang::En;
    // Set only by AskHelp. `main` prints the usage and returns 0 as soon as this is true, so any
    // arguments after `--help` are never read.
    bool helpAsked = false;
};

// The program running without windows, as the actions find it.
struct Session {
    // References to objects that `main` creates after parsing. The session is only built once they
    // exist and is used only inside that scope.
    AppState& state;
    ConsolePlatform& platform;
};

// One option of the command line. Its values follow it as separate arguments, as many as its
// `argument` has words. `atStart` runs while the arguments are read, before the program
// starts (settings and checks that need no program); `perform` runs after start-up, in the
// order of the arguments.
struct CliOption {
    const char* name = nullptr;
    const char* argument = nullptr;  // as the usage shows it; nullptr: the option has no value
    const char* needs = "a value";   // what the message says is missing when the value is
    const char* help = "";           // lines after the first are indented in the usage
    // Called while the arguments are read, with the option's values already split off. An option
    // may have both functions: `--export` checks its format here, so a bad format fails with 2
    // before start-up and before any earlier action has run.
    void (*atStart)(StartSettings&, const Values&) = nullptr;
    void (*perform)(Session&, const Values&) = nullptr;
};

// Counts the words of `argument` as its spaces plus one. "dxf|step|stl FILE" gives 2, "ID=N" gives
// 1, and an option without an argument gives 0. `main` takes exactly this many following arguments
// as values.
size_t ValueCount(const CliOption& option) {
    if (option.argument == nullptr) {
        return 0;
    }
    size_t words = 1;
    for (const char* c = option.argument; *c != '\0'; ++c) {
        words += *c == ' ';
    }
    return words;
}

// An export whose warning or error went to standard error fails the run, as a batch expects.
void ExpectExportSucceeded(const ConsolePlatform& platform, int problemsBefore) {
    // Any message the platform counted during the export, warning or error, ends the run with 1.
    // Standard output is flushed first, so what earlier `--print` actions wrote comes out before
    // the exit.
    if (platform.problemsShown != problemsBefore) {
        std::cout.flush();
        std::exit(1);
    }
}

// These are the three buttons whose click is judged by the problem count, whether they are pressed
// by `--click` or by `--export`.
bool IsExportButton(int id) {
    return id == ctl::kExportDxf || id == ctl::kExportStep || id == ctl::kExportStl;
}

// Only the exact texts "en" and "nl" are accepted; "EN" or "de" fail with status 2.
void SetLanguage(StartSettings& settings, const Values& v) {
    if (v[0] != "en" && v[0] != "nl") {
        Fail("--lang must be en or nl");
    }
    settings.lang = v[0] == "nl" ? Lang::Nl : Lang::En;
}

void AskHelp(StartSettings& settings, const Values&) {
    settings.helpAsked = true;
}

// The control must exist and be a Text or Editable field. UserSetText then changes it as typing
// would, so the tab's reaction runs just as in the program.
void SetText(Session& s, const Values& v) {
    const auto [name, text] = SplitAssignment(v[0], "--set");
    const int id = ExistingControlId(s.state, name, "--set");
    const ControlKind kind = s.state.ui.Get(id).kind;
    if (kind != ControlKind::Text && kind != ControlKind::Editable) {
        Fail("--set: control " + name + " is not a text field");
    }
    UserSetText(s.state, id, text);
}

// Finds the allowed range of N from the kind of control. lo stays 0 and hi starts at -1, so an
// empty drop-down or list (size 0 gives hi -1) refuses every N. A drop-down of 3 items allows 0 to
// 2, a check box 0 or 1, and a slider its own minimum to maximum.
void Choose(Session& s, const Values& v) {
    const auto [name, text] = SplitAssignment(v[0], "--choose");
    const int id = ExistingControlId(s.state, name, "--choose");
    const Control& c = s.state.ui.Get(id);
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
            // Throws, so the range check below never runs for a control of another kind.
            Fail("--choose: control " + name + " cannot be chosen from");
    }
    // N is compared as a 64-bit value before being passed on, so a huge number cannot wrap into a
    // valid index.
    if (n < lo || n > hi) {
        Fail("--choose: " + std::to_string(n) + " is out of range for control " + name);
    }
    UserChoose(s.state, id, n);
}

// The control must be a button. The problem count is taken before the click, so only messages
// caused by this click are counted.
void Click(Session& s, const Values& v) {
    const int id = ExistingControlId(s.state, v[0], "--click");
    if (s.state.ui.Get(id).kind != ControlKind::Button) {
        Fail("--click: control " + v[0] + " is not a button");
    }
    const int problemsBefore = s.platform.problemsShown;
    UserClick(s.state, id);
    if (IsExportButton(id)) {
        ExpectExportSucceeded(s.platform, problemsBefore);
    }
}

// Runs before start-up and only looks at the text, so a format other than dxf, step or stl, or an
// empty file name, stops the run before the program starts.
void CheckExport(StartSettings&, const Values& v) {
    if (v[0] != "dxf" && v[0] != "step" && v[0] != "stl") {
        Fail("--export: FORMAT is dxf, step or stl, got: " + v[0]);
    }
    if (v[1].empty()) {
        Fail("--export needs a file name");
    }
}

// The file goes to the front of the queue of dialog answers, so the dialog this button opens takes
// it ahead of any files queued earlier with `--answer-file`.
void Export(Session& s, const Values& v) {
    // The file answers the dialog the button opens.
    const std::string& file = v[1];
    // CheckExport has already limited the format to these three texts, so the last branch is stl.
    const int button = v[0] == "dxf"    ? ctl::kExportDxf
                       : v[0] == "step" ? ctl::kExportStep
                                        : ctl::kExportStl;
    s.platform.files.push_front(file);
    const int problemsBefore = s.platform.problemsShown;
    UserClick(s.state, button);
    ExpectExportSucceeded(s.platform, problemsBefore);
    // An export refused before its dialog leaves the file unused.
    if (!s.platform.files.empty() && s.platform.files.front() == file) {
        s.platform.files.pop_front();
    }
}

// The item name is resolved and checked by MenuItemOf before the menu is handled.
void ChooseMenuItem(Session& s, const Values& v) {
    HandleMenuItem(s.state, MenuItemOf(v[0], "--menu"));
}

// LoadProject is given the path directly, with no dialog and no answer file used.
void Open(Session& s, const Values& v) {
    LoadProject(s.state, v[0]);
}

void Save(Session& s, const Values& v) {
    SaveProjectTo(s.state, v[0]);
}

// Answers queue up in order; each question the program asks takes the next one. The texts must be
// lower case exactly.
void GiveAnswer(Session& s, const Values& v) {
    if (v[0] == "yes") {
        s.platform.answers.push_back(Answer::Yes);
    } else if (v[0] == "no") {
        s.platform.answers.push_back(Answer::No);
    } else if (v[0] == "cancel") {
        s.platform.answers.push_back(Answer::Cancel);
    } else {
        Fail("--answer must be yes, no or cancel, got: " + v[0]);
    }
}

// Added to the back, behind any files already waiting, whereas `--export` puts its file in front.
void GiveAnswerFile(Session& s, const Values& v) {
    s.platform.files.push_back(v[0]);
}

// The outcome depends on the queued answers: for example, a question about unsaved changes may
// keep the window open. Both outcomes print a line, so a script can tell them apart.
void Close(Session& s, const Values&) {
    HandleCloseRequest(s.state, kMainWindow);
    std::cout << (s.state.quitRequested ? "closed" : "stays open") << '\n';
}

// Splits at the first 'x': "1200x800" gives 1200 by 800, and "x800" fails as a missing number.
// Both sides must be 1 to 100000 before they are converted to double.
void Resize(Session& s, const Values& v) {
    const size_t x = v[0].find('x');
    if (x == std::string::npos) {
        Fail("--size needs WxH, got: " + v[0]);
    }
    const int64_t w = ToInteger(v[0].substr(0, x), "--size");
    const int64_t h = ToInteger(v[0].substr(x + 1), "--size");
    if (w <= 0 || h <= 0 || w > 100000 || h > 100000) {
        Fail("--size: width and height must lie between 1 and 100000");
    }
    ResizeCanvas(s.state, static_cast<double>(w), static_cast<double>(h));
}

// An enter event at the same point comes before the wheel event, so the canvas sees the pointer at
// X,Y before the N notches are turned.
void Wheel(Session& s, const Values& v) {
    const auto n = ToInts(v[0], 3, "--wheel");
    HandleControlEvent(s.state, {ctl::kCanvas, EventKind::MouseEnter, n[0], n[1]});
    HandleControlEvent(s.state, {ctl::kCanvas, EventKind::Wheel, n[0], n[1], n[2]});
}

// One move straight from the press point to the release point. No points in between are sent, so
// the result depends only on the start and the end.
void Drag(Session& s, const Values& v) {
    const auto n = ToInts(v[0], 4, "--drag");
    HandleControlEvent(s.state, {ctl::kCanvas, EventKind::MouseDown, n[0], n[1]});
    HandleControlEvent(s.state, {ctl::kCanvas, EventKind::MouseMove, n[2], n[3]});
    HandleControlEvent(s.state, {ctl::kCanvas, EventKind::MouseUp, n[2], n[3]});
}

// Sends only the double-click event, with no press or release around it.
void DoubleClick(Session& s, const Values& v) {
    const auto n = ToInts(v[0], 2, "--double-click");
    HandleControlEvent(s.state, {ctl::kCanvas, EventKind::DoubleClick, n[0], n[1]});
}

// The drawing replaces an older one only when it is complete, as every file the program
// writes; a failure stops the run as a failed export does.
void Render(Session& s, const Values& v) {
    // The SVG is first built whole in memory, so nothing touches the target file unless the
    // complete drawing is ready.
    std::ostringstream svg;
    WriteSvg(s.state.scene, svg);
    std::string error;
    if (!WriteFileAtomically(v[0], svg.str(), &error)) {
        std::cout.flush();
        std::cerr << "Dentaro: cannot write " << error << '\n';
        std::exit(1);
    }
}

// 0 ticks is allowed and does nothing. The upper bound keeps a run finite; each tick calls the
// same handler as the program's timer.
void Tick(Session& s, const Values& v) {
    const int64_t n = ToInteger(v[0], "--tick");
    if (n < 0 || n > 1000000) {
        Fail("--tick: N lies between 0 and 1000000");
    }
    for (int64_t i = 0; i < n; ++i) {
        HandleTimerTick(s.state);
    }
}

// Print receives the platform too, so it can report things it holds, such as the clipboard.
void PrintWhat(Session& s, const Values& v) {
    Print(s.state, s.platform, v[0]);
}

// Every option, in the order the usage lists them.
const CliOption kOptions[] = {
    {.name = "--lang",
     .argument = "en|nl",
     .help = "texts of the English (default) or the Dutch program",
     .atStart = SetLanguage},
    {.name = "--set",
     .argument = "ID=TEXT",
     .help = "type TEXT into text field or editable drop-down ID",
     .perform = SetText},
    {.name = "--choose",
     .argument = "ID=N",
     .help = "pick item N of drop-down ID, set check box ID to N (0 or 1),\n"
             "move slider ID to N, select tab N (ID Tabs) or row N of result\n"
             "list ID",
     .perform = Choose},
    {.name = "--click", .argument = "ID", .help = "press button ID", .perform = Click},
    {.name = "--export",
     .argument = "dxf|step|stl FILE",
     .needs = "a format and a file",
     .help = "export the design shown to FILE as the Export DXF...,\n"
             "Export STEP... or Export STL... button does (the same as\n"
             "--answer-file FILE --click ExportDxf, ExportStep or ExportStl);\n"
             "the drop-down ExportChoice says which gears, the field\n"
             "StlTolerance the STL chord tolerance",
     .atStart = CheckExport,
     .perform = Export},
    {.name = "--menu",
     .argument = "ITEM",
     .help = "choose menu item ITEM (Open, Save, UserGuide or About)",
     .perform = ChooseMenuItem},
    {.name = "--open",
     .argument = "FILE",
     .help = "load the project FILE, as opening it in the program does",
     .perform = Open},
    {.name = "--save",
     .argument = "FILE",
     .help = "write the project to FILE, as saving it in the program does",
     .perform = Save},
    {.name = "--answer",
     .argument = "yes|no|cancel",
     .help = "the answer to the next question the program asks",
     .perform = GiveAnswer},
    {.name = "--answer-file",
     .argument = "PATH",
     .help = "the file chosen in the next open or save dialog",
     .perform = GiveAnswerFile},
    {.name = "--close",
     .help = "close the main window as its close box does; prints \"closed\"\n"
             "or \"stays open\"",
     .perform = Close},
    {.name = "--size",
     .argument = "WxH",
     .help = "canvas size in logical pixels from now on (default 900x700)",
     .perform = Resize},
    {.name = "--wheel",
     .argument = "X,Y,N",
     .help = "turn the mouse wheel N notches at canvas point X,Y",
     .perform = Wheel},
    {.name = "--drag",
     .argument = "X0,Y0,X1,Y1",
     .help = "drag with the left button from X0,Y0 to X1,Y1",
     .perform = Drag},
    {.name = "--double-click",
     .argument = "X,Y",
     .help = "double-click the canvas at X,Y (fits the drawing)",
     .perform = DoubleClick},
    {.name = "--render",
     .argument = "FILE.svg",
     .help = "write what the canvas shows as an SVG drawing",
     .perform = Render},
    {.name = "--tick",
     .argument = "N",
     .help = "N ticks of the animation timer (30 ms each while \"Rotate\" is\n"
             "ticked): gear 1 turns by 0.05 degrees times the speed per tick",
     .perform = Tick},
    {.name = "--print",
     .argument = "WHAT",
     .help = "write to standard output:\n"
             "title        the main window title\n"
             "report       the report box text exactly (CR LF line ends)\n"
             "control:ID   the text of control ID, or its state for check\n"
             "             boxes, drop-down lists, sliders, the tab panel\n"
             "             and result lists\n"
             "items:ID     the items of drop-down ID, one a line\n"
             "rows:ID      the rows of result list ID, one a line, columns\n"
             "             tab-separated\n"
             "controls     every control of every window: number, kind and\n"
             "             value, tab-separated (a report box gives its\n"
             "             number of lines, a canvas no value)\n"
             "view         zoom, centre x and centre y of the view, 6\n"
             "             decimals each\n"
             "refused      the fields that hold a refused input: number and\n"
             "             the allowed range\n"
             "clipboard    what the program last put on the clipboard (\"Copy\n"
             "             report\" of the strength window), exactly\n"
             "outline:G@D  the outline of gear G of the view (1; 2 of a\n"
             "             pair, the rack or the ring) regenerated at point\n"
             "             density D (1 to 16, default 1), in the gear's own\n"
             "             frame: \"x y\" in mm with 9 decimals a line, an\n"
             "             empty line after each segment",
     .perform = PrintWhat},
    {.name = "--help", .help = "this text (also -h)", .atStart = AskHelp},
};

// A linear search over kOptions by exact name. "-h" finds `--help` through a second search, and
// any other text gives nullptr, which `main` reports as an unknown argument.
const CliOption* FindOption(const std::string& arg) {
    for (const CliOption& option : kOptions) {
        if (arg == option.name) {
            return &option;
        }
    }
    return arg == "-h" ? FindOption("--help") : nullptr;
}

// Builds the option list from kOptions itself, so a new option appears in the usage without being
// written out twice.
std::string Usage() {
    std::string text =
        "Usage: dentaro_cli [PROJECT.ruv] [--lang en|nl] [ACTION ...]\n"
        "\n"
        "Starts Dentaro without windows, exactly as the program starts (the default pair\n"
        "search runs and its first row is applied), then carries out the actions in the order\n"
        "given, as a user would, and exits with 0. A wrong argument prints a message and exits\n"
        "with 2; an export or drawing that fails or is refused (its message goes to standard\n"
        "error) exits with 1 at once. An argument that is not an option names a project to\n"
        "open at start, as on the program's command line.\n"
        "Messages that the program would show in a message box go to standard error as\n"
        "\"Dentaro: <text>\"; a question takes the next --answer, otherwise Cancel where\n"
        "offered and No elsewhere; a file dialog takes the next --answer-file, otherwise it is\n"
        "cancelled.\n"
        "\n";
    // The help text starts at column 24, or two spaces after a longer option. "  --export
    // dxf|step|stl FILE" has 28 characters and is padded to 30, while "  --click ID" has 12 and is
    // padded to 24.
    const size_t helpColumn = 24;
    for (const CliOption& option : kOptions) {
        std::string line = std::string("  ") + option.name;
        if (option.argument != nullptr) {
            line += std::string(" ") + option.argument;
        }
        line.resize(std::max(helpColumn, line.size() + 2), ' ');
        std::istringstream help(option.help);
        std::string helpLine;
        bool first = true;
        while (std::getline(help, helpLine)) {
            // Only the first help line carries the option. Later lines, split at '\n', start with
            // 24 spaces, even when the first line started further right.
            text += (first ? line : std::string(helpColumn, ' ')) + helpLine + '\n';
            first = false;
        }
    }
    text +=
        "\n"
        "A control ID is the control's name (SingleModule, HubButton) or its number, as listed\n"
        "here window by window with the kind of control:\n";
    text += ControlNameListing();
    text += "A menu ITEM is one of " + MenuItemListing() + ".\n";
    return text;
}

}  // namespace

// Works in two passes. First every argument is read: start-time checks run and actions are queued.
// Then the program starts and the actions run in order. A UsageError from either pass gives status
// 2, but one raised during the second pass leaves in place whatever earlier actions already did.
int main(int argc, char** argv) {
    struct Action {
        const CliOption* option;
        Values values;
    };
    std::vector<Action> actions;
    StartSettings settings;
    std::string projectArgument;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            // An argument that is not an option names a project, as on the program's command
            // line; there is one at most.
            if (!arg.empty() && arg[0] != '-') {
                // Only one project may be named; a second argument without a leading '-' fails. An
                // empty argument is not taken as a project; it is looked up as an option and fails
                // as unknown.
                if (!projectArgument.empty()) {
                    Fail("more than one project named: " + arg);
                }
                projectArgument = arg;
                continue;
            }
            const CliOption* option = FindOption(arg);
            if (option == nullptr) {
                Fail("unknown argument: " + arg);
            }
            const size_t count = ValueCount(*option);
            // Values are taken as they stand, even ones that start with '-': "--click --help"
            // clicks a control named "--help". A value missing at the end gives, for example,
            // "--export needs a format and a file".
            if (static_cast<size_t>(argc - 1 - i) < count) {
                Fail(arg + " needs " + option->needs);
            }
            Values values(argv + i + 1, argv + i + 1 + count);
            i += static_cast<int>(count);
            if (option->atStart != nullptr) {
                option->atStart(settings, values);
            }
            // Checked after each start-time function, so errors in arguments before `--help` still
            // end the run with 2, while arguments after it are not checked.
            if (settings.helpAsked) {
                std::cout << Usage();
                return 0;
            }
            // `--lang` and `--help` have no perform function, so they only affect the start and
            // leave no action.
            if (option->perform != nullptr) {
                actions.push_back({option, std::move(values)});
            }
        }
        // The platform and state are made only once all arguments have passed, so a wrong argument
        // never starts the program.
        ConsolePlatform platform;
        AppState state;
        std::vector<std::string> args;
        if (!projectArgument.empty()) {
            args.push_back(projectArgument);
        }
        // The project argument reaches StartUp as the program's own command line would pass it.
        StartUp(state, TextsFor(settings.lang), platform, args);
        Session session{state, platform};
        // Each action sees the state left by the ones before it, in the order given. An export
        // failure, a render failure or `--close` does not stop this loop by itself, except through
        // std::exit.
        for (const Action& action : actions) {
            action.option->perform(session, action.values);
        }
        std::cout.flush();
    } catch (const UsageError& error) {
        // Flushes standard output first, so everything already printed appears before the error
        // message on standard error.
        std::cout.flush();
        std::cerr << "dentaro_cli: " << error.message << "\n(see dentaro_cli --help)\n";
        return 2;
    }
    return 0;
}
