// Mesh quantities of an external gear pair: operating pressure angle, line of action with its
// points A to E, the flank contacts at a rotation, the contact ratio and the tip shortening.
#include "geometry/pair_geometry.h"

#include <cmath>

#include "base/units.h"
#include "geometry/involute.h"
#include "geometry/pair_geometry_rack_internal.h"

namespace {

// Transverse base pitch of gear 1: the spacing of its flanks along the line of action.
double BasePitch(const GearData& gear1) {
    return kPi * gear1.mt * std::cos(gear1.alphaT);
}

// Distance from the base circle tangent point to where the line of action meets the tip circle.
double TipRoll(const GearData& gear) {
    return std::sqrt(gear.ra * gear.ra - gear.rb * gear.rb);
}

// The tooth thickness (a ring: the space width) on the operating pitch circle rb / cos alphaW,
// from the thickness on the reference circle and the involute function.
double WidthOnOperatingCircle(const GearData& g, double alphaW) {
    const double rw = g.rb / std::cos(alphaW);
    return 2.0 * rw * (g.st / (2.0 * g.r) + Involute(g.alphaT) - Involute(alphaW));
}

}  // namespace

void LineOfActionExternal(const GearData& gear1, const GearData& gear2, double a, double phi,
                          PairData& out) {
    const double alphaW = OperatingPressureAngle(gear1, gear2, a);
    const double cosW = std::cos(alphaW);
    const double sinW = std::sin(alphaW);
    const double pbt = BasePitch(gear1);
    out.alphaW = alphaW;
    out.rw1 = gear1.rb / cosW;
    out.rw2 = gear2.rb / cosW;
    out.t1 = Point{gear1.rb * cosW, -gear1.rb * sinW};
    out.direction = Point{sinW, cosW};
    out.lengthT1T2 = a * sinW;
    // Contact begins where the tip circle of gear 2 cuts the line and ends at that of gear 1.
    out.posA = a * sinW - TipRoll(gear2);
    out.posE = TipRoll(gear1);
    out.posC = gear1.rb * std::tan(alphaW);
    out.posB = out.posE - pbt;
    out.posD = out.posA + pbt;
    PlaceFlankContacts(gear1, phi, alphaW, out);
}

double OperatingPressureAngle(const GearData& gear1, const GearData& gear2, double a) {
    // The line of action touches both base circles: cos alphaW = (rb1 + rb2) / a.
    return std::acos((gear1.rb + gear2.rb) / a);
}

MeshData ComputeExternalMesh(const GearData& gear1, const GearData& gear2, double a) {
    MeshData mesh;
    mesh.a = a;
    mesh.a0 = gear1.mt * static_cast<double>(gear1.z + gear2.z) / 2.0;
    mesh.epsBeta = gear1.beta > 0.0 ? OverlapRatio(gear1) : 0.0;
    // The allowances thin both teeth in the normal section; the play between the flanks is
    // measured along the line of action and, in the transverse section, on the pitch circle.
    mesh.jn = (gear1.As + gear2.As) * std::cos(gear1.alphaN);
    if (!(a > gear1.rb + gear2.rb)) {
        mesh.state = MeshState::BelowBaseCircles;
        return mesh;
    }
    mesh.alphaW = OperatingPressureAngle(gear1, gear2, a);
    mesh.jt = mesh.jn / (std::cos(mesh.alphaW) * std::cos(gear1.betaB));

    // Tooth thicknesses on the operating pitch circles, from the involute function of the
    // operating pressure angle; what the pitch leaves over is the backlash at this centre
    // distance (DIN 3960). The thicknesses carry the shifts and the allowances of the cut.
    const double cosW = std::cos(mesh.alphaW);
    const double pitchW = 2.0 * kPi * (gear1.rb / cosW) / static_cast<double>(gear1.z);
    mesh.jtAtA = pitchW - WidthOnOperatingCircle(gear1, mesh.alphaW) -
                 WidthOnOperatingCircle(gear2, mesh.alphaW);
    mesh.jnAtA = mesh.jtAtA * cosW * std::cos(gear1.betaB);

    mesh.epsAlpha = TransverseContactRatio(gear1, gear2, a);
    if (!(mesh.epsAlpha > 0.0)) {
        mesh.state = MeshState::NoContact;
        mesh.epsAlpha = 0.0;
        return mesh;
    }
    LineOfActionExternal(gear1, gear2, a, 0.0, mesh.line);
    return mesh;
}

