// The hub and keyway window: its controls, opening and closing.
#pragma once

#include "app/app_state.h"
#include "hub/keyway.h"

// Adds the controls of the hub window to the control model (hidden window).
void BuildHubWindow(AppState& state);
void OpenHubDialog(AppState& state);
void CloseHubDialog(AppState& state);
// Shows what the check of gear `index` (0 or 1) made of its keyway: the key size of a DIN
// keyway, and whether width and depth can be typed.
void ShowHubEcho(AppState& state, const HubFieldEcho& echo, int index);
