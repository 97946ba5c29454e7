// The names of every control of the three windows, generated from the one table of controls
// (design/fields.def). Everything else in the program addresses a control by its name.
#pragma once

#include <vector>

#include "app/controls.h"

namespace ctl {

// Every control's id, from the table of all controls (design/fields.def).
#define DENTARO_CONTROL(Name, id, window, kind, route, on, tab) inline constexpr int k##Name = id;
#define DENTARO_INPUT(Name, id, window, kind, group, key, initial, unit, rule, min, max, member, \
                      route, on, tab, refit)                                                     \
    inline constexpr int k##Name = id;
#include "design/fields.def"
#undef DENTARO_INPUT
#undef DENTARO_CONTROL

}  // namespace ctl

// The hub window's inputs of one gear (0 = gear 1 / pinion, 1 = gear 2).
struct HubGearControls {
    int section, keyway, keyWidth, keyDepth, hub, hubDiameter, hubLength;
};
inline constexpr HubGearControls kHubGearControls[2] = {
    {ctl::kHubGear1Section, ctl::kHubKeyway1, ctl::kHubKeyWidth1, ctl::kHubKeyDepth1,
     ctl::kHubChoice1, ctl::kHubDiameter1, ctl::kHubLength1},
    {ctl::kHubGear2Section, ctl::kHubKeyway2, ctl::kHubKeyWidth2, ctl::kHubKeyDepth2,
     ctl::kHubChoice2, ctl::kHubDiameter2, ctl::kHubLength2},
};

// One row of a window's control table: the name (as in the code, without the k), id, kind.
struct ControlName {
    const char* name;
    int id;
    int window;
    ControlKind kind;
};

// Every control of every window, window by window.
const std::vector<ControlName>& ControlNames();
