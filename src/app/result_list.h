// The Pair tab's search as the user runs it, the result lists and applying a pair row.
#pragma once

#include <cstdint>
#include <vector>

#include "app/app_state.h"
#include "search/module_row.h"

// Reads the Pair tab, fills pairRows and the result list, resets pairSel, reports nothing found.
void SearchPairModules(AppState& state);
// Reads the Internal tab, fills internalRows and the result list, resets internalSel; a silent
// search (a project being loaded) shows no message.
void SearchInternalModules(AppState& state, bool silent);
// The list lines of a result list from the rows.
void FillResultList(AppState& state, int listId, const std::vector<ModuleRow>& rows);
// Applies a pair row: proposes x1, writes it into its field and updates the pair with a fit.
void ApplyPairRow(AppState& state, int64_t index);
// The pinion shift x1 an internal row is applied with: at the undercut limit, not below 0.
double InternalPinionShift(const AppState& state, const ModuleRow& row);
// Applies an internal row: proposes x1 (at the undercut limit, not below 0), writes it into
// its field and updates the internal pair with a fit.
void ApplyInternalRow(AppState& state, int64_t index);
