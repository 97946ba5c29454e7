// The tab updates of the Single, Pair, Rack and Internal tabs: inputs to gears, then report
// and drawing.
#include "app/tab_updates.h"

#include <cmath>

#include "app/app.h"
#include "app/hub_window.h"
#include "app/refresh_report.h"
#include "app/refresh_view.h"
#include "base/units.h"
#include "format/format.h"
#include "geometry/external_outline.h"
#include "geometry/gear_setup.h"
#include "geometry/interference.h"
#include "geometry/pair_geometry.h"
#include "geometry/rack_outline.h"
#include "geometry/ring_outline.h"
#include "texts/text_table.h"

void UpdateSingleTab(AppState& state, bool fit) {
    const double m = ReadNumberField(state, ctl::kSingleModule);
    const int64_t z = ReadIntegerField(state, ctl::kSingleTeeth);
    const double alphaN = ReadNumberField(state, ctl::kSinglePressureAngle);
    const double beta = ReadNumberField(state, ctl::kSingleBeta);
    // Outside these limits the last valid gear stays on screen, without a message.
    if (!(m > 0.0) || z < 3 || z > 1000 || !(alphaN >= 10.0 && alphaN <= 35.0) ||
        !(beta >= 0.0 && beta <= 45.0)) {
        return;
    }
    SetExternalGear(state.gear1, m, z, ReadNumberField(state, ctl::kSingleShift), alphaN,
                    ReadNumberField(state, ctl::kSingleFaceWidth),
                    ReadNumberField(state, ctl::kSingleBore), 0.0, beta,
                    HandSign(state, ctl::kSingleHand));
    state.gear1.As = ReadNumberField(state, ctl::kSingleAllowance);
    GenerateExternalGear(state.gear1, 1);
    ValidateHubAndKeyway(state, state.gear1, 0);
    if (state.viewMode != ViewMode::Single) {
        fit = true;
    }
    state.viewMode = ViewMode::Single;
    if (fit) {
        FitCurrentView(state);
    }
    RefreshReport(state);
    RefreshView(state);
}

void UpdatePairTab(AppState& state, bool fit) {
    const double alphaN = ReadNumberField(state, ctl::kPairPressureAngle);
    const int hand = HandSign(state, ctl::kPairHand);
    if (state.pairSel < 0 || state.pairSel >= static_cast<int64_t>(state.pairRows.size())) {
        return;
    }
    const ModuleRow row = state.pairRows[static_cast<size_t>(state.pairSel)];
    const double a = ReadNumberField(state, ctl::kPairCentreDistance);
    state.pairCentreDistance = a;
    state.pairShiftSum = row.shift;

    const double x1 = ReadNumberField(state, ctl::kPairX1);
    const double x2 = row.shift - x1;
    state.ui.SetText(ctl::kPairX2Label, (*state.texts)(TextId::kLblX2Prefix) + FormatFixed(x2, 4));

    // k·m is what the reference centre distance plus the shift exceeds the typed centre
    // distance by; both gears lose it at the tip.
    const double k =
        TipShorteningCoefficient(row.z1, row.z2, row.beta * kDegree, row.shift, a, row.module);
    const double b = ReadNumberField(state, ctl::kPairFaceWidth);
    SetExternalGear(state.gear1, row.module, row.z1, x1, alphaN, b,
                    ReadNumberField(state, ctl::kPairBore1), k, row.beta, hand);
    SetExternalGear(state.gear2, row.module, row.z2, x2, alphaN, b,
                    ReadNumberField(state, ctl::kPairBore2), k, row.beta, -hand);
    // The backlash is cut in equal halves from both gears.
    const double allowance =
        ReadNumberField(state, ctl::kPairBacklash) / (2.0 * std::cos(alphaN * kDegree));
    state.gear1.As = allowance;
    state.gear2.As = allowance;
    GenerateExternalGear(state.gear1, 1);
    GenerateExternalGear(state.gear2, 1);
    ValidateHubAndKeyway(state, state.gear1, 0);
    ValidateHubAndKeyway(state, state.gear2, 1);
    state.pairMesh = ComputeExternalMesh(state.gear1, state.gear2, a);

    state.viewMode = ViewMode::Pair;
    if (fit) {
        FitCurrentView(state);
    }
    RefreshReport(state);
    RefreshView(state);
}

