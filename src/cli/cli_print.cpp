// dentaro_cli's --print.
#include "cli/cli_print.h"

#include <iostream>
#include <optional>

#include "app/app.h"
#include "app/view_gears.h"
#include "cli/cli_arguments.h"
#include "cli/console_platform.h"
#include "cli/control_lookup.h"
#include "format/format.h"

namespace {

// The control kinds whose value is their integer state rather than their text. ControlValue, and
// so --print control and --print controls, uses it to choose which one to print.
bool PrintsState(ControlKind kind) {
    return kind == ControlKind::Check || kind == ControlKind::Dropdown ||
           kind == ControlKind::Slider || kind == ControlKind::Tabs || kind == ControlKind::List;
}

// The lines of a report box, whose lines end in CR LF.
size_t LineCount(const std::string& text) {
    // An empty report has no lines at all, not one empty line.
    if (text.empty()) {
        return 0;
    }
    size_t lines = 0;
    size_t pos = 0;
    while (true) {
        const size_t end = text.find("\r\n", pos);
        ++lines;
        // Only CR LF ends a line, and a CR LF at the very end starts no further line. For example,
        // "a\r\nb" counts 2 and "a\r\n" counts 1.
        if (end == std::string::npos || end + 2 == text.size()) {
            break;
        }
        pos = end + 2;
    }
    return lines;
}

// Check boxes, drop-downs, sliders, tabs and lists print their state as an integer. Every other
// kind prints its text.
std::string ControlValue(const Control& c) {
    if (PrintsState(c.kind)) {
        return FormatInteger(c.state);
    }
    return c.text;
}

// "G" or "G@D": gear G of the view at density D, one "x y" a line, a blank line a segment.
void PrintOutline(const AppState& state, const std::string& what) {
    // Without '@' the whole of `what` is G and the density defaults to 1. For example, "2@4" gives
    // gear 2 at density 4, and "1" gives gear 1 at density 1.
    const size_t at = what.find('@');
    const int which = ToInt(what.substr(0, at), "--print outline:G@D");
    const int density =
        at == std::string::npos ? 1 : ToInt(what.substr(at + 1), "--print outline:G@D");
    // Both numbers are checked before the view is asked, so a value out of range is a usage error
    // and never reaches ViewGearAtDensity.
    if (which < 1 || which > 2) {
        Fail("--print outline: G is 1 or 2, got: " + std::to_string(which));
    }
    if (density < 1 || density > 16) {
        Fail("--print outline: D lies between 1 and 16, got: " + std::to_string(density));
    }
    // An empty result means the current view has no gear `which` with an outline.
    const std::optional<GearData> gear = ViewGearAtDensity(state, which, density);
    if (!gear) {
        Fail("--print outline: the view shows no gear " + std::to_string(which) +
             " with an outline");
    }
    // The whole outline is built in one string and written once. Every segment, the last included,
    // is followed by a blank line.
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

// The outer loop over windows 0 to 2 groups the output by window. Within a window, controls come
// in the iteration order of state.ui.controls.
void PrintControls(const AppState& state) {
    for (int window = 0; window < 3; ++window) {
        for (const auto& [id, c] : state.ui.controls) {
            if (c.window != window) {
                continue;
            }
            std::cout << id << '\t' << ControlKindName(c.kind);
            // A report prints its line count instead of its text, and a canvas prints only its id
            // and kind.
            if (c.kind == ControlKind::Report) {
                std::cout << '\t' << LineCount(c.text);
            } else if (c.kind != ControlKind::Canvas) {
                std::cout << '\t' << ControlValue(c);
            }
            std::cout << '\n';
        }
    }
}

void PrintItems(const AppState& state, const std::string& name) {
    // An unknown name or id stops here as a usage error, before its kind is checked.
    const Control& c = state.ui.Get(ExistingControlId(state, name, "--print items"));
    // Editable controls are accepted too, because they carry an item list like a drop-down.
    if (c.kind != ControlKind::Dropdown && c.kind != ControlKind::Editable) {
        Fail("--print items: control " + name + " is not a drop-down");
    }
    for (const std::string& item : c.items) {
        std::cout << item << '\n';
    }
}

void PrintRows(const AppState& state, const std::string& name) {
    const Control& c = state.ui.Get(ExistingControlId(state, name, "--print rows"));
    if (c.kind != ControlKind::List) {
        Fail("--print rows: control " + name + " is not a result list");
    }
    for (const auto& row : c.rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            // Cells are separated by tabs, with no leading or trailing tab.
            std::cout << (i ? "\t" : "") << row[i];
        }
        std::cout << '\n';
    }
}

bool StartsWith(const std::string& text, const char* prefix) {
    // rfind starting at position 0 can only match at the start, so this is a prefix test.
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

// Plain keywords are matched exactly, and the others by prefix. Each substr offset equals the
// length of its prefix: "control:" 8, "items:" 6, "rows:" 5, "outline:" 8.
void Print(const AppState& state, const ConsolePlatform& platform, const std::string& what) {
    if (what == "title") {
        std::cout << state.windows[kMainWindow].title << '\n';
    } else if (what == "report") {
        // No newline is appended; the report text is printed exactly as the control holds it.
        std::cout << state.ui.Get(ctl::kReport).text;
    } else if (what == "view") {
        std::cout << FormatFixed(state.view.zoom, 6) << '\t' << FormatFixed(state.view.centreX, 6)
                  << '\t' << FormatFixed(state.view.centreY, 6) << '\n';
    } else if (what == "controls") {
        PrintControls(state);
    } else if (StartsWith(what, "control:")) {
        const int id = ExistingControlId(state, what.substr(8), "--print control");
        std::cout << ControlValue(state.ui.Get(id)) << '\n';
    } else if (StartsWith(what, "items:")) {
        PrintItems(state, what.substr(6));
    } else if (StartsWith(what, "rows:")) {
        PrintRows(state, what.substr(5));
    } else if (StartsWith(what, "outline:")) {
        PrintOutline(state, what.substr(8));
    } else if (what == "clipboard") {
        // The clipboard text is written as it was set, with no newline added.
        std::cout << platform.clipboard;
    } else if (what == "refused") {
        // Only controls with a non-empty refusal are listed, as id, tab, refusal.
        for (const auto& [id, control] : state.ui.controls) {
            if (!control.refusal.empty()) {
                std::cout << id << '\t' << control.refusal << '\n';
            }
        }
    } else {
        Fail("--print: unknown WHAT: " + what);
    }
}
