// The strength window: load and operating inputs, the shaft and key inputs and both gear
// materials on the left; the coloured verdict and the report on the right. Built hidden at
// start-up; every change of an input, and every recalculation of the pair while the window is
// shown, rates the pair again.
#include "app/strength_window.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/design_inputs.h"
#include "app/platform.h"
#include "app/refresh_view.h"
#include "base/check.h"
#include "design/design_fields.h"
#include "format/format.h"
#include "strength/load_capacity.h"
#include "strength/materials.h"
#include "strength/shaft_key.h"
#include "strength/strength_report.h"
#include "texts/text_table.h"

namespace {

using T = TextId;

// The material inputs of one gear (0 gear 1, 1 the second gear).
struct MaterialControls {
    // Each member is a control id; the section gets a heading row, the choice a drop-down row, and
    // the two limits and the two elastic constants share a row each as half fields.
    int section, choice, pittingLimit, rootLimit, elasticModulus, poissonRatio;
};
// Indexed by the same gear index as StrengthSettings::material and the StrengthInput arrays.
// BuildMaterialGroup, EchoInputs, ApplyMaterialToFields and MarkCustomMaterial all look up the ids
// of a gear here.
constexpr MaterialControls kMaterialControls[2] = {
    {ctl::kStrengthGear1Section, ctl::kStrengthMaterial1, ctl::kStrengthSigmaHlim1,
     ctl::kStrengthSigmaFlim1, ctl::kStrengthE1, ctl::kStrengthNu1},
    {ctl::kStrengthGear2Section, ctl::kStrengthMaterial2, ctl::kStrengthSigmaHlim2,
     ctl::kStrengthSigmaFlim2, ctl::kStrengthE2, ctl::kStrengthNu2},
};

// Background of the verdict line.
constexpr uint32_t kGrey = 0xE1E1E6;
// BuildStrengthReport picks the colour from the composed verdict: green for Sufficient, amber for
// Tight, red for any other verdict. Grey is used only by ShowNoReport.
constexpr uint32_t kGreen = 0xAAE1AA;
constexpr uint32_t kAmber = 0xFACD78;
constexpr uint32_t kRed = 0xF08C8C;

// A power in kW at n1 /min is a torque of P 9550 / n1 Nm.
constexpr double kPowerToTorque = 9550.0;

// Every control built here belongs to kStrengthWindow with page -1; the row and slot place it in
// the window's grid.
Control MakeControl(int id, ControlKind kind, int row, Slot slot) {
    Control c;
    c.id = id;
    c.window = kStrengthWindow;
    c.kind = kind;
    c.page = -1;
    c.row = row;
    c.slot = slot;
    return c;
}

// Keeps a running row counter. Full, Field, Choice and Halves each fill one row and advance it.
// Add alone leaves the row unchanged, so several controls can share a row; the caller then
// advances row itself.
struct Builder {
    ControlModel& ui;
    const TextTable& texts;
    int row = 0;

