// The report of a pinion running inside a ring gear: mesh data, tip clearances, the verdicts
// on contact, clearance, the ring tip on the pinion fillet and interference, then the data
// blocks of the pinion and of the ring.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/units.h"
#include "format/format.h"
#include "geometry/involute.h"
#include "report/report.h"
#include "texts/text_table.h"

// Builds the ring's block line by line from its record. Tip reduction appears only for a positive
// k, and the closing verdict lines appear only for the flags that are set.
std::string RingDataBlock(const GearData& ring, const std::string& title, const TextTable& texts) {
    std::string out;
    auto line = [&out](const std::string& text) { AddLine(out, text); };
    auto F = [](double v, int decimals) { return FormatFixed(v, decimals); };

    line(title);
    // A helix angle above zero counts as helical. Unlike the external block, the ring's helix line
    // has no base helix angle.
    if (ring.beta > 0.0) {
        line(Fill(texts(TextId::kRepHelicalModule),
                  {FormatInteger(ring.z), FormatModule(ring.mn), F(ring.mt, 4)}));
        line(Fill(
            texts(TextId::kRepRingHelix),
            {F(Degrees(ring.beta), 3), HandText(texts, ring.hand), F(Degrees(ring.alphaT), 3)}));
    } else {
        line(Fill(texts(TextId::kRepSpurModule), {FormatInteger(ring.z), FormatModule(ring.mn)}));
    }
    line(Fill(texts(TextId::kRepRingShift), {F(ring.x, 4)}));
    line(Fill(texts(TextId::kRepPitchCircle), {F(2.0 * ring.r, 3)}));
    line(Fill(texts(TextId::kRepRingTipCircle), {F(2.0 * ring.ra, 3)}));
    line(Fill(texts(TextId::kRepRootCircle), {F(2.0 * ring.rf, 3)}));
    line(Fill(texts(TextId::kRepBaseCircle), {F(2.0 * ring.rb, 3)}));
    line(Fill(texts(TextId::kRepOutsideDiameter), {F(2.0 * ring.rOuter, 3)}));
    // For a ring the field st is reported as the space width.
    line(Fill(texts(TextId::kRepSpaceWidth), {F(ring.st, 3)}));
    line(Fill(texts(TextId::kRepRingTipThickness), {F(ring.sa, 3)}));
    if (ring.k > 0.0) {
        // The reduction is stored per module: k = 0.1 with mn = 2 prints 0.200.
        line(Fill(texts(TextId::kRepRingTipReduction), {F(ring.k * ring.mn, 3)}));
    }
    line(Fill(texts(TextId::kRepFaceWidth), {F(ring.b, 2)}));
    line(texts(TextId::kRepRingInspection));
    line(Fill(texts(TextId::kRepBetweenBalls), {F(ring.Mball, 3), F(ring.dBall, 2)}));
    if (ring.ballProtrudes == 0) {
        line(texts(TextId::kRepRingBallInside));
    }
    if (ring.undercut != 0) {
        line(texts(TextId::kRepRingTipBelowBase));
    }
    if (ring.pointed != 0) {
        line(texts(TextId::kRepRingPointed));
    }
    if (ring.valid == 0) {
        line(texts(TextId::kRepInvalidGeometry));
    }
    return out;
}

