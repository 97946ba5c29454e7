// The control name table against the windows the program builds: every control that exists
// has its name, id, window and kind in the table, and every named control of a built window
// exists.
#include "app/control_ids.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/app.h"
#include "support/scripted_platform.h"
#include "texts/text_table.h"

TEST(ControlNames, MatchTheBuiltWindows) {
    ScriptedPlatform platform;
    AppState state;
    StartUp(state, EnglishTexts(), platform, {});

    std::map<int, const ControlName*> byId;
    std::set<std::string> names;
    for (const ControlName& name : ControlNames()) {
        EXPECT_TRUE(byId.emplace(name.id, &name).second) << "id named twice: " << name.id;
        EXPECT_TRUE(names.insert(name.name).second) << "name used twice: " << name.name;
    }
    std::set<int> builtWindows;
    for (const auto& [id, control] : state.ui.controls) {
        builtWindows.insert(control.window);
        auto it = byId.find(id);
        ASSERT_NE(it, byId.end()) << "control " << id << " has no name";
        EXPECT_EQ(it->second->window, control.window) << it->second->name;
        EXPECT_EQ(it->second->kind, control.kind) << it->second->name;
    }
    for (const ControlName& name : ControlNames()) {
        if (builtWindows.count(name.window) != 0) {
            EXPECT_TRUE(state.ui.Has(name.id)) << name.name << " is named but not built";
        }
    }
}
