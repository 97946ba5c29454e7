// The table of every control of the three windows, with its name, id, window and kind.
#include "app/control_ids.h"

namespace {

using K = ControlKind;

#define DENTARO_CONTROL(Name, id, window, kind, route, on, tab) \
    {#Name, id, k##window##Window, K::kind},
#define DENTARO_INPUT(Name, id, window, kind, group, key, initial, unit, rule, min, max, member, \
                      route, on, tab, refit)                                                     \
    {#Name, id, k##window##Window, K::kind},

// Built on first use, so that tables of other files may be built from it at start.
const std::vector<ControlName>& Table() {
    static const std::vector<ControlName> names = {
#include "design/fields.def"
    };
    return names;
}

#undef DENTARO_INPUT
#undef DENTARO_CONTROL

}  // namespace

const std::vector<ControlName>& ControlNames() {
    return Table();
}
