// Controls and menu items by name on the command line.
#include "cli/control_lookup.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <numeric>

#include "app/app_state.h"
#include "app/control_ids.h"
#include "app/controls.h"
#include "cli/cli_arguments.h"

namespace {

// Pairs a name a user may type with the menu item id it selects.
struct MenuName {
    const char* name;
    int item;
};

// MenuItemOf's error message quotes the first and last entries as the range of valid numbers, so
// the entries must stay in ascending id order.
const MenuName kMenuNames[] = {
    {"Open", kMenuOpen},
    {"Save", kMenuSave},
    {"UserGuide", kMenuUserGuide},
    {"About", kMenuAbout},
};

// A number is typed with a digit or a sign first; a name always begins with a letter.
bool LooksLikeNumber(const std::string& text) {
    // A leading sign also counts, so "-3" goes to ToInt and is not looked up as a name.
    return !text.empty() &&
           (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+');
}

std::string Lower(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative
        // values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Letters inserted, deleted or replaced to turn a into b.
size_t EditDistance(const std::string& a, const std::string& b) {
    // Levenshtein distance kept in a single row. For example, a = "ab" and b = "b": the row starts
    // [0,1], becomes [1,1] after 'a', and ends [2,1], so the distance is 1 (delete 'a').
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        // `diagonal` holds the previous row's value at j-1 before it is overwritten, which is the
        // substitution cost's source.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        // Gives "A" for one name, "A or B" for two, and "A, B or C" for three.
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    }
    return text;
}

[[noreturn]] void FailUnknownName(const std::string& what, const std::string& kind,
                                  const std::string& typed, const std::vector<std::string>& names) {
    // The suggestions are the three names nearest to what was typed.
    Fail(what + ": there is no " + kind + " named '" + typed + "'; did you mean " +
         JoinNames(NearestNames(typed, names, 3)) + "?");
}

// Any window other than the main and strength windows is titled the hub window.
const char* WindowTitle(int window) {
    switch (window) {
        case kMainWindow:
            return "main window";
        case kStrengthWindow:
            return "strength window";
        default:
            return "hub window";
    }
}

}  // namespace

std::vector<std::string> NearestNames(const std::string& typed,
                                      const std::vector<std::string>& names, size_t count) {
    // The comparison ignores case, so "pairratio" is at distance 0 from "PairRatio".
    const std::string wanted = Lower(typed);
    std::vector<std::pair<size_t, size_t>> ranked;  // distance, place in `names`
    for (size_t i = 0; i < names.size(); ++i) {
        ranked.push_back({EditDistance(wanted, Lower(names[i])), i});
    }
    // Pairs sort by distance first and then by index, so equal distances keep the order of
    // `names`.
    std::sort(ranked.begin(), ranked.end());
    std::vector<std::string> nearest;
    // A count larger than the list returns every name.
    for (size_t i = 0; i < ranked.size() && i < count; ++i) {
        nearest.push_back(names[ranked[i].second]);
    }
    return nearest;
}

int ControlIdOf(const std::string& text, const std::string& what) {
    // An empty text is a usage error of its own, before any parse or lookup.
    if (text.empty()) {
        Fail("missing control in " + what);
    }
    // A number is returned without looking at the table; ExistingControlId checks whether the run
    // has it.
    if (LooksLikeNumber(text)) {
        return ToInt(text, what);
    }
    std::vector<std::string> names;
    for (const ControlName& control : ControlNames()) {
        // Names match exactly and with case. The loop returns on the first match, so the collected
        // names are only used for suggestions when nothing matched.
        if (text == control.name) {
            return control.id;
        }
        names.push_back(control.name);
    }
    FailUnknownName(what, "control", text, names);
}

int ExistingControlId(const AppState& state, const std::string& text, const std::string& what) {
    const int id = ControlIdOf(text, what);
    // The id may be valid in the table or as a number yet absent from this run's controls.
    if (!state.ui.Has(id)) {
        Fail(what + ": there is no control " + text);
    }
    return id;
}

int MenuItemOf(const std::string& text, const std::string& what) {
    const bool number = LooksLikeNumber(text);
    // For a name, `item` stays 0 and is never compared; the loop compares names instead.
    const int item = number ? ToInt(text, what) : 0;
    std::vector<std::string> names;
    for (const MenuName& menu : kMenuNames) {
        if (number ? item == menu.item : text == menu.name) {
            return menu.item;
        }
        names.push_back(menu.name);
    }
    if (number) {
        // An unknown number lists every name and the range from the first entry's id to the
        // last's.
        Fail(what + ": there is no menu item " + text + "; choose " + JoinNames(names) + " (" +
             std::to_string(kMenuNames[0].item) + " to " +
             std::to_string(kMenuNames[std::size(kMenuNames) - 1].item) + ")");
    }
    // An unknown name gets the nearest-name suggestions instead.
    FailUnknownName(what, "menu item", text, names);
}

std::string ControlNameListing() {
    size_t width = 0;
    for (const ControlName& control : ControlNames()) {
        // Every name column is padded to the longest name in all windows, so the columns line up
        // across windows.
        width = std::max(width, std::string(control.name).size());
    }
    // Two columns of "name  number kind", each as wide as the longest name and kind.
    const size_t columnWidth = width + 4 + 1 + 8 + 2;
    std::string text;
    for (int window : {kMainWindow, kStrengthWindow, kHubWindow}) {
        text += std::string("  ") + WindowTitle(window) + '\n';
        bool secondColumn = false;
        for (const ControlName& control : ControlNames()) {
            if (control.window != window) {
                continue;
            }
            std::string entry = control.name;
            entry.resize(width, ' ');
            const std::string id = std::to_string(control.id);
            // The id is right-aligned in four characters, with at least one space before it. For
            // example, "7" gets three spaces and "12345" gets one.
            entry += std::string(id.size() < 4 ? 4 - id.size() : 1, ' ') + id + ' ' +
                     ControlKindName(control.kind);
            // Entries alternate between columns. The first is indented four spaces and padded to
            // columnWidth, or to two spaces past its own length if longer. The second ends the
            // line.
            if (secondColumn) {
                text += entry + '\n';
            } else {
                entry.resize(std::max(columnWidth, entry.size() + 2), ' ');
                text += "    " + entry;
            }
            secondColumn = !secondColumn;
        }
        // With an odd count, the lone first-column entry's padding is trimmed before the line is
        // ended.
        if (secondColumn) {
            text.erase(text.find_last_not_of(' ') + 1);
            text += '\n';
        }
    }
    return text;
}

std::string MenuItemListing() {
    std::string text;
    for (const MenuName& menu : kMenuNames) {
        // Builds "Name (id)" entries joined by commas, with no comma before the first.
        text += (text.empty() ? "" : ", ") + std::string(menu.name) + " (" +
                std::to_string(menu.item) + ")";
    }
    return text;
}
