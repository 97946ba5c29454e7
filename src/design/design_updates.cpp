// The tab updates as functions of the design: inputs to gears, meshes and the interference
// depth of an internal pair.
#include "design/design_updates.h"

#include <cmath>
#include <utility>

#include "base/units.h"
#include "geometry/external_outline.h"
#include "geometry/gear_setup.h"
#include "geometry/interference.h"
#include "geometry/rack_outline.h"
#include "geometry/ring_outline.h"

namespace {

// Outside these limits nothing is drawn: the fields' ranges keep typed values inside them, but
// a design may hold anything a file gave it.
bool DrawableGear(double m, int64_t z, double alphaNDeg, double betaDeg) {
    return m > 0.0 && z >= 3 && z <= 1000 && alphaNDeg >= 10.0 && alphaNDeg <= 35.0 &&
           betaDeg >= 0.0 && betaDeg <= 45.0;
}

// The allowance on each gear's tooth thickness that leaves the normal backlash jn: both
// gears (or pinion and rack) take half of it.
double HalfBacklashAllowance(double backlash, double alphaNDeg) {
    return backlash / (2.0 * std::cos(alphaNDeg * kDegree));
}

}  // namespace

HubInput HubInputOf(const HubSettings& settings) {
    HubInput input;
    input.keyway = settings.keyway;
    input.keyWidth = settings.keyWidth.value;
    input.keyDepth = settings.keyDepth.value;
    input.hub = settings.hub;
    input.hubDiameter = settings.hubDiameter.value;
    input.hubLength = settings.hubLength.value;
    return input;
}

bool SingleIsDrawable(const SingleInputs& in) {
    return DrawableGear(in.module.value, in.teeth.value, in.pressureAngle.degrees, in.beta.degrees);
}

SingleResult UpdateSingle(const SingleInputs& in, const HubSettings& hub, GearData gear,
                          const TextTable& texts) {
    SingleResult result{std::move(gear), {}};
    GearData& g = result.gear;
    SetExternalGear(g, in.module.value, in.teeth.value, in.shift.value, in.pressureAngle.degrees,
                    in.faceWidth.value, in.bore.value, 0.0, in.beta.degrees, HandSign(in.hand));
    g.As = in.allowance.value;
    GenerateExternalGear(g, 1);
    result.echo = ApplyHubAndKeyway(HubInputOf(hub), g, texts);
    return result;
}

PairResult UpdatePair(const PairInputs& in, const AppliedRow& row, const HubSettings hub[2],
                      GearData gear1, GearData gear2, const TextTable& texts) {
    PairResult result{std::move(gear1), std::move(gear2), {}, 0.0, {}};
    const double alphaN = in.pressureAngle.degrees;
    const int hand = HandSign(in.hand);
    const double a = in.centreDistance.value;
    const double x1 = in.x1.value;
    result.x2 = row.shift - x1;

    // k·m is what the reference centre distance plus the shift exceeds the typed centre
    // distance by; both gears lose it at the tip.
    const double k =
        TipShorteningCoefficient(row.z1, row.z2, row.betaDeg * kDegree, row.shift, a, row.module);
    const double b = in.faceWidth.value;
    SetExternalGear(result.gear1, row.module, row.z1, x1, alphaN, b, in.bore1.value, k, row.betaDeg,
                    hand);
    SetExternalGear(result.gear2, row.module, row.z2, result.x2, alphaN, b, in.bore2.value, k,
                    row.betaDeg, -hand);
    const double allowance = HalfBacklashAllowance(in.backlash.value, alphaN);
    result.gear1.As = allowance;
    result.gear2.As = allowance;
    GenerateExternalGear(result.gear1, 1);
    GenerateExternalGear(result.gear2, 1);
    result.echo[0] = ApplyHubAndKeyway(HubInputOf(hub[0]), result.gear1, texts);
    result.echo[1] = ApplyHubAndKeyway(HubInputOf(hub[1]), result.gear2, texts);
    result.mesh = ComputeExternalMesh(result.gear1, result.gear2, a);
    return result;
}

