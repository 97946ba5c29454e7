// The strength window: its controls, opening and closing, the material and load inputs, and
// the report of the pair on screen.
#pragma once

#include "app/app_state.h"

// Adds the controls of the strength window to the control model (hidden window) and fills
// both gears' material values from the default material.
void BuildStrengthWindow(AppState& state);
void OpenStrengthDialog(AppState& state);
void CloseStrengthDialog(AppState& state);

// Rates the pair of the current view with the window's inputs and shows the verdict, the
// report and the text for the clipboard; does nothing while the window is hidden.
void BuildStrengthReport(AppState& state);

// The load choice changed: relabels the load field and converts its value between power and
// torque at the typed speed, then rebuilds the report.
void SwitchLoadKind(AppState& state);

// Gear `index` (0 gear 1, 1 the second gear): copies the chosen material's values into its
// fields, or switches the choice to "Custom material" when a field no longer holds them.
void ApplyMaterialToFields(AppState& state, int index);
void MarkCustomMaterial(AppState& state, int index);

// The same for the shaft material and its two values.
void ApplyShaftMaterial(AppState& state);
void MarkCustomShaftMaterial(AppState& state);

// Puts the last complete strength report on the clipboard.
void CopyStrengthReport(AppState& state);
