// The critical root sections of a rated pair, marked across the teeth on which they were found.
#pragma once

#include "view/draw_context.h"
#include "view/scene.h"
#include "view/view_content.h"

// Adds a red line across tooth 0 of each gear of the pair at its critical root section.
void DrawRootSectionMarks(Scene& scene, const DrawContext& context, const ViewContent& content);