bool RackIsDrawable(const RackInputs& in) {
    const int64_t n = in.rackTeeth.value;
    return DrawableGear(in.module.value, in.pinionTeeth.value, in.pressureAngle.degrees,
                        in.beta.degrees) &&
           n >= 1 && n <= 2000;
}

RackResult UpdateRack(const RackInputs& in, const HubSettings& hub, GearData pinionRecord,
                      GearData rackRecord, const TextTable& texts) {
    const double m = in.module.value;
    const int64_t z = in.pinionTeeth.value;
    const double alphaN = in.pressureAngle.degrees;
    const double beta = in.beta.degrees;
    const int64_t n = in.rackTeeth.value;
    RackResult result{std::move(pinionRecord), std::move(rackRecord), {}, {}};
    const int hand = HandSign(in.hand);
    const double b = in.faceWidth.value;
    SetExternalGear(result.pinion, m, z, in.shift.value, alphaN, b, in.pinionBore.value, 0.0, beta,
                    hand);
    const double allowance = HalfBacklashAllowance(in.backlash.value, alphaN);
    result.pinion.As = allowance;
    GenerateExternalGear(result.pinion, 1);
    result.echo = ApplyHubAndKeyway(HubInputOf(hub), result.pinion, texts);
    GenerateRack(result.rack, m, alphaN, beta, hand, n, in.rackHeight.value, b, allowance, 1);
    result.mesh = ComputeRackMesh(result.pinion, result.rack);
    return result;
}

InternalResult UpdateInternal(const InternalInputs& in, const AppliedRow& row,
                              const HubSettings& hub, GearData pinionRecord, GearData ringRecord,
                              const TextTable& texts) {
    InternalResult result{std::move(pinionRecord), std::move(ringRecord), {}, 0.0, -1.0, {}};
    const double alphaN = in.pressureAngle.degrees;
    const double a = in.centreDistance.value;
    const double x1 = in.x1.value;
    result.x2 = x1 + row.shift;

    // Pinion and ring turn the same way: they have the same hand.
    const int hand = HandSign(in.hand);
    const double b = in.faceWidth.value;
    GearData& pinion = result.pinion;
    SetExternalGear(pinion, row.module, row.z1, x1, alphaN, b, in.pinionBore.value, 0.0,
                    row.betaDeg, hand);
    const double allowance = HalfBacklashAllowance(in.backlash.value, alphaN);
    pinion.As = allowance;
    GenerateExternalGear(pinion, 1);
    result.echo = ApplyHubAndKeyway(HubInputOf(hub), pinion, texts);

    // The ring, its tip raised off the pinion's root fillet when the user asks for it. Whether
    // the tip must be raised follows from the ring's dimensions, which a ring with one space
    // laid out already has; the whole ring is then generated once.
    GearData& ring = result.ring;
    const double rim = in.ringRim.value;
    double raLimit = 0.0;
    if (in.shortenRingTip && pinion.valid != 0) {
        GearData probe;
        GenerateRingGearAroundFirstSpace(probe, row.module, row.z2, result.x2, alphaN, b, rim,
                                         allowance, row.betaDeg, hand, 1, 0.0, 0);
        if (probe.valid != 0) {
            const double limit = RingTipLimit(pinion, probe, a) + 0.0001 * row.module;
            if (probe.ra < limit) {
                raLimit = limit;
            }
        }
    }
    GenerateRingGear(ring, row.module, row.z2, result.x2, alphaN, b, rim, allowance, row.betaDeg,
                     hand, 1, raLimit);
    // How deep the teeth of pinion and ring run into each other over one pitch.
    result.interferenceDepth = InternalPairInterference(pinion, ring, a);
    result.mesh = ComputeInternalMesh(pinion, ring, a);
    return result;
}
