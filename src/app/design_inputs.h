// The controls as views of the design: a typed input is checked and taken into the design, and
// whatever the program puts into an input field goes into the design with it.
//
// An input outside its range is refused: the field keeps the typed text with a red frame and
// the range as tooltip, and the design keeps its last accepted value.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/app_state.h"

// Checks the control's text against its field's rule and, when it is accepted, takes it into
// the design and clears the mark; a refused one sets the mark. A choice is taken as it is.
// True when accepted (or the control holds no input of the design).
bool TakeInput(AppState& state, int id);
// True when none of the controls holds a refused input.
bool NoneRefused(const AppState& state, std::initializer_list<int> ids);

// The program sets an input: the design takes the text or item and the control shows it.
void SetInputText(AppState& state, int id, const std::string& text);
void SetInputChoice(AppState& state, int id, int64_t item);
// Every control of the design shows the design's value again (after a project is read).
void ShowDesign(AppState& state);
