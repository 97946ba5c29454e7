// Setting up the inputs of an external gear record, and the undercut limit of the basic rack.
#include "geometry/gear_setup.h"

#include <cmath>

#include "base/units.h"

void SetExternalGear(GearData& gear, double m, int64_t z, double x, double alphaNDeg, double b,
                     double bore, double k, double betaDeg, int64_t hand) {
    gear.mn = m;
    gear.z = z;
    gear.x = x;
    gear.alphaN = alphaNDeg * kDegree;
    // The direction of the helix is carried by the hand alone.
    gear.beta = std::fabs(betaDeg) * kDegree;
    gear.hand = hand == 0 ? 1 : hand;
    gear.b = b;
    gear.bore = bore;
    gear.k = k;
    gear.As = 0.0;
    gear.hubSide = HubSide::None;
    gear.hubDiameter = 0.0;
    gear.hubLength = 0.0;
    gear.keyWidth = 0.0;
    gear.keyDepthHub = 0.0;
    gear.keyHeight = 0.0;
    gear.keyIsStandard = 0;
    gear.haStar = kHaStar;
    gear.hfStar = kHfStar;
    gear.rhoStar = kRhoStar;
}

double UndercutLimitShift(int64_t z, double alphaN, double beta, double hfStar, double rhoStar) {
    // The centre of the tool's tip rounding must not pass below the line through the point
    // where the line of action touches the base circle.
    const double cosBeta = std::cos(beta);
    const double alphaT = std::atan(std::tan(alphaN) / cosBeta);
    const double sinAlphaT = std::sin(alphaT);
    return hfStar - rhoStar * (1.0 - std::sin(alphaN)) -
           static_cast<double>(z) * sinAlphaT * sinAlphaT / (2.0 * cosBeta);
}
