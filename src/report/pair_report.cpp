// The report of an external gear pair: mesh data at the typed centre distance, then the
// data blocks of both gears.
#include <cmath>
#include <string>

#include "base/units.h"
#include "format/format.h"
#include "geometry/involute.h"
#include "geometry/pair_geometry.h"
#include "report/report.h"
#include "texts/text_table.h"

std::string PairReport(const GearData& g1, const GearData& g2, const MeshData& mesh,
                       const TextTable& texts) {
    std::string out;
    auto line = [&out](const std::string& text) { AddLine(out, text); };
    auto F = [](double v, int decimals) { return FormatFixed(v, decimals); };

    const bool helical = g1.beta > 0.0;
    const bool lineOfAction = mesh.state != MeshState::BelowBaseCircles;
    const bool meshes = mesh.state == MeshState::Meshes;

    line(texts(TextId::kRepPairTitle));
    line(Fill(texts(TextId::kRepCentreDistance), {F(mesh.a, 3)}));
    line(Fill(texts(TextId::kRepReferenceCentreDistance), {F(mesh.a0, 3)}));
    line(Fill(texts(TextId::kRepRatio),
              {F(static_cast<double>(g2.z) / static_cast<double>(g1.z), 4)}));
    if (helical) {
        line(Fill(texts(TextId::kRepPairHelix),
                  {F(Degrees(g1.beta), 3), HandText(texts, g1.hand), HandText(texts, g2.hand)}));
    }
    // Below the sum of the base radii there is no line of action and no operating pressure
    // angle; the verdict below says why instead.
    if (lineOfAction) {
        line(Fill(texts(TextId::kRepOperatingPressureAngle), {F(Degrees(mesh.alphaW), 3)}));
    }
    line(Fill(texts(TextId::kRepShiftSum), {F(g1.x + g2.x, 4)}));
    line(Fill(texts(TextId::kRepTipShortening), {F(g1.k * g1.mn, 3)}));
    line(Fill(texts(TextId::kRepNormalBacklash), {F(mesh.jn, 4)}));
    if (lineOfAction) {
        line(Fill(texts(TextId::kRepCircumferentialBacklash), {F(mesh.jt, 4)}));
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
    // Thicker teeth than the centre distance has room for: they cannot turn. A play of less
    // than a millionth of the module either way counts as none.
    if (!lineOfAction || mesh.jnAtA < -1e-6 * g1.mn) {
        line(texts(TextId::kRepTeethJam));
    }
    if (mesh.state == MeshState::NoContact) {
        line(texts(TextId::kRepGearsDoNotReach));
    } else if (meshes && !(mesh.epsAlpha + mesh.epsBeta >= kMinContactRatio)) {
        line(texts(TextId::kRepContactRatioTooSmall));
    }
    line("");
    out += GearDataBlock(g1, texts(TextId::kRepPairGear1Title), texts);
    line("");
    out += GearDataBlock(g2, texts(TextId::kRepPairGear2Title), texts);
    return out;
}