    // The initial text goes in with the control, so that it is also the field's last accepted
    // text (what a refused input falls back on).
    Control& Add(int id, ControlKind kind, Slot slot, const std::string& text = "") {
        // The control is returned as the model stores it, so callers can set items, a row label or
        // a tooltip after adding it.
        Control c = MakeControl(id, kind, row, slot);
        c.text = text;
        return ui.Add(std::move(c));
    }
    Control& Full(int id, ControlKind kind, const std::string& text = "") {
        Control& c = Add(id, kind, Slot::Full, text);
        ++row;
        return c;
    }
    Control& Field(int id, ControlKind kind, T label, const std::string& text = "") {
        Control& c = Add(id, kind, Slot::Field, text);
        c.rowLabel = texts(label);
        ++row;
        return c;
    }
    Control& Choice(int id, T label, std::vector<std::string> items) {
        Control& c = Field(id, ControlKind::Dropdown, label);
        c.items = std::move(items);
        return c;
    }
    // Two half fields under one label; returns the left one.
    Control& Halves(int left, int right, T label, const std::string& leftText = "",
                    const std::string& rightText = "") {
        // Both halves share the current row, and only the left half carries the row label.
        Add(right, ControlKind::Text, Slot::RightHalf, rightText);
        Control& l = Add(left, ControlKind::Text, Slot::LeftHalf, leftText);
        l.rowLabel = texts(label);
        ++row;
        return l;
    }
};

// The item order follows kGearMaterials, so drop-down state n stands for table row n. MaterialRow
// and every kGearMaterials[row] lookup rely on that.
std::vector<std::string> MaterialNames(const TextTable& texts) {
    std::vector<std::string> names;
    for (const GearMaterial& material : kGearMaterials) {
        names.push_back(texts(material.name));
    }
    return names;
}

// Adds four rows for the gear: the section heading, the material drop-down without a row label,
// the two strength limits, and then the modulus with the Poisson ratio.
void BuildMaterialGroup(Builder& b, int index) {
    const MaterialControls& ids = kMaterialControls[index];
    b.Full(ids.section, ControlKind::Section,
           b.texts(index == 0 ? T::kStrGear1Section : T::kStrGear2Section));
    Control& choice = b.Full(ids.choice, ControlKind::Dropdown);
    choice.items = MaterialNames(b.texts);
    b.Halves(ids.pittingLimit, ids.rootLimit, T::kStrLblLimits);
    b.Halves(ids.elasticModulus, ids.poissonRatio, T::kStrLblElastic);
}

// The text of the chosen item of a drop-down list, "" when none is chosen.
std::string ChosenItem(const AppState& state, int id) {
    const Control& c = state.ui.Get(id);
    // A negative state (nothing chosen) or a state past the last item both give "", so an echo
    // never indexes outside items.
    if (c.state < 0 || c.state >= static_cast<int64_t>(c.items.size())) {
        return "";
    }
    return c.items[static_cast<size_t>(c.state)];
}

// The material row chosen for gear `index`; -1 when the list shows none (an odd project file).
int MaterialRow(const StrengthSettings& in, int index) {
    // The row is read from the design's stored choice, not from the control. With
    // kGearMaterialCount rows, any value from kGearMaterialCount upward or below 0 gives -1.
    const int64_t row = in.material[index].material;
    return row >= 0 && row < kGearMaterialCount ? static_cast<int>(row) : -1;
}

// The text goes through SetText. The colour is written straight into the control, so the status is
// added to the dirty set by hand, and only when the colour really differs.
void SetVerdict(AppState& state, const std::string& text, uint32_t colour) {
    state.ui.SetText(ctl::kStrengthStatus, text);
    Control& status = state.ui.Get(ctl::kStrengthStatus);
    if (status.labelColour != colour) {
        status.labelColour = colour;
        state.ui.dirty.insert(ctl::kStrengthStatus);
    }
}

// Nothing to show: grey verdict, the reason in the report area, nothing to copy.
void ShowNoReport(AppState& state, T verdict, const std::string& reason) {
    SetVerdict(state, (*state.texts)(verdict), kGrey);
    state.ui.SetText(ctl::kStrengthReport, reason);
    // With the clipboard text cleared, CopyStrengthReport does nothing until a later build
    // succeeds.
    state.strengthReportText.clear();
}

// Turns the design's strength settings into calculation input and replaces missing values with
// fallbacks. Each test is written as !(x > limit) so that a NaN from an empty or refused field
// also takes the fallback.
StrengthInput ReadStrengthInput(const StrengthSettings& in) {
    StrengthInput input;
    const double n1 = in.speed.value;
    const double value = in.loadValue.value;
    input.speed = n1;
    if (in.loadKind == LoadKind::Torque) {
        input.torque = value;
    } else {
        // Power in kW becomes torque in Nm. For example, 15 kW at 1450 /min gives 15 × 9550 / 1450
        // ≈ 98.8 Nm. Without a positive speed the torque is 0.
        input.torque = n1 > 0.0 ? value * kPowerToTorque / n1 : 0.0;
    }
    // The application factor is the number its text begins with ("1.25 light shocks").
    input.applicationFactor = in.applicationFactor.value;
    // Factors below 1, and NaN, are raised to 1.
    if (!(input.applicationFactor >= 1.0)) {
        input.applicationFactor = 1.0;
    }
    input.serviceLife = in.life.value;
    if (!(input.serviceLife > 0.0)) {
        input.serviceLife = 1.0;
    }
    // The accuracy drop-down lists grades 5 to 10 in order, so item index 0 is grade 5 and index 5
    // is grade 10.
    input.accuracyGrade = in.accuracy + 5;
    input.flankFinish = in.finish;
    input.lubrication = in.lubrication;
    input.minSafetyPitting = in.minSH.value;
    if (!(input.minSafetyPitting > 0.0)) {
        input.minSafetyPitting = 1.0;
    }
    input.minSafetyRoot = in.minSF.value;
    if (!(input.minSafetyRoot > 0.0)) {
        // A missing, zero or negative minimum root safety takes 1.4 instead.
        input.minSafetyRoot = 1.4;
    }
    for (int i = 0; i < 2; ++i) {
        const MaterialInputs& material = in.material[i];
        input.pittingLimit[i] = material.pittingLimit.value;
        input.rootLimit[i] = material.rootLimit.value;
        input.elasticModulus[i] = material.elasticModulus.value;
        // An empty modulus is steel's.
        if (!(input.elasticModulus[i] > 0.0)) {
            input.elasticModulus[i] = 206000.0;
        }
        input.poissonRatio[i] = material.poissonRatio.value;
        const int row = MaterialRow(in, i);
        // A material row that the list does not show gives reducedLifeCurve 0.
        input.reducedLifeCurve[i] = row >= 0 ? kGearMaterials[row].reducedLifeCurve : 0;
    }
    return input;
}

// The permissible pressure of the gear body around the key: 90 % of the yield strength of the
// gear material, or 125 N/mm² for a brittle material without one.
double HubPressureLimit(const StrengthSettings& in, int index) {
    // An out-of-range material choice falls back to the first table row, so the hub limit is
    // always taken from some table row.
    int row = MaterialRow(in, index);
    if (row < 0) {
        row = 0;
    }
    const double yield = kGearMaterials[row].yieldStrength;
    // For example, a yield strength of 355 N/mm² gives 0.9 × 355 = 319.5 N/mm².
    return yield > 0.0 ? 0.9 * yield : 125.0;
}

// keyCount is the drop-down index, so +1 gives the number of keys: index 0 is one key, index 1 is
// two. The hub pressure limit comes from the material of the gear at `index`.
ShaftKeyResult CheckShaft(const AppState& state, const GearData& gear, double torque, double KA,
                          int index) {
    const StrengthSettings& in = state.design.strength;
    return CheckShaftAndKey(gear, torque, KA, in.tauPermissible.value, in.shaftYield.value,
                            HubPressureLimit(in, index), in.keyCount + 1, in.keyLength.value,
                            *state.texts);
}

// The inputs as the calculation used them: the design's values, never a refused text.
StrengthInputEcho EchoInputs(const AppState& state, const StrengthInput& input,
                             const std::string& secondName) {
    // Text inputs are echoed as the design stored them. The application factor and the grade come
    // from the already clamped input, and drop-downs give the text of their chosen item.
    const StrengthSettings& in = state.design.strength;
    StrengthInputEcho echo;
    // Taken from the control, because its text says whether the load is a power or a torque.
    echo.loadLabel = state.ui.Get(ctl::kStrengthLoadLabel).text;
    echo.loadValue = in.loadValue.text;
    echo.speed = in.speed.text;
    echo.applicationFactor = input.applicationFactor;
    echo.serviceLife = in.life.text;
    echo.accuracyGrade = input.accuracyGrade;
    echo.flankFinish = ChosenItem(state, ctl::kStrengthFinish);
    echo.lubrication = ChosenItem(state, ctl::kStrengthLubrication);
    for (int i = 0; i < 2; ++i) {
        echo.material[i] = ChosenItem(state, kMaterialControls[i].choice);
        echo.pittingLimit[i] = in.material[i].pittingLimit.text;
        echo.rootLimit[i] = in.material[i].rootLimit.text;
    }
    echo.secondName = secondName;
    return echo;
}

}  // namespace