MeshData ComputeRackMesh(const GearData& pinion, const GearData& rack) {
    MeshData mesh;
    mesh.a = pinion.r + pinion.x * pinion.mn;
    mesh.a0 = pinion.r;
    mesh.alphaW = pinion.alphaT;  // a rack meshes on the pinion's reference circle
    mesh.epsBeta = pinion.beta > 0.0 ? OverlapRatio(pinion) : 0.0;
    mesh.jn = (pinion.As + rack.As) * std::cos(pinion.alphaN);
    mesh.jnAtA = mesh.jn;
    if (pinion.valid == 0 || rack.valid == 0) {
        mesh.state = MeshState::NoContact;
        return mesh;
    }
    mesh.jt = mesh.jn / (std::cos(mesh.alphaW) * std::cos(pinion.betaB));
    mesh.jtAtA = mesh.jt;
    LineOfActionRack(pinion, rack, 0.0, mesh.line);
    mesh.epsAlpha = PathContactRatio(pinion, mesh.line);
    if (mesh.line.fault != MeshFault::kNone || !(mesh.epsAlpha > 0.0)) {
        mesh.state = MeshState::NoContact;
        mesh.epsAlpha = 0.0;
    }
    return mesh;
}

MeshData ComputeInternalMesh(const GearData& pinion, const GearData& ring, double a) {
    MeshData mesh;
    mesh.a = a;
    mesh.a0 = pinion.mt * static_cast<double>(ring.z - pinion.z) / 2.0;
    mesh.epsBeta = pinion.beta > 0.0 ? OverlapRatio(pinion) : 0.0;
    mesh.jn = (pinion.As + ring.As) * std::cos(pinion.alphaN);
    // The line of action touches both base circles on the same side: cos alphaW =
    // (rb2 - rb1) / a; a centre distance below rb2 - rb1 leaves none.
    if (!(a > ring.rb - pinion.rb) || pinion.valid == 0 || ring.valid == 0) {
        mesh.state = MeshState::BelowBaseCircles;
        return mesh;
    }
    mesh.alphaW = std::acos((ring.rb - pinion.rb) / a);
    mesh.jt = mesh.jn / (std::cos(mesh.alphaW) * std::cos(pinion.betaB));

    // The ring's space on its operating pitch circle less the pinion's tooth on its own: the
    // two circles roll on each other, so the arcs compare directly (DIN 3960). The ring's
    // space carries its shift and allowance as the pinion's tooth does.
    mesh.jtAtA =
        WidthOnOperatingCircle(ring, mesh.alphaW) - WidthOnOperatingCircle(pinion, mesh.alphaW);
    mesh.jnAtA = mesh.jtAtA * std::cos(mesh.alphaW) * std::cos(pinion.betaB);

    LineOfActionInternal(pinion, ring, a, 0.0, mesh.line);
    mesh.epsAlpha = PathContactRatio(pinion, mesh.line);
    if (mesh.line.fault != MeshFault::kNone || !(mesh.epsAlpha > 0.0)) {
        mesh.state = MeshState::NoContact;
        mesh.epsAlpha = 0.0;
    }
    return mesh;
}

double TransverseContactRatio(const GearData& gear1, const GearData& gear2, double a) {
    const double alphaW = OperatingPressureAngle(gear1, gear2, a);
    return (TipRoll(gear1) + TipRoll(gear2) - a * std::sin(alphaW)) / BasePitch(gear1);
}

double TipShorteningCoefficient(int64_t z1, int64_t z2, double betaRad, double shiftSum, double a,
                                double mn) {
    // The tips are shortened by what the centre distance falls short of the reference centre
    // distance plus the shift, so that the tip clearance stays that of the basic rack.
    const double k = static_cast<double>(z1 + z2) / (2.0 * std::cos(betaRad)) + shiftSum - a / mn;
    return k < 0.0 ? 0.0 : k;
}
