// Where the flanks of gear 1 touch its mate on the path of contact.
#include "geometry/contact_line.h"

#include <cmath>

#include "base/units.h"
#include "geometry/involute.h"

void PlaceFlankContacts(const GearData& gear1, double phi, double omega, PairData& out) {
    const double pitchAngle = 2.0 * kPi / static_cast<double>(gear1.z);
    const double psiB = gear1.st / (2.0 * gear1.r) + Involute(gear1.alphaT);
    double sigma = phi + psiB + omega;
    sigma -= pitchAngle * std::floor(sigma / pitchAngle);
    out.contactCount = 0;
    // The flanks follow each other at one base pitch along the line. A gear of many teeth has
    // many flanks between T1 and A: start at the first that has reached A.
    double first = std::ceil(((out.posA - 1e-9) / gear1.rb - sigma) / pitchAngle);
    if (!(first > 0.0)) {
        first = 0.0;
    }
    for (int j = 0; j < 8 && out.contactCount < 4; ++j) {
        const double s = gear1.rb * (sigma + (first + j) * pitchAngle);
        if (s > out.posE + 1e-9) {
            break;
        }
        if (s >= out.posA - 1e-9) {
            out.contacts[out.contactCount++] = s;
        }
    }
}
