// Drawing the design of the current view mode as a scene.
#pragma once

#include "view/scene.h"
#include "view/view_content.h"
#include "view/view_transform.h"

struct TextTable;

// The scene of `content` seen through `view` on a canvas of width x height logical px.
Scene BuildScene(const ViewContent& content, const ViewTransform& view, double width, double height,
                 const TextTable& texts);
