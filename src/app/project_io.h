// Projects between the controls and the ".ruv" file: saving with its dialog and questions,
// opening, loading (which searches again and re-selects the stored rows), and the question
// about unsaved changes.
#pragma once

#include <string>

#include "app/app_state.h"

// Saves the project, asking for a file name when there is none yet or saveAs is set; true
// when the file was written.
bool SaveProject(AppState& state, bool saveAs);
// Writes the project to path without losing the file it replaces; true when written. On
// failure the write error is shown and the project stays modified.
bool SaveProjectTo(AppState& state, const std::string& path);
// Asks about unsaved changes, shows the open dialog and loads the chosen file.
void OpenProject(AppState& state);
// Loads a project file; true when it was a project and has been loaded.
bool LoadProject(AppState& state, const std::string& path);
// True when the caller may go on: nothing to save, saved, or the user chose not to save.
bool ConfirmDiscard(AppState& state);