void BuildStrengthWindow(AppState& state) {
    // Every label, item and tooltip below is read through the text table, so the check comes
    // before any control is added.
    DENTARO_CHECK(state.texts != nullptr, "the strength window needs the texts of the build");
    const TextTable& texts = *state.texts;
    Builder b{state.ui, texts};

    // The load field's label starts as the power label, matching the first item of this drop-down.
    b.Full(ctl::kStrengthLoadChoice, ControlKind::Dropdown).items = {texts(T::kStrItemLoadPower),
                                                                     texts(T::kStrItemLoadTorque)};
    // The label of the load field says whether it holds a power or a torque.
    b.Add(ctl::kStrengthLoadLabel, ControlKind::Label, Slot::Label, texts(T::kLoadLabelPower));
    b.Add(ctl::kStrengthLoadValue, ControlKind::Text, Slot::Field);
    // The label and the value share one row, which Add does not advance.
    ++b.row;
    b.Field(ctl::kStrengthSpeed, ControlKind::Text, T::kStrLblSpeed).tooltip =
        texts(T::kStrTipSpeed);
    // An editable drop-down: the items offer typical factors, and the user may also type another
    // one.
    Control& ka = b.Field(ctl::kStrengthApplicationFactor, ControlKind::Editable,
                          T::kStrLblApplicationFactor);
    ka.items = {texts(T::kStrItemKa100), texts(T::kStrItemKa125), texts(T::kStrItemKa150),
                texts(T::kStrItemKa175), texts(T::kStrItemKa200)};
    b.Field(ctl::kStrengthLife, ControlKind::Text, T::kStrLblLife);
    std::vector<std::string> grades;
    // Six items, grade 5 to grade 10. ReadStrengthInput adds 5 to the chosen index to get the
    // grade back.
    for (int grade = 5; grade <= 10; ++grade) {
        grades.push_back(texts(T::kStrItemGrade) + FormatInteger(grade));
    }
    b.Choice(ctl::kStrengthAccuracy, T::kStrLblAccuracy, grades);
    b.Choice(ctl::kStrengthFinish, T::kStrLblFinish,
             {texts(T::kStrItemHobbed), texts(T::kStrItemGround)});
    b.Choice(ctl::kStrengthLubrication, T::kStrLblLubrication,
             {texts(T::kStrItemOil), texts(T::kStrItemGrease), texts(T::kStrItemDry)});
    b.Halves(ctl::kStrengthMinSH, ctl::kStrengthMinSF, T::kStrLblMinSafety);

    b.Full(ctl::kStrengthShaftSection, ControlKind::Section, texts(T::kStrShaftSection));
    Control& shaft = b.Full(ctl::kStrengthShaftMaterial, ControlKind::Dropdown);
    // Item n is shaft table row n. ApplyShaftMaterial and MarkCustomShaftMaterial treat rows from
    // kCustomShaftMaterial upward as custom.
    for (const ShaftMaterial& material : kShaftMaterials) {
        shaft.items.push_back(texts(T::kStrShaftItemPrefix) + texts(material.name));
    }
    b.Halves(ctl::kStrengthTauPermissible, ctl::kStrengthShaftYield, T::kStrLblShaftLimits)
        .tooltip = texts(T::kStrTipTauPerm);
    Control& keyLength = b.Add(ctl::kStrengthKeyLength, ControlKind::Text, Slot::RightHalf);
    keyLength.tooltip = texts(T::kStrTipKeyLength);
    // The key count sits on the left of the key length's row and carries that row's label. The row
    // is advanced by hand below.
    Control& keys = b.Add(ctl::kStrengthKeyCount, ControlKind::Dropdown, Slot::LeftHalf);
    keys.rowLabel = texts(T::kStrLblKeys);
    keys.items = {texts(T::kStrItemOneKey), texts(T::kStrItemTwoKeys)};
    ++b.row;

    BuildMaterialGroup(b, 0);
    BuildMaterialGroup(b, 1);

    b.Add(ctl::kStrengthCopyReport, ControlKind::Button, Slot::LeftHalf, texts(T::kStrBtnCopy));
    b.Add(ctl::kStrengthClose, ControlKind::Button, Slot::RightHalf, texts(T::kStrBtnClose));
    ++b.row;

    // The right side: the verdict above the report.
    b.row = 0;
    // The row counter restarts at 0 for the verdict and the report, which fill the next two rows.
    b.Add(ctl::kStrengthStatus, ControlKind::Label, Slot::Full);
    b.Add(ctl::kStrengthReport, ControlKind::Report, Slot::Full);

    state.windows[kStrengthWindow].title = texts(T::kStrWindowTitle);
    // Stays hidden until OpenStrengthDialog. Until then BuildStrengthReport returns at once.
    state.windows[kStrengthWindow].visible = false;
    // The application factor starts as the drop-down's "1.25" item, in the build's words, and
    // the material fields as the start material's figures.
    SetInputText(state, ctl::kStrengthApplicationFactor, texts(T::kStrItemKa125));
    // Fills each gear's limits and elastic constants from its current table row. This does nothing
    // for a custom or out-of-range choice.
    ApplyMaterialToFields(state, 0);
    ApplyMaterialToFields(state, 1);
}

