// The report of a pinion with a rack: how the rack lies under the pinion, pitch and travel,
// backlash and contact ratios, the rack's own data and the data block of the pinion.
#include <cmath>
#include <string>

#include "base/units.h"
#include "format/format.h"
#include "geometry/involute.h"
#include "report/report.h"
#include "texts/text_table.h"

std::string RackPairReport(const GearData& pinion, const GearData& rack, const MeshData& mesh,
                           const TextTable& texts) {
    std::string out;
    auto line = [&out](const std::string& text) { AddLine(out, text); };
    auto F = [](double v, int decimals) { return FormatFixed(v, decimals); };

    // The rack's pitch line lies r1 + x1 m from the pinion axis; its back Hp further down.
    const double a = pinion.r + pinion.x * pinion.mn;
    // Transverse pitch from the transverse module: mt = 2 gives 6.2832.
    const double pt = kPi * rack.mt;
    const bool helical = rack.beta > 0.0;
    // Contact figures are printed only when both records are valid, though backlash and positions
    // are always printed.
    const bool bothValid = pinion.valid != 0 && rack.valid != 0;

    line(texts(TextId::kRepRackTitle));
    line(Fill(texts(TextId::kRepRackDistance), {F(a, 3)}));
    line(Fill(texts(TextId::kRepRackBackDistance), {F(a + rack.rackHeight, 3)}));
    if (helical) {
        line(Fill(texts(TextId::kRepRackHelix),
                  {F(Degrees(rack.beta), 3), HandText(texts, pinion.hand)}));
        line(Fill(texts(TextId::kRepRackPitchHelical), {F(pt, 4), F(kPi * rack.mn, 4)}));
    } else {
        line(Fill(texts(TextId::kRepRackPitch), {F(pt, 4)}));
    }
    // Rack travel for one pinion turn is z times the transverse pitch: 20 × 6.2832 gives 125.664.
    line(Fill(texts(TextId::kRepRackTravel), {F(static_cast<double>(pinion.z) * pt, 3)}));
    line(Fill(texts(TextId::kRepNormalBacklash), {F(mesh.jn, 4)}));
    const bool meshes = bothValid && mesh.state == MeshState::Meshes;
    if (meshes) {
        line(Fill(texts(TextId::kRepTransverseContactRatio), {F(mesh.epsAlpha, 3)}));
        if (helical) {
            line(Fill(texts(TextId::kRepOverlapRatio), {F(mesh.epsBeta, 3)}));
            line(Fill(texts(TextId::kRepTotalContactRatio), {F(mesh.epsAlpha + mesh.epsBeta, 3)}));
        }
        // The negated >= also reports a NaN ratio as too small; this verdict appears only when the
        // pair meshes.
        if (!(mesh.epsAlpha + mesh.epsBeta >= kMinContactRatio)) {
            line(texts(TextId::kRepContactRatioTooSmall));
        }
    }

    line("");
    line(texts(TextId::kRepRackBlockTitle));
    // An invalid rack gets only its invalid line, but the pinion block still follows.
    if (rack.valid != 0) {
        line(Fill(texts(TextId::kRepRackTeeth), {FormatInteger(rack.z), F(rack.rackLength, 3)}));
        line(Fill(texts(TextId::kRepRackThickness), {F(rack.st, 3)}));
        // Addendum and dedendum are stored per module: haStar = 1 and mn = 2 give 2.000.
        line(Fill(texts(TextId::kRepRackHeights),
                  {F(rack.haStar * rack.mn, 3), F(rack.hfStar * rack.mn, 3)}));
        line(Fill(texts(TextId::kRepRackBack), {F(rack.rackHeight, 3), F(rack.b, 2)}));
        if (rack.pointed != 0) {
            line(texts(TextId::kRepRackPointed));
        }
    } else {
        line(texts(TextId::kRepRackInvalid));
    }
    line("");
    // The report ends with the pinion's block, which is shared with the pair reports.
    out += GearDataBlock(pinion, texts(TextId::kRepPinionTitle), texts);
    return out;
}
