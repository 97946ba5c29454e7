// The pair search of the Pair tab as the user runs it, the result lists and applying a row.
#include "app/result_list.h"

#include <algorithm>

#include "app/app.h"
#include "app/field_ranges.h"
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

void SearchPairModules(AppState& state) {
    ModuleSearchInput in;
    in.a = ReadNumberField(state, ctl::kPairCentreDistance);
    in.i = ReadNumberField(state, ctl::kPairRatio);
    in.alphaN = ReadNumberField(state, ctl::kPairPressureAngle);
    in.tolerance = ReadNumberField(state, ctl::kPairTolerance) / 100.0;
    in.shiftMin = ReadNumberField(state, ctl::kPairShiftMin);
    in.shiftMax = ReadNumberField(state, ctl::kPairShiftMax);
    in.zMin = ReadIntegerField(state, ctl::kPairZMin);
    in.beta = ReadNumberField(state, ctl::kPairBeta);
    in.betaSearch = state.ui.Get(ctl::kPairBetaSearch).state != 0;
    in.series2 = state.ui.Get(ctl::kPairSeries2).state != 0;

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
    ModuleSearchInput in;
    in.internal = true;
    in.a = ReadNumberField(state, ctl::kInternalCentreDistance);
    in.i = ReadNumberField(state, ctl::kInternalRatio);
    in.alphaN = ReadNumberField(state, ctl::kInternalPressureAngle);
    in.tolerance = ReadNumberField(state, ctl::kInternalTolerance) / 100.0;
    in.shiftMin = ReadNumberField(state, ctl::kInternalShiftMin);
    in.shiftMax = ReadNumberField(state, ctl::kInternalShiftMax);
    in.zMin = ReadIntegerField(state, ctl::kInternalZ1Min);
    in.toothDiffMin = ReadIntegerField(state, ctl::kInternalToothDiffMin);
    in.beta = ReadNumberField(state, ctl::kInternalBeta);
    in.betaSearch = state.ui.Get(ctl::kInternalBetaSearch).state != 0;
    in.series2 = state.ui.Get(ctl::kInternalSeries2).state != 0;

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
    const double alphaN = ReadNumberField(state, ctl::kPairPressureAngle);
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
    state.ui.SetText(ctl::kPairX1, FormatFixed(x1, 4));
    state.rotationAngle = 0.0;
    UpdatePairTab(state, true);
}

double InternalPinionShift(const AppState& state, const ModuleRow& row) {
    const double alphaN = ReadNumberField(state, ctl::kInternalPressureAngle);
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
    state.ui.SetText(ctl::kInternalX1, FormatFixed(InternalPinionShift(state, row), 4));
    state.rotationAngle = 0.0;
    UpdateInternalTab(state, true);
}