void OpenStrengthDialog(AppState& state) {
    // The flag is set before the build, because BuildStrengthReport returns early while it is
    // false.
    state.strengthDialogShown = true;
    state.windows[kStrengthWindow].visible = true;
    BuildStrengthReport(state);
    RefreshView(state);
}

void CloseStrengthDialog(AppState& state) {
    // Once the window is closed, later calls to BuildStrengthReport return early; the last report
    // and its clipboard text are kept.
    state.strengthDialogShown = false;
    state.windows[kStrengthWindow].visible = false;
    RefreshView(state);
}

void BuildStrengthReport(AppState& state) {
    if (!state.strengthDialogShown) {
        return;
    }
    const TextTable& texts = *state.texts;
    // The result is cleared on every build, so a failed calculation leaves no values from an
    // earlier pair behind.
    state.strength = StrengthResult{};
    StrengthInput input = ReadStrengthInput(state.design.strength);

    const GearData* second = nullptr;
    PairKind kind = PairKind::External;
    double centreDistance = 0.0;
    double contactRatio = 0.0;
    std::string secondName;
    // Chooses the partner of gear 1 and its mesh from the view mode. A rack keeps a centre
    // distance of 0, and a single gear or no gear ends with the no-pair hint.
    switch (state.viewMode) {
        case ViewMode::Pair:
            second = &state.gear2;
            centreDistance = state.pairCentreDistance;
            contactRatio = state.pairMesh.epsAlpha;
            secondName = texts(T::kStrNameGear2);
            break;
        case ViewMode::Rack:
            second = &state.rack;
            kind = PairKind::Rack;
            contactRatio = state.rackMesh.epsAlpha;
            secondName = texts(T::kStrNameRack);
            break;
        case ViewMode::Internal:
            second = &state.ring;
            kind = PairKind::Internal;
            centreDistance = state.internalCentreDistance;
            contactRatio = state.internalMesh.epsAlpha;
            secondName = texts(T::kStrNameRing);
            break;
        case ViewMode::Single:
        case ViewMode::None:
            ShowNoReport(state, T::kStrNoPair, texts(T::kStrNoPairHint));
            return;
    }
    // A contact ratio of 0.5 or less is rated as 0.5; so is a pair without outlines on both
    // gears, which has no path of contact to count.
    if (state.gear1.segments.empty() || second->segments.empty() || !(contactRatio > 0.5)) {
        contactRatio = 0.5;
    }

    StrengthResult& result = state.strength;
    // CalculateStrength fills result. When it returns false, its message becomes the reason shown
    // in the report area.
    if (!CalculateStrength(state.gear1, *second, kind, centreDistance, contactRatio, input, result,
                           texts)) {
        ShowNoReport(state, T::kStrNotCalculated, result.message);
        return;
    }

    StrengthReportInput report;
    report.result = &result;
    report.input = &input;
    report.speed = input.speed;
    report.applicationFactor = input.applicationFactor;
    report.kind = kind;
    report.secondName = secondName;
    report.gears[0] = &state.gear1;
    report.gears[1] = second;
    // Gear 1 is checked at the calculated torque, with the hub limit of material 0.
    report.shaft[0] = CheckShaft(state, state.gear1, result.torque, input.applicationFactor, 0);
    // Only gear 2 of a pair sits on a shaft of its own; a ring and a rack are held otherwise.
    report.shaftSized[1] = kind == PairKind::External;
    if (report.shaftSized[1]) {
        // The second gear's shaft carries the torque times the ratio; for example, 100 Nm at ratio
        // 2.5 gives 250 Nm.
        report.shaft[1] = CheckShaft(state, state.gear2, result.torque * result.ratio,
                                     input.applicationFactor, 1);
    }
    const StrengthReport composed = ComposeStrengthReport(report, texts);
    if (!composed.showable) {
        // The result is marked invalid even though CalculateStrength succeeded, so the window
        // shows the out-of-range reason instead of a report.
        result.valid = 0;
        result.message = texts(T::kStrFailOutOfRange);
        ShowNoReport(state, T::kStrNotCalculated, result.message);
        return;
    }

    state.ui.SetText(ctl::kStrengthReport, composed.body);
    // Sufficient gives green, Tight gives amber, and any other verdict gives red.
    const uint32_t colour = composed.verdict == Verdict::Sufficient ? kGreen
                            : composed.verdict == Verdict::Tight    ? kAmber
                                                                    : kRed;
    SetVerdict(state, composed.verdictText, colour);
    // The clipboard text combines the main window's report text, the echoed inputs, the verdict
    // and the report body.
    state.strengthReportText = ComposeStrengthClipboard(state.ui.Get(ctl::kReport).text,
                                                        EchoInputs(state, input, secondName),
                                                        composed.verdictText, composed.body, texts);
}

