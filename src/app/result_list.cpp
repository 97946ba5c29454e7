// The pair search of the Pair tab as the user runs it, the result lists and applying a row.
#include "app/result_list.h"

#include <algorithm>

#include "app/app.h"
#include "app/design_inputs.h"
#include "app/platform.h"
#include "app/tab_updates.h"
#include "base/units.h"
#include "format/format.h"
#include "geometry/gear_setup.h"
#include "search/module_search.h"
#include "texts/text_table.h"

void FillResultList(AppState& state, int listId, const std::vector<ModuleRow>& rows) {
    std::vector<std::vector<std::string>> lines;
    lines.reserve(rows.size());
    for (const ModuleRow& row : rows) {
        lines.push_back({FormatModule(row.module), FormatInteger(row.z1), FormatInteger(row.z2),
                         FormatFixed(row.actualRatio, 3), FormatFixed(row.ratioDeviation, 2),
                         FormatFixed(row.shift, 3), FormatFixed(row.beta, 3)});
    }
    state.ui.SetRows(listId, std::move(lines));
    if (rows.empty()) {
        state.ui.SetState(listId, -1);
    }
}

namespace {

// The search inputs the Pair and Internal tabs have alike: distance, ratio, angles, the
// tolerance in % of the ratio, the shift range and the module series.
template <class TabInputs>
ModuleSearchInput SearchInputOf(const TabInputs& tab) {
    ModuleSearchInput in;
    in.a = tab.centreDistance.value;
    in.i = tab.ratio.value;
    in.alphaN = tab.pressureAngle.degrees;
    in.tolerance = tab.tolerance.value / 100.0;
    in.shiftMin = tab.shiftMin.value;
    in.shiftMax = tab.shiftMax.value;
    in.beta = tab.beta.degrees;
    in.betaSearch = tab.betaSearch;
    in.series2 = tab.series2;
    return in;
}

}  // namespace

void SearchPairModules(AppState& state) {
    ModuleSearchInput in = SearchInputOf(state.design.pair);
    in.zMin = state.design.pair.zMin.value;

    // The old result goes before the inputs are checked: an invalid input leaves an empty list.
    state.pairRows.clear();
    state.pairSel = -1;
    FillResultList(state, ctl::kPairList, state.pairRows);

    const TextTable& texts = *state.texts;
    // A refused input is not searched with: the user sees its red mark and this message.
    const bool inputsAccepted = NoneRefused(
        state, {ctl::kPairCentreDistance, ctl::kPairRatio, ctl::kPairPressureAngle, ctl::kPairBeta,
                ctl::kPairTolerance, ctl::kPairShiftMin, ctl::kPairShiftMax, ctl::kPairZMin});
    if (!inputsAccepted || !ModuleSearchInputValid(in)) {
        state.platform->ShowMessage(texts(TextId::kMessageTitle), texts(TextId::kSearchCheckInputs),
                                    MessageIcon::Warning);
        return;
    }
    state.pairRows = FindModuleRows(in);
    FillResultList(state, ctl::kPairList, state.pairRows);
    if (state.pairRows.empty()) {
        state.platform->ShowMessage(
            texts(TextId::kMessageTitle),
            texts(in.betaSearch ? TextId::kSearchNoneBeta : TextId::kSearchNoneShift),
            MessageIcon::Information);
    }
}

void SearchInternalModules(AppState& state, bool silent) {
    const InternalInputs& internal = state.design.internal;
    ModuleSearchInput in = SearchInputOf(internal);
    in.internal = true;
    in.zMin = internal.z1Min.value;
    in.toothDiffMin = internal.toothDiffMin.value;

    state.internalRows.clear();
    state.internalSel = -1;
    FillResultList(state, ctl::kInternalList, state.internalRows);

    const TextTable& texts = *state.texts;
    const bool inputsAccepted = NoneRefused(
        state, {ctl::kInternalCentreDistance, ctl::kInternalRatio, ctl::kInternalPressureAngle,
                ctl::kInternalBeta, ctl::kInternalTolerance, ctl::kInternalShiftMin,
                ctl::kInternalShiftMax, ctl::kInternalZ1Min, ctl::kInternalToothDiffMin});
    if (!inputsAccepted || !ModuleSearchInputValid(in)) {
        if (!silent) {
            state.platform->ShowMessage(texts(TextId::kMessageTitle),
                                        texts(TextId::kSearchCheckInputsInternal),
                                        MessageIcon::Warning);
        }
        return;
    }
    state.internalRows = FindModuleRows(in);
    FillResultList(state, ctl::kInternalList, state.internalRows);
    if (state.internalRows.empty() && !silent) {
        state.platform->ShowMessage(texts(TextId::kMessageTitle),
                                    texts(TextId::kSearchNoneInternal), MessageIcon::Information);
    }
}

void ApplyPairRow(AppState& state, int64_t index) {
    const double alphaN = state.design.pair.pressureAngle.degrees;
    if (index < 0 || index >= static_cast<int64_t>(state.pairRows.size())) {
        return;
    }
    state.pairSel = index;
    const ModuleRow& row = state.pairRows[static_cast<size_t>(index)];
    const double shiftSum = row.shift;

    // Start from an equal split, then give a gear that would be undercut just enough shift,
    // as long as the other gear can spare it.
    double x1 = shiftSum / 2.0;
    const double xMin1 = UndercutLimitShift(row.z1, alphaN * kDegree, row.beta * kDegree);
    const double xMin2 = UndercutLimitShift(row.z2, alphaN * kDegree, row.beta * kDegree);
    if (xMin1 > x1 && xMin2 <= shiftSum - xMin1) {
        x1 = xMin1;
    }
    const double x2 = shiftSum - x1;
    if (xMin2 > x2 && xMin1 <= shiftSum - xMin2) {
        x1 = shiftSum - xMin2;
    }
    SetInputText(state, ctl::kPairX1, FormatFixed(x1, 4));
    state.rotationAngle = 0.0;
    UpdatePairTab(state, true);
}

double InternalPinionShift(const AppState& state, const ModuleRow& row) {
    const double alphaN = state.design.internal.pressureAngle.degrees;
    // The pinion just free of undercut, but never with a negative shift: the ring takes the
    // rest of Δx.
    return std::max(0.0, UndercutLimitShift(row.z1, alphaN * kDegree, row.beta * kDegree));
}

void ApplyInternalRow(AppState& state, int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(state.internalRows.size())) {
        return;
    }
    state.internalSel = index;
    const ModuleRow& row = state.internalRows[static_cast<size_t>(index)];
    SetInputText(state, ctl::kInternalX1, FormatFixed(InternalPinionShift(state, row), 4));
    state.rotationAngle = 0.0;
    UpdateInternalTab(state, true);
}
