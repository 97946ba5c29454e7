// Zoom, pan and fit of the gear view: plain functions that return a new view transform.
#pragma once

#include "view/view_content.h"
#include "view/view_transform.h"

// The transform that fits the drawing of `content` into a canvas of width x height logical px;
// `current` comes back unchanged when nothing is drawn.
ViewTransform FitView(const ViewContent& content, const ViewTransform& current, double width,
                      double height);
// Turning the wheel `notches` at canvas point (mx, my): the world point under the cursor stays.
ViewTransform ZoomAt(const ViewTransform& view, double mx, double my, int notches, double width,
                     double height);
// Dragging from the press recorded in `drag` to canvas point (mx, my): the drawing follows.
ViewTransform PanTo(const ViewTransform& view, const DragState& drag, double mx, double my);