void SwitchLoadKind(AppState& state) {
    const TextTable& texts = *state.texts;
    // The design already holds the new load kind. The label and the conversion follow it.
    const bool torque = state.design.strength.loadKind == LoadKind::Torque;
    state.ui.SetText(ctl::kStrengthLoadLabel,
                     texts(torque ? T::kLoadLabelTorque : T::kLoadLabelPower));
    // The value follows the unit where the speed allows; otherwise it stays as typed and is
    // read in the unit the label now names.
    const double n1 = state.design.strength.speed.value;
    const double value = state.design.strength.loadValue.value;
    if (n1 > 0.0) {
        // Converting to torque, 15 kW at 1450 /min gives 98.79 Nm (2 decimals). Converting back
        // gives 98.79 × 1450 / 9550 ≈ 14.9995, shown as 15.000 (3 decimals).
        const double converted = torque ? value * kPowerToTorque / n1 : value * n1 / kPowerToTorque;
        const DesignField* field = FindDesignField(ctl::kStrengthLoadValue);
        // A non-finite result, or one above the field's maximum, leaves the typed text as it is. A
        // field with no entry in the design fields has no maximum.
        if (std::isfinite(converted) && (field == nullptr || converted <= field->maximum)) {
            SetInputText(state, ctl::kStrengthLoadValue, FormatFixed(converted, torque ? 2 : 3));
        }
    }
    BuildStrengthReport(state);
}

