// The ranges of the typed inputs: what makes sense for a gear. An input outside its range is
// refused: the field keeps the typed text with a red frame and the range as tooltip, and the
// program goes on with the last accepted text of the field.
#pragma once

#include <initializer_list>

#include "app/app_state.h"

struct FieldRange {
    int id = 0;
    double minimum = 0.0;
    double maximum = 0.0;
    bool whole = false;        // read as a whole number
    bool zeroAllowed = false;  // 0, or an empty field, is allowed below the minimum ("none")
};

// The range of a control, or nullptr for a control without one.
const FieldRange* FindFieldRange(int id);
// Checks the control's text against its range: an accepted text becomes the last accepted
// one and clears the mark, a refused one sets the mark. True when accepted (or unranged).
bool CheckField(AppState& state, int id);
// True when none of the controls holds a refused input.
bool NoneRefused(const AppState& state, std::initializer_list<int> ids);
