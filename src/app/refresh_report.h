// The report box of the main window.
#pragma once

#include "app/app_state.h"

// Writes the report of the current view mode into the report box.
void RefreshReport(AppState& state);
