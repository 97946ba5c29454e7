// dentaro_cli's --print: the title, the report, a control, the rows of a result list, every
// control, the view, the refused fields, the clipboard or the outline of a gear on show.
#pragma once

#include <string>

struct AppState;
class ConsolePlatform;

// Writes WHAT to standard output; an unknown WHAT or control is a usage error.
void Print(const AppState& state, const ConsolePlatform& platform, const std::string& what);