void ApplyMaterialToFields(AppState& state, int index) {
    const int row = MaterialRow(state.design.strength, index);
    // A custom or out-of-range choice keeps the fields as the user typed them.
    if (row < 0 || row == kCustomGearMaterial) {
        return;
    }
    const GearMaterial& material = kGearMaterials[row];
    const MaterialControls& ids = kMaterialControls[index];
    // Limits and the modulus are written as whole numbers, and the Poisson ratio with two
    // decimals.
    SetInputText(state, ids.pittingLimit, FormatFixed(material.pittingLimit, 0));
    SetInputText(state, ids.rootLimit, FormatFixed(material.rootLimit, 0));
    SetInputText(state, ids.elasticModulus, FormatFixed(material.elasticModulus, 0));
    SetInputText(state, ids.poissonRatio, FormatFixed(material.poissonRatio, 2));
}

// Compares the design's four values with the chosen table row. The first one that differs by more
// than 1e-6 switches the drop-down to the custom item, and the loop stops there.
void MarkCustomMaterial(AppState& state, int index) {
    const MaterialInputs& in = state.design.strength.material[index];
    const int row = MaterialRow(state.design.strength, index);
    if (row < 0 || row == kCustomGearMaterial) {
        return;
    }
    const GearMaterial& material = kGearMaterials[row];
    const std::pair<double, double> fields[] = {{in.pittingLimit.value, material.pittingLimit},
                                                {in.rootLimit.value, material.rootLimit},
                                                {in.elasticModulus.value, material.elasticModulus},
                                                {in.poissonRatio.value, material.poissonRatio}};
    for (const auto& [value, tableValue] : fields) {
        if (std::abs(value - tableValue) > 1e-6) {
            SetInputChoice(state, kMaterialControls[index].choice, kCustomGearMaterial);
            return;
        }
    }
}

