// Line of action of a pinion with a rack and of a pinion inside a ring gear: the points A to E,
// the operating pitch radii, the flank contacts at a rotation, and the contact ratio.
#include "geometry/pair_geometry_rack_internal.h"

#include <algorithm>
#include <cmath>

#include "base/units.h"
#include "geometry/involute.h"

namespace {

// A pinion whose dimensions give a line of action: an outline, teeth, a base circle and a
// pressure angle strictly between 0 and 90 degrees.
bool HasUsableDimensions(const GearData& pinion) {
    return pinion.valid != 0 && pinion.z >= 1 && pinion.mt > 0.0 && pinion.r > 0.0 &&
           pinion.rb > 0.0 && std::isfinite(pinion.ra) && std::isfinite(pinion.st) &&
           std::isfinite(pinion.x) && pinion.alphaT > 0.0 && pinion.alphaT < kPi / 2.0;
}

// Transverse base pitch of the pinion: the spacing of its flanks along the line of action.
double BasePitch(const GearData& pinion) {
    return kPi * pinion.mt * std::cos(pinion.alphaT);
}

// Distance from the base circle tangent point to where the line of action meets the tip
// circle; 0 for a tip circle inside the base circle, which has no involute to mesh with.
double TipRoll(const GearData& gear) {
    return std::sqrt(std::max(gear.ra * gear.ra - gear.rb * gear.rb, 0.0));
}

void MarkFault(MeshFault fault, PairData& out) {
    out = PairData{};
    out.fault = fault;
}

}  // namespace

void LineOfActionInternal(const GearData& pinion, const GearData& ring, double a, double phi,
                          PairData& out) {
    if (!HasUsableDimensions(pinion) || ring.valid == 0 || !(ring.rb > pinion.rb) ||
        !std::isfinite(ring.ra)) {
        MarkFault(MeshFault::kGearData, out);
        return;
    }
    // The line of action is tangent to both base circles, the ring's on the same side as the
    // pinion's; it exists only while the centre distance is at least the difference of the base
    // radii.
    const double cosW = (ring.rb - pinion.rb) / a;
    if (!(a > 0.0) || !(cosW <= 1.0) || !std::isfinite(a)) {
        MarkFault(MeshFault::kCentreDistance, out);
        return;
    }
    out = PairData{};
    const double alphaW = std::acos(cosW);
    const double sinW = std::sin(alphaW);
    const double pbt = BasePitch(pinion);
    out.alphaW = alphaW;
    out.rw1 = pinion.rb / cosW;
    out.rw2 = ring.rb / cosW;
    out.t1 = Point{a + pinion.rb * cosW, -pinion.rb * sinW};
    out.direction = Point{sinW, cosW};
    // T2 lies behind T1: the ring's involute unwinds from the far side of the pinion.
    out.lengthT1T2 = -a * sinW;
    // Contact begins where the ring's tip circle cuts the line and ends at the pinion's.
    out.posA = TipRoll(ring) - a * sinW;
    out.posE = TipRoll(pinion);
    out.posC = pinion.rb * std::tan(alphaW);
    out.posB = out.posE - pbt;
    out.posD = out.posA + pbt;
    PlaceFlankContacts(pinion, phi, alphaW, out);
}

void LineOfActionRack(const GearData& pinion, const GearData& rack, double phi, PairData& out) {
    if (!HasUsableDimensions(pinion) || rack.valid == 0 || !std::isfinite(rack.ra)) {
        MarkFault(MeshFault::kGearData, out);
        return;
    }
    out = PairData{};
    const double alphaT = pinion.alphaT;
    const double sinT = std::sin(alphaT);
    const double cosT = std::cos(alphaT);
    const double pbt = BasePitch(pinion);
    out.alphaW = alphaT;
    out.rw1 = pinion.r;
    out.rw2 = 0.0;
    out.t1 = Point{-pinion.rb * sinT, -pinion.rb * cosT};
    out.direction = Point{cosT, -sinT};
    // Contact begins where the rack's tip line cuts the line of action: the datum line lies
    // r1 + x1 mn1 below the pinion axis, the tip line ra above it. A pointed rack tooth ends
    // below the addendum, so its real tip height is taken.
    const double tipLine = pinion.r + pinion.x * pinion.mn - rack.ra;
    out.posA = (tipLine - pinion.rb * cosT) / sinT;
    out.posE = TipRoll(pinion);
    out.posC = pinion.rb * std::tan(alphaT);
    out.posB = out.posE - pbt;
    out.posD = out.posA + pbt;
    out.lengthT1T2 = out.posE + 2.0 * pinion.mn;
    PlaceFlankContacts(pinion, phi, alphaT + kPi / 2.0, out);
}

double PathContactRatio(const GearData& pinion, const PairData& pair) {
    if (pair.fault != MeshFault::kNone) {
        return 0.0;
    }
    return (pair.posE - pair.posA) / BasePitch(pinion);
}
