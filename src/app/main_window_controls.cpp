// The controls of the main window in the order of their rows: the file buttons, the four
// tabs, the view and export controls, the report box and the canvas.
#include "app/main_window_controls.h"

#include <utility>

#include "format/format.h"
#include "search/module_series.h"
#include "texts/text_table.h"

namespace {

using T = TextId;

// Adds main-window controls at a cursor: page is the tab the next control belongs to (-1 for none)
// and row its row in that tab or in the common area. Field, FullRow and ResultList move row on by
// one; Add leaves it, so several controls can share a row.
struct Builder {
    AppState& state;
    const TextTable& texts;
    int page = -1;
    int row = 0;

    // Every control made here goes to the main window with the cursor's page and row; the
    // reference returned is the one the control model holds, so callers set label, tooltip, items
    // or kind on it.
    Control& Add(int id, ControlKind kind, Slot slot, const std::string& text = "") {
        Control c;
        c.id = id;
        c.window = kMainWindow;
        c.kind = kind;
        c.page = page;
        c.row = row;
        c.slot = slot;
        c.text = text;
        return state.ui.Add(std::move(c));
    }
    // A labelled row with one field.
    // The fields start empty: the design a new program starts with fills them.
    Control& Field(int id, T label) {
        Control& c = Add(id, ControlKind::Text, Slot::Field);
        c.rowLabel = texts(label);
        ++row;
        return c;
    }
    // A labelled row with two half fields; returns the left one.
    Control& Halves(int left, ControlKind leftKind, const std::string& leftText, int right,
                    ControlKind rightKind, const std::string& rightText, T label) {
        // The right half is added first and gets no row label; the row label goes on the left
        // half, which is returned. A tooltip for the right half is set afterwards through
        // state.ui.Get, as the internal tab does.
        Add(right, rightKind, Slot::RightHalf, rightText);
        Control& l = Add(left, leftKind, Slot::LeftHalf, leftText);
        l.rowLabel = texts(label);
        ++row;
        return l;
    }
    Control& FullRow(int id, ControlKind kind, T text) {
        Control& c = Add(id, kind, Slot::Full, texts(text));
        ++row;
        return c;
    }
    std::vector<std::string> Hands() const {
        return {texts(T::kHandItemRight), texts(T::kHandItemLeft)};
    }
    // Turns an already added control into a dropdown with the two hand items, right first; it does
    // not move the row, so it follows the Halves call that created the control.
    Control& Hand(int id) {
        Control& c = state.ui.Get(id);
        c.kind = ControlKind::Dropdown;
        c.items = Hands();
        return c;
    }
    // One item per module of series 1, written by FormatModule, in the order of kModuleSeries1.
    std::vector<std::string> ModuleItems() const {
        std::vector<std::string> items;
        for (double m : kModuleSeries1) {
            items.push_back(FormatModule(m));
        }
        return items;
    }
    // A full-width list of the search results: seven column titles, with the shift column titled
    // by the caller (sum for the pair, difference for the internal gear), and one width per
    // column.
    Control& ResultList(int id, T shiftColumn) {
        Control& c = Add(id, ControlKind::List, Slot::Full);
        c.items = {texts(T::kColModule),
                   texts(T::kColZ1),
                   texts(T::kColZ2),
                   texts(T::kColRatio),
                   texts(T::kColRatioDeviation),
                   texts(shiftColumn),
                   texts(T::kColBeta)};
        c.columnWidths = {42, 34, 34, 46, 44, 48, 48};
        // The list's state starts at -1, below any row index, where a dropdown starts at its first
        // item, 0.
        c.state = -1;
        c.heightLines = 6;
        ++row;
        return c;
    }
};

// Fifteen rows in all: the Field, FullRow, Halves and ResultList calls each take one, so centre
// distance sits on row 0 and the bores on row 14.
void BuildPairTab(Builder& b) {
    b.page = static_cast<int>(GearTab::Pair);
    b.row = 0;
    b.Field(ctl::kPairCentreDistance, T::kLblCentreDistance);
    b.Field(ctl::kPairRatio, T::kLblRatio);
    b.Field(ctl::kPairPressureAngle, T::kLblPressureAngle);
    b.Halves(ctl::kPairBeta, ControlKind::Text, "", ctl::kPairHand, ControlKind::Dropdown, "",
             T::kLblHelixHand)
        .tooltip = b.texts(T::kTipHelixSearch);
    b.Hand(ctl::kPairHand);
    b.FullRow(ctl::kPairBetaSearch, ControlKind::Check, T::kChkBetaSearchPair).tooltip =
        b.texts(T::kTipBetaSearchPair);
    b.Field(ctl::kPairTolerance, T::kLblTolerance);
    b.Halves(ctl::kPairShiftMin, ControlKind::Text, "", ctl::kPairShiftMax, ControlKind::Text, "",
             T::kLblShiftSumRange);
    b.Field(ctl::kPairZMin, T::kLblZMin);
    b.FullRow(ctl::kPairSeries2, ControlKind::Check, T::kChkSeries2);
    b.FullRow(ctl::kPairCalculate, ControlKind::Button, T::kBtnCalculateModules);
    b.ResultList(ctl::kPairList, T::kColShiftSum);
    // The right half is a label holding the initial x2 text, beside the typed x1.
    b.Halves(ctl::kPairX1, ControlKind::Text, "", ctl::kPairX2Label, ControlKind::Label,
             b.texts(T::kLblX2Initial), T::kLblProfileShiftX1);
    b.Field(ctl::kPairFaceWidth, T::kLblFaceWidth);
    b.Field(ctl::kPairBacklash, T::kLblBacklash);
    b.Halves(ctl::kPairBore1, ControlKind::Text, "", ctl::kPairBore2, ControlKind::Text, "",
             T::kLblBores);
}

void BuildSingleTab(Builder& b) {
    b.page = static_cast<int>(GearTab::Single);
    b.row = 0;
    // Made as a text field and then retyped as editable with the series-1 modules as items; the
    // text still goes through the range of kSingleModule, 0.01 to 100 mm.
    Control& module = b.Field(ctl::kSingleModule, T::kLblModule);
    module.kind = ControlKind::Editable;
    module.items = b.ModuleItems();
    b.Field(ctl::kSingleTeeth, T::kLblTeeth);
    b.Field(ctl::kSingleShift, T::kLblProfileShift);
    b.Field(ctl::kSinglePressureAngle, T::kLblPressureAngle);
    b.Halves(ctl::kSingleBeta, ControlKind::Text, "", ctl::kSingleHand, ControlKind::Dropdown, "",
             T::kLblHelixHand);
    b.Hand(ctl::kSingleHand);
    b.Field(ctl::kSingleFaceWidth, T::kLblFaceWidth);
    b.Field(ctl::kSingleAllowance, T::kLblAllowance);
    b.Field(ctl::kSingleBore, T::kLblBore);
    // The note label gets four lines of height, against one for an ordinary row.
    b.FullRow(ctl::kSingleNoteLabel, ControlKind::Label, T::kLblSingleNote).heightLines = 4;
}

void BuildRackTab(Builder& b) {
    b.page = static_cast<int>(GearTab::Rack);
    b.row = 0;
    Control& module = b.Field(ctl::kRackModule, T::kLblModule);
    module.kind = ControlKind::Editable;
    module.items = b.ModuleItems();
    b.Field(ctl::kRackPinionTeeth, T::kLblPinionTeeth);
    b.Field(ctl::kRackShift, T::kLblProfileShift);
    b.Field(ctl::kRackPressureAngle, T::kLblPressureAngle);
    b.Halves(ctl::kRackBeta, ControlKind::Text, "", ctl::kRackHand, ControlKind::Dropdown, "",
             T::kLblHelixHand);
    b.Hand(ctl::kRackHand).tooltip = b.texts(T::kTipRackHand);
    b.Field(ctl::kRackFaceWidth, T::kLblFaceWidth);
    b.Field(ctl::kRackPinionBore, T::kLblPinionBore);
    b.Field(ctl::kRackBacklash, T::kLblBacklash);
    b.Field(ctl::kRackTeeth, T::kLblRackTeeth);
    b.Field(ctl::kRackHeight, T::kLblRackHeight).tooltip = b.texts(T::kTipRackHeight);
}

void BuildInternalTab(Builder& b) {
    b.page = static_cast<int>(GearTab::Internal);
    b.row = 0;
    b.Field(ctl::kInternalCentreDistance, T::kLblCentreDistance);
    b.Field(ctl::kInternalRatio, T::kLblRatio);
    b.Field(ctl::kInternalPressureAngle, T::kLblPressureAngle);
    b.Halves(ctl::kInternalBeta, ControlKind::Text, "", ctl::kInternalHand, ControlKind::Dropdown,
             "", T::kLblHelixHand)
        .tooltip = b.texts(T::kTipHelixSearch);
    b.Hand(ctl::kInternalHand).tooltip = b.texts(T::kTipInternalHand);
    b.FullRow(ctl::kInternalBetaSearch, ControlKind::Check, T::kChkBetaSearchInternal);
    b.Field(ctl::kInternalTolerance, T::kLblTolerance);
    b.Halves(ctl::kInternalShiftMin, ControlKind::Text, "", ctl::kInternalShiftMax,
             ControlKind::Text, "", T::kLblShiftDiffRange);
    b.Halves(ctl::kInternalZ1Min, ControlKind::Text, "", ctl::kInternalToothDiffMin,
             ControlKind::Text, "", T::kLblZ1MinDiff)
        .tooltip = b.texts(T::kTipZ1Min);
    // Halves returned the left half, so the tooltip of the tooth-difference field is set by
    // looking up its id.
    b.state.ui.Get(ctl::kInternalToothDiffMin).tooltip = b.texts(T::kTipToothDiff);
    b.FullRow(ctl::kInternalSeries2, ControlKind::Check, T::kChkSeries2);
    b.FullRow(ctl::kInternalCalculate, ControlKind::Button, T::kBtnCalculateModules);
    b.ResultList(ctl::kInternalList, T::kColShiftDiff);
    b.Halves(ctl::kInternalX1, ControlKind::Text, "", ctl::kInternalX2Label, ControlKind::Label,
             b.texts(T::kLblX2Initial), T::kLblProfileShiftX1);
    b.Field(ctl::kInternalFaceWidth, T::kLblFaceWidth);
    b.Field(ctl::kInternalBacklash, T::kLblBacklash);
    b.Halves(ctl::kInternalPinionBore, ControlKind::Text, "", ctl::kInternalRingRim,
             ControlKind::Text, "", T::kLblPinionBoreRim)
        .tooltip = b.texts(T::kTipPinionBore);
    b.state.ui.Get(ctl::kInternalRingRim).tooltip = b.texts(T::kTipRingRim);
    Control& shorten =
        b.FullRow(ctl::kInternalShortenRingTip, ControlKind::Check, T::kChkShortenRingTip);
    shorten.tooltip = b.texts(T::kTipShortenRingTip);
}

// The common controls have page -1, so they show on no single tab; their rows are set one by one.
// Row 0 holds the four file and help buttons, row 1 the tab bar, rows 2 to 7 the view, strength,
// hub, export and report controls.
void BuildCommonControls(Builder& b) {
    // Top row: the file and help buttons.
    b.page = -1;
    b.row = 0;
    b.Add(ctl::kOpen, ControlKind::Button, Slot::Full, b.texts(T::kBtnOpen)).tooltip =
        b.texts(T::kTipOpen);
    b.Add(ctl::kSave, ControlKind::Button, Slot::Full, b.texts(T::kBtnSave)).tooltip =
        b.texts(T::kTipSave);
    b.Add(ctl::kSaveAs, ControlKind::Button, Slot::Full, b.texts(T::kBtnSaveAs));
    b.Add(ctl::kHelp, ControlKind::Button, Slot::Full, b.texts(T::kBtnHelp)).tooltip =
        b.texts(T::kTipHelp);

    b.row = 1;
    Control& tabs = b.Add(ctl::kTabs, ControlKind::Tabs, Slot::Full);
    tabs.items = {b.texts(T::kTabPair), b.texts(T::kTabSingle), b.texts(T::kTabRack),
                  b.texts(T::kTabInternal)};
    // The pair tab is selected at start; the tab items follow the order of GearTab, which the four
    // tab builders use as their page numbers.
    tabs.state = static_cast<int>(GearTab::Pair);

    // Below the tab panel.
    b.row = 2;
    b.Add(ctl::kRotate, ControlKind::Check, Slot::Full, b.texts(T::kChkRotate));
    Control& speed = b.Add(ctl::kSpeed, ControlKind::Slider, Slot::Full);
    // The animation speed slider runs from 1 to 20.
    speed.minimum = 1;
    speed.maximum = 20;
    speed.tooltip = b.texts(T::kTipSpeed);
    b.row = 3;
    Control& loa =
        b.Add(ctl::kLineOfAction, ControlKind::Check, Slot::Full, b.texts(T::kChkLineOfAction));
    loa.tooltip = b.texts(T::kTipLineOfAction);
    b.Add(ctl::kStrength, ControlKind::Button, Slot::Full, b.texts(T::kBtnStrength)).tooltip =
        b.texts(T::kTipStrength);
    b.Add(ctl::kHubButton, ControlKind::Button, Slot::Full, b.texts(T::kBtnHub)).tooltip =
        b.texts(T::kTipHub);
    b.row = 4;
    // The items follow ExportChoice: item 0 is both gears, 1 gear 1, 2 gear 2, so the selected
    // state is the choice's value.
    b.Add(ctl::kExportChoice, ControlKind::Dropdown, Slot::Full).items = {
        b.texts(T::kExportBoth), b.texts(T::kExportGear1), b.texts(T::kExportGear2)};
    b.row = 5;
    b.Add(ctl::kExportDxf, ControlKind::Button, Slot::Full, b.texts(T::kBtnExportDxf));
    b.Add(ctl::kExportStep, ControlKind::Button, Slot::Full, b.texts(T::kBtnExportStep));
    b.Add(ctl::kExportStl, ControlKind::Button, Slot::Full, b.texts(T::kBtnExportStl));
    b.row = 6;
    Control& tolerance = b.Add(ctl::kStlTolerance, ControlKind::Text, Slot::LeftHalf);
    tolerance.rowLabel = b.texts(T::kLblStlTolerance);
    tolerance.tooltip = b.texts(T::kTipStlTolerance);
    b.row = 7;
    b.Add(ctl::kReport, ControlKind::Report, Slot::Full);
    // The canvas is placed on row 0 of the common area, alongside the file buttons.
    b.row = 0;
    b.Add(ctl::kCanvas, ControlKind::Canvas, Slot::Full);
}

}  // namespace

// Builds the common controls first, then the four tabs, each of which resets page and row for
// itself. It reads the texts through state.texts, so those must be set before this call; the main
// window starts visible, unlike the hub window.
void BuildMainWindow(AppState& state) {
    Builder b{state, *state.texts};
    BuildCommonControls(b);
    BuildPairTab(b);
    BuildSingleTab(b);
    BuildRackTab(b);
    BuildInternalTab(b);
    state.windows[kMainWindow].title = (*state.texts)(T::kWindowTitle);
    state.windows[kMainWindow].visible = true;
}