std::string InternalPairReport(const GearData& pinion, const GearData& ring, const MeshData& mesh,
                               double interferenceDepth, const TextTable& texts) {
    std::string out;
    auto line = [&out](const std::string& text) { AddLine(out, text); };
    auto F = [](double v, int decimals) { return FormatFixed(v, decimals); };

    line(texts(TextId::kRepInternalTitle));
    // Nothing about the mesh is printed for an invalid pair. Only the ring block follows, and the
    // pinion block is left out.
    if (pinion.valid == 0 || ring.valid == 0) {
        line(texts(TextId::kRepInternalInvalid));
        line("");
        out += RingDataBlock(ring, texts(TextId::kRepRingTitle), texts);
        return out;
    }

    const double a = mesh.a;
    const bool helical = pinion.beta > 0.0;
    // A line of action exists in the NoContact and Meshes states; only Meshes gives a path of
    // contact and a transverse contact ratio.
    const bool lineOfAction = mesh.state != MeshState::BelowBaseCircles;
    const bool meshes = mesh.state == MeshState::Meshes;
    // c1 is the ring's root radius less the farthest reach of the pinion tip from the ring axis.
    // With rf = 60, a = 20 and ra = 39, c1 = 1.0. c2 likewise measures the ring tip against the
    // pinion root.
    const double c1 = ring.rf - (a + pinion.ra);
    const double c2 = ring.ra - (a + pinion.rf);

    line(Fill(texts(TextId::kRepCentreDistance), {F(a, 3)}));
    line(Fill(texts(TextId::kRepReferenceCentreDistance), {F(mesh.a0, 3)}));
    line(Fill(texts(TextId::kRepInternalRatio),
              {F(static_cast<double>(ring.z) / static_cast<double>(pinion.z), 4)}));
    if (helical) {
        line(Fill(texts(TextId::kRepInternalHelix),
                  {F(Degrees(pinion.beta), 3), HandText(texts, pinion.hand)}));
    }
    // Where the centre distance leaves no line of action there is no operating pressure
    // angle; the verdict says why instead.
    if (lineOfAction) {
        line(Fill(texts(TextId::kRepOperatingPressureAngle), {F(Degrees(mesh.alphaW), 3)}));
    }
    // The ring's shift minus the pinion's.
    line(Fill(texts(TextId::kRepShiftDifference), {F(ring.x - pinion.x, 4)}));
    line(Fill(texts(TextId::kRepNormalBacklash), {F(mesh.jn, 4)}));
    if (lineOfAction) {
        line(Fill(texts(TextId::kRepBacklashAtCentreDistance), {F(mesh.jnAtA, 4)}));
    }
    if (meshes) {
        line(Fill(texts(TextId::kRepPathOfContact), {F(mesh.line.posE - mesh.line.posA, 3)}));
        line(Fill(texts(TextId::kRepTransverseContactRatio), {F(mesh.epsAlpha, 3)}));
    }
    if (helical) {
        line(Fill(texts(TextId::kRepOverlapRatio), {F(mesh.epsBeta, 3)}));
        if (meshes) {
            line(Fill(texts(TextId::kRepTotalContactRatio), {F(mesh.epsAlpha + mesh.epsBeta, 3)}));
        }
    }
    line(Fill(texts(TextId::kRepTipClearancePinion), {F(c1, 3)}));
    line(Fill(texts(TextId::kRepTipClearanceRing), {F(c2, 3)}));

    if (!lineOfAction || mesh.state == MeshState::NoContact) {
        line(texts(TextId::kRepInternalNoReach));
    } else if (!(mesh.epsAlpha + mesh.epsBeta >= kMinContactRatio)) {
        line(texts(TextId::kRepContactRatioTooSmall));
    }
    // The pinion pushed further into the ring than its teeth and the ring's spaces allow.
    if (lineOfAction && mesh.jnAtA < -1e-6 * pinion.mn) {
        // Any play shorter than a millionth of the module counts as none.
        line(texts(TextId::kRepInternalTeethJam));
    }
    if (c1 < 0.1 * pinion.mn || c2 < 0.1 * pinion.mn) {
        // Either clearance under a tenth of the module is flagged: below 0.2 for mn = 2.
        line(texts(TextId::kRepTipClearanceSmall));
    }
    // Contact begins nearer to T1 than the pinion's involute does: the ring tip works on
    // the pinion's root fillet.
    if (meshes && std::sqrt(std::max(pinion.rFf * pinion.rFf - pinion.rb * pinion.rb, 0.0)) - 1e-6 >
                      mesh.line.posA) {
        // The root form circle meets the line of action sqrt(rFf² − rb²) from T1. The max(…, 0)
        // keeps the square root defined when rFf lies below rb. Contact that starts before that
        // point lands on the fillet.
        line(texts(TextId::kRepRingTipOnFillet));
    }
    // The threshold is 0.002 of the module, 0.004 for mn = 2. The -1 (not checked) and -1e9
    // (nothing near) values both fall to the no-interference line.
    if (interferenceDepth > 0.002 * pinion.mn) {
        line(Fill(texts(TextId::kRepInterference), {F(interferenceDepth, 3)}));
        line(texts(TextId::kRepInterferenceAdvice));
    } else {
        line(texts(TextId::kRepNoInterference));
    }
    line("");
    // A blank line separates each block: pinion first, then ring.
    out += GearDataBlock(pinion, texts(TextId::kRepPinionTitle), texts);
    line("");
    out += RingDataBlock(ring, texts(TextId::kRepRingTitle), texts);
    return out;
}
