// The hub window: its controls as the toolkit lays them out, and showing and hiding it.
#include "app/hub_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/design_inputs.h"
#include "design/design_fields.h"
#include "texts/text_table.h"

namespace {

// Builds a hub window as a test finds it after start-up: controls created with the given texts and
// filled from the start design, with the dirty list emptied. The state keeps only the table's
// address in texts, so the table must outlive the returned state.
AppState BuiltState(const TextTable& texts) {
    AppState state;
    state.texts = &texts;
    state.design = StartDesign();
    BuildHubWindow(state);
    ShowDesign(state);
    // Emptied after ShowDesign so that a later check for an empty dirty list sees only what the
    // test's own calls marked.
    state.ui.dirty.clear();
    return state;
}

TEST(HubWindow, BothGearGroupsHaveTheirControlsInLayoutOrder) {
    AppState state = BuiltState(EnglishTexts());
    // Building the window leaves it hidden; only OpenHubDialog shows it.
    EXPECT_EQ(state.windows[kHubWindow].title, "Hub and keyway");
    EXPECT_FALSE(state.windows[kHubWindow].visible);
    EXPECT_FALSE(state.hubDialogShown);

    struct Expected {
        int id;
        ControlKind kind;
        Slot slot;
        const char* rowLabel;
        const char* text;
    };
    // Top to bottom; the two controls of a half-width row share a row number.
    const Expected layout[] = {
        {110, ControlKind::Section, Slot::Full, "", "Gear 1 / pinion"},
        {114, ControlKind::Dropdown, Slot::Field, "Keyway", ""},
        {115, ControlKind::Text, Slot::LeftHalf, "Width b / depth t2 [mm]", ""},
        {116, ControlKind::Text, Slot::RightHalf, "", ""},
        {117, ControlKind::Dropdown, Slot::Field, "Hub", ""},
        {118, ControlKind::Text, Slot::LeftHalf, "Hub Ø D / length L [mm]", ""},
        {119, ControlKind::Text, Slot::RightHalf, "", "10"},
        {111, ControlKind::Section, Slot::Full, "", "Gear 2 (gear pair only)"},
        {121, ControlKind::Dropdown, Slot::Field, "Keyway", ""},
        {122, ControlKind::Text, Slot::LeftHalf, "Width b / depth t2 [mm]", ""},
        {123, ControlKind::Text, Slot::RightHalf, "", ""},
        {124, ControlKind::Dropdown, Slot::Field, "Hub", ""},
        {125, ControlKind::Text, Slot::LeftHalf, "Hub Ø D / length L [mm]", ""},
        {126, ControlKind::Text, Slot::RightHalf, "", "10"},
        {127, ControlKind::Label, Slot::Full, "",
         "The keyway lies under a tooth and runs the full length. Ring gears and racks get no "
         "hub or keyway."},
        {112, ControlKind::Button, Slot::RightHalf, "", "Close"},
    };
    // Equal counts plus the per-id checks below mean the window holds exactly these controls, no
    // more.
    EXPECT_EQ(state.ui.controls.size(), std::size(layout));
    // Starting at -1 requires the first control's row to be 0 or more; starting at Full makes a
    // leading RightHalf open a row of its own.
    int previousRow = -1;
    Slot previousSlot = Slot::Full;
    for (const Expected& e : layout) {
        SCOPED_TRACE(e.id);
        ASSERT_TRUE(state.ui.Has(e.id));
        const Control& c = state.ui.Get(e.id);
        EXPECT_EQ(c.window, kHubWindow);
        EXPECT_EQ(c.page, -1);
        EXPECT_EQ(c.kind, e.kind);
        EXPECT_EQ(c.slot, e.slot);
        EXPECT_EQ(c.rowLabel, e.rowLabel);
        EXPECT_EQ(c.text, e.text);
        // A right half continues the row of its left half; every other control opens a row.
        if (e.slot == Slot::RightHalf && previousSlot == Slot::LeftHalf) {
            EXPECT_EQ(c.row, previousRow);
        } else {
            // Rows rise strictly otherwise: 115 (LeftHalf) and 116 (RightHalf) share a row, and
            // 117 must lie below it.
            EXPECT_GT(c.row, previousRow);
        }
        previousRow = c.row;
        previousSlot = e.slot;
    }

    // The note about keyway and ring gears is given three lines of height.
    EXPECT_EQ(state.ui.Get(127).heightLines, 3);
    // Gear 2's ids are gear 1's plus 7, so offset 7 maps 114 to 121 and 119 to 126, checking both
    // groups with one set of ids.
    for (int index = 0; index < 2; ++index) {
        const int offset = 7 * index;
        SCOPED_TRACE(index);
        EXPECT_EQ(state.ui.Get(114 + offset).items,
                  (std::vector<std::string>{"none", "DIN 6885-1", "custom size"}));
        EXPECT_EQ(state.ui.Get(117 + offset).items,
                  (std::vector<std::string>{"none", "left", "right", "both sides"}));
        // State 0 selects the first item, "none", in both dropdowns.
        EXPECT_EQ(state.ui.Get(114 + offset).state, 0);
        EXPECT_EQ(state.ui.Get(117 + offset).state, 0);
        // With "none" chosen there is nothing to type for the keyway.
        EXPECT_FALSE(state.ui.Get(115 + offset).enabled);
        EXPECT_FALSE(state.ui.Get(116 + offset).enabled);
        // Unlike the keyway fields, the hub diameter field is expected enabled while the hub
        // dropdown shows "none".
        EXPECT_TRUE(state.ui.Get(118 + offset).enabled);
        EXPECT_EQ(state.ui.Get(116 + offset).tooltip,
                  "Depth of the keyway in the hub, measured from the bore");
        EXPECT_EQ(state.ui.Get(118 + offset).tooltip, "Empty or 0: automatic");
        EXPECT_EQ(state.ui.Get(119 + offset).tooltip, "Length outside the gear, per side");
    }
}

// Only the text table differs from the English build; the standard name DIN 6885-1 stays the same
// in both tables.
TEST(HubWindow, DutchBuildHasDutchTexts) {
    AppState state = BuiltState(DutchTexts());
    EXPECT_EQ(state.windows[kHubWindow].title, "Naaf en spiebaan");
    EXPECT_EQ(state.ui.Get(110).text, "Wiel 1 / rondsel");
    EXPECT_EQ(state.ui.Get(111).text, "Wiel 2 (alleen bij het tandwielpaar)");
    EXPECT_EQ(state.ui.Get(121).rowLabel, "Spiebaan");
    EXPECT_EQ(state.ui.Get(121).items,
              (std::vector<std::string>{"geen", "DIN 6885-1", "eigen maten"}));
    EXPECT_EQ(state.ui.Get(117).items,
              (std::vector<std::string>{"geen", "links", "rechts", "beide kanten"}));
    EXPECT_EQ(state.ui.Get(115).rowLabel, "Breedte b / diepte t2 [mm]");
    EXPECT_EQ(state.ui.Get(118).rowLabel, "Naaf Ø D / lengte L [mm]");
    EXPECT_EQ(state.ui.Get(118).tooltip, "Leeg of 0: automatisch");
    EXPECT_EQ(state.ui.Get(112).text, "Sluiten");
    EXPECT_EQ(state.ui.Get(127).text,
              "De spiebaan ligt onder een tand en loopt over de hele lengte. Ringwiel en heugel "
              "krijgen geen naaf of spiebaan.");
}

TEST(HubWindow, OpeningAndClosingOnlyShowAndHide) {
    AppState state = BuiltState(EnglishTexts());
    // Set in the model directly, then the dirty list is emptied, so the checks below catch any
    // write or control refresh that opening causes.
    state.gear1.keyWidth = 6.0;
    state.ui.dirty.clear();

    OpenHubDialog(state);
    EXPECT_TRUE(state.hubDialogShown);
    EXPECT_TRUE(state.windows[kHubWindow].visible);
    // Opening must not read the window's fields back into gear1, which would overwrite the 6.0 set
    // above.
    EXPECT_EQ(state.gear1.keyWidth, 6.0);
    EXPECT_TRUE(state.ui.dirty.empty());

    // Closing hides the window and clears hubDialogShown, the reverse of OpenHubDialog.
    CloseHubDialog(state);
    EXPECT_FALSE(state.hubDialogShown);
    EXPECT_FALSE(state.windows[kHubWindow].visible);
}

}  // namespace
