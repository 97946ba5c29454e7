// The hub and keyway window: its controls, opening and closing.
#pragma once

#include "app/app_state.h"

// Adds the controls of the hub window to the control model (hidden window).
void BuildHubWindow(AppState& state);
void OpenHubDialog(AppState& state);
void CloseHubDialog(AppState& state);
// Reads the hub window's inputs of gear `index` (0 or 1), sets the hub and keyway fields of
// the gear and shows the key size or enables the custom fields.
void ValidateHubAndKeyway(AppState& state, GearData& gear, int index);
