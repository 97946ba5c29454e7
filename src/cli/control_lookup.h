// Controls and menu items by the names a user types on dentaro_cli's command line: the
// names of the control table (SingleModule, HubButton) or, as before, their numbers.
#pragma once

#include <string>
#include <vector>

struct AppState;

// The id of the control that `text` names, either by its name in the control table or by its
// number. An unknown name is a usage error that offers the nearest names; a number is
// returned as it is, for the caller to check against the controls of the run.
int ControlIdOf(const std::string& text, const std::string& what);

// As ControlIdOf, and the run must have that control; messages name it as it was typed.
int ExistingControlId(const AppState& state, const std::string& text, const std::string& what);

// The menu item that `text` names (Open, Save, UserGuide, About) or numbers (100 to 103);
// anything else is a usage error.
int MenuItemOf(const std::string& text, const std::string& what);

// The `count` names of `names` closest to `typed` in letters typed, left out or changed,
// upper and lower case alike; the nearest first, ties in the order of `names`.
std::vector<std::string> NearestNames(const std::string& typed,
                                      const std::vector<std::string>& names, size_t count);

// For --help: every control window by window with its number and kind, and the menu items.
std::string ControlNameListing();
std::string MenuItemListing();
