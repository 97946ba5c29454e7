// The shaft and key check: torsion sizing of the shaft, rounding to DIN 748 and the bearing
// pressure of one or two parallel keys in the hub, with the advice that follows from it.
#include "strength/shaft_key.h"

#include <algorithm>
#include <cmath>

#include "base/units.h"
#include "format/format.h"
#include "hub/keyway.h"

namespace {

// DIN 748 shaft ends, mm, ascending.
constexpr double kStandardShaftDiameters[] = {
    6,  7,   8,   9,   10,  11,  12,  14,  16,  18,  19,  20,  22,  24,  25,  28, 30, 32,
    35, 38,  40,  42,  45,  48,  50,  55,  56,  60,  63,  65,  70,  71,  75,  80, 85, 90,
    95, 100, 110, 120, 125, 130, 140, 150, 160, 170, 180, 190, 200, 220, 240, 250};

// A key of tempered key steel carries no more than this in the hub or shaft, N/mm².
constexpr double kKeySteelLimit = 387.0;

std::string Length(double mm) {
    return FormatFixed(mm, 1);
}

}  // namespace

double StandardShaftDiameter(double d) {
    for (double standard : kStandardShaftDiameters) {
        if (standard >= d - 1e-9) {
            return standard;
        }
    }
    return std::ceil(d);
}

ShaftKeyResult CheckShaftAndKey(const GearData& gear, double T, double KA, double tauPerm,
                                double shaftYield, double hubLimit, int64_t keys, double keyLength,
                                const TextTable& texts) {
    ShaftKeyResult result;
    if (!(T > 0.0) || !(tauPerm > 0.0)) {
        return result;
    }
    // Torsion only: tau = 16 T / (pi d^3); the low permissible stress allows for the bending
    // that a preliminary sizing does not know yet.
    result.torque = T;
    result.dMin = std::cbrt(16000.0 * KA * T / (kPi * tauPerm));
    result.dStandard = StandardShaftDiameter(result.dMin);
    result.bore = gear.bore;
    result.valid = 1;

    if (!HasKeyway(gear)) {
        result.message = texts(gear.bore > 0.0 ? TextId::kKeyNoKeyway : TextId::kKeyNoBore);
        return result;
    }
    result.hasKey = 1;
    keys = std::clamp<int64_t>(keys, 1, 2);
    result.keys = keys;
    // Two keys never share the load evenly: count them as one and a half.
    const double share = keys == 1 ? 1.0 : 0.75;

    result.bearingHeight =
        gear.keyBearingHeight > 0.0 ? gear.keyBearingHeight : 0.9 * gear.keyDepthHub;
    int sides = 0;
    if (HasHub(gear)) {
        sides = gear.hubSide == HubSide::Both ? 2 : 1;
    }
    result.hubTotalLength = gear.b + sides * gear.hubLength;
    result.keyLength =
        keyLength > 0.0 ? std::min(keyLength, result.hubTotalLength) : result.hubTotalLength;
    result.bearingLength = result.keyLength - gear.keyWidth;
    // The weakest of hub, shaft and key carries the pressure.
    result.pressurePerm = std::min(hubLimit, std::min(0.9 * shaftYield, kKeySteelLimit));

    // The flank force 2000 T / d acts on a bearing face k high and l_t long per key.
    const double force = 2000.0 * KA * T / gear.bore;
    const double bearing = result.bearingHeight * static_cast<double>(keys) * share;
    result.requiredKeyLength = force / (bearing * result.pressurePerm) + gear.keyWidth;
    if (!(result.bearingLength > 0.0)) {
        result.message = texts(TextId::kKeyShorterThanWidth);
        result.safety = 0.0;
        return result;
    }
    result.pressure = force / (bearing * result.bearingLength);
    result.safety = result.pressurePerm / result.pressure;

    const std::string required = Length(result.requiredKeyLength);
    if (result.safety >= 1.0) {
        result.message = texts(keys == 1 ? TextId::kKeyOneSufficient : TextId::kKeyTwoSufficient);
    } else if (keys == 1 && 2.0 * 0.75 * result.safety >= 1.0) {
        result.message = Fill(texts(TextId::kKeyTwoNeeded), {required});
    } else if (result.requiredKeyLength <= result.hubTotalLength + 1e-9) {
        result.message = Fill(texts(TextId::kKeyLonger), {required});
    } else {
        result.message = Fill(texts(TextId::kKeyOverloaded), {required});
    }
    return result;
}