void UpdateRackTab(AppState& state, bool fit) {
    const double m = ReadNumberField(state, ctl::kRackModule);
    const int64_t z = ReadIntegerField(state, ctl::kRackPinionTeeth);
    const double alphaN = ReadNumberField(state, ctl::kRackPressureAngle);
    const double beta = ReadNumberField(state, ctl::kRackBeta);
    const int64_t n = ReadIntegerField(state, ctl::kRackTeeth);
    // Outside these limits the last valid pair stays on screen, without a message.
    if (!(m > 0.0) || z < 3 || z > 1000 || !(alphaN >= 10.0 && alphaN <= 35.0) ||
        !(beta >= 0.0 && beta <= 45.0) || n < 1 || n > 2000) {
        return;
    }
    const int hand = HandSign(state, ctl::kRackHand);
    const double b = ReadNumberField(state, ctl::kRackFaceWidth);
    SetExternalGear(state.gear1, m, z, ReadNumberField(state, ctl::kRackShift), alphaN, b,
                    ReadNumberField(state, ctl::kRackPinionBore), 0.0, beta, hand);
    // Pinion and rack each take half of the backlash.
    const double allowance =
        ReadNumberField(state, ctl::kRackBacklash) / (2.0 * std::cos(alphaN * kDegree));
    state.gear1.As = allowance;
    GenerateExternalGear(state.gear1, 1);
    ValidateHubAndKeyway(state, state.gear1, 0);
    GenerateRack(state.rack, m, alphaN, beta, hand, n, ReadNumberField(state, ctl::kRackHeight), b,
                 allowance, 1);
    state.rackMesh = ComputeRackMesh(state.gear1, state.rack);

    if (state.viewMode != ViewMode::Rack) {
        fit = true;
    }
    state.viewMode = ViewMode::Rack;
    if (fit) {
        FitCurrentView(state);
    }
    RefreshReport(state);
    RefreshView(state);
}

namespace {

// The ring of the Internal tab for the applied row, its tip raised off the pinion's root
// fillet when the user asks for it; d is the point density.
void SetUpRing(AppState& state, const ModuleRow& row, double x2, double alphaN, double b,
               double allowance, int hand, double a) {
    const double rim = ReadNumberField(state, ctl::kInternalRingRim);
    if (state.ui.Get(ctl::kInternalShortenRingTip).state != 0 && state.gear1.valid != 0) {
        // Whether the tip must be raised follows from the ring's dimensions, which a ring with
        // one space laid out already has; the whole ring is then generated once.
        GearData probe;
        GenerateRingGearAroundFirstSpace(probe, row.module, row.z2, x2, alphaN, b, rim, allowance,
                                         row.beta, hand, 1, 0.0, 0);
        if (probe.valid != 0) {
            const double limit = RingTipLimit(state.gear1, probe, a) + 0.0001 * row.module;
            if (probe.ra < limit) {
                GenerateRingGear(state.ring, row.module, row.z2, x2, alphaN, b, rim, allowance,
                                 row.beta, hand, 1, limit);
                return;
            }
        }
    }
    GenerateRingGear(state.ring, row.module, row.z2, x2, alphaN, b, rim, allowance, row.beta, hand,
                     1, 0.0);
}

}  // namespace

void UpdateInternalTab(AppState& state, bool fit) {
    const double alphaN = ReadNumberField(state, ctl::kInternalPressureAngle);
    if (state.internalSel < 0 ||
        state.internalSel >= static_cast<int64_t>(state.internalRows.size())) {
        return;
    }
    const ModuleRow row = state.internalRows[static_cast<size_t>(state.internalSel)];
    const double a = ReadNumberField(state, ctl::kInternalCentreDistance);
    state.internalCentreDistance = a;
    state.internalShiftDiff = row.shift;

    const double x1 = ReadNumberField(state, ctl::kInternalX1);
    const double x2 = x1 + row.shift;
    state.ui.SetText(ctl::kInternalX2Label,
                     (*state.texts)(TextId::kLblX2Prefix) + FormatFixed(x2, 4));

    // Pinion and ring turn the same way: they have the same hand.
    const int hand = HandSign(state, ctl::kInternalHand);
    const double b = ReadNumberField(state, ctl::kInternalFaceWidth);
    SetExternalGear(state.gear1, row.module, row.z1, x1, alphaN, b,
                    ReadNumberField(state, ctl::kInternalPinionBore), 0.0, row.beta, hand);
    const double allowance =
        ReadNumberField(state, ctl::kInternalBacklash) / (2.0 * std::cos(alphaN * kDegree));
    state.gear1.As = allowance;
    GenerateExternalGear(state.gear1, 1);
    ValidateHubAndKeyway(state, state.gear1, 0);
    SetUpRing(state, row, x2, alphaN, b, allowance, hand, a);
    state.interferenceDepth = InternalPairInterference(state.gear1, state.ring, a);
    state.internalMesh = ComputeInternalMesh(state.gear1, state.ring, a);

    state.viewMode = ViewMode::Internal;
    if (fit) {
        FitCurrentView(state);
    }
    RefreshReport(state);
    RefreshView(state);
}

void UpdateActiveTab(AppState& state) {
    switch (static_cast<GearTab>(state.ui.Get(ctl::kTabs).state)) {
        case GearTab::Pair:
            UpdatePairTab(state, false);
            break;
        case GearTab::Single:
            UpdateSingleTab(state, false);
            break;
        case GearTab::Rack:
            UpdateRackTab(state, false);
            break;
        case GearTab::Internal:
            UpdateInternalTab(state, false);
            break;
    }
}