void ApplyShaftMaterial(AppState& state) {
    const int64_t row = state.design.strength.shaftMaterial;
    // Negative rows and rows from kCustomShaftMaterial upward leave both fields unchanged.
    if (row < 0 || row >= kCustomShaftMaterial) {
        return;
    }
    const ShaftMaterial& material = kShaftMaterials[row];
    const std::string tau = FormatFixed(material.tauPerm, 0);
    const std::string yield = FormatFixed(material.yieldStrength, 0);
    // Each field is compared with the formatted table value, so a field that already shows it is
    // not set again.
    if (state.ui.Get(ctl::kStrengthTauPermissible).text != tau) {
        SetInputText(state, ctl::kStrengthTauPermissible, tau);
    }
    if (state.ui.Get(ctl::kStrengthShaftYield).text != yield) {
        SetInputText(state, ctl::kStrengthShaftYield, yield);
    }
}

void MarkCustomShaftMaterial(AppState& state) {
    const StrengthSettings& in = state.design.strength;
    const int64_t row = in.shaftMaterial;
    if (row < 0 || row >= kCustomShaftMaterial) {
        return;
    }
    const ShaftMaterial& material = kShaftMaterials[row];
    // A difference above 1e-6 in either value switches the choice to the custom row.
    if (std::abs(in.tauPermissible.value - material.tauPerm) > 1e-6 ||
        std::abs(in.shaftYield.value - material.yieldStrength) > 1e-6) {
        SetInputChoice(state, ctl::kStrengthShaftMaterial, kCustomShaftMaterial);
    }
}

void CopyStrengthReport(AppState& state) {
    // The text is empty before the first successful build and after any failed one; then the
    // clipboard is left untouched.
    if (!state.strengthReportText.empty()) {
        state.platform->SetClipboardText(state.strengthReportText);
    }
}
