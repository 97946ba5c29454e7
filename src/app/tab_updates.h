// Tab updates: turn the inputs of a tab into computed gears, then report and draw.
#pragma once

#include "app/app_state.h"

void UpdateSingleTab(AppState& state, bool fit);
void UpdatePairTab(AppState& state, bool fit);
void UpdateRackTab(AppState& state, bool fit);
void UpdateInternalTab(AppState& state, bool fit);
// The update of the tab the tab panel shows, without fit (used by the hub window).
void UpdateActiveTab(AppState& state);
