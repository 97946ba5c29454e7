// Dimension between two balls of a finished ring gear, space widening allowance included.
#include "geometry/ring_inspection.h"

#include <algorithm>
#include <cmath>

#include "base/units.h"
#include "geometry/inspection.h"
#include "geometry/involute.h"

void ComputeRingInspection(GearData& ring) {
    const double mn = ring.mn;
    const double cosBetaB = std::cos(ring.betaB);
    const double top = std::max(ring.ra, ring.rb);

    // The ball should touch the flank on the circle x mn outside the reference circle, or in
    // the middle of the flank when that circle misses the involute.
    double ry = ring.r + ring.x * mn;
    if (top >= ry || ring.rf <= ry) {
        ry = (top + ring.rf) / 2.0;
    }
    // A ball touching the flank there has its centre where the flank normal meets the space
    // centre line.
    const Point P = FlankPoint(ring, ry);
    const Point Q = FlankPoint(ring, ry + 1e-6 * mn);
    const double length = std::hypot(Q.x - P.x, Q.y - P.y);
    const Point t{(Q.x - P.x) / length, (Q.y - P.y) / length};
    Point n{t.y, -t.x};
    if (n.y > 0.0) {
        n = Point{-n.x, -n.y};
    }
    const double dBall = RoundBallDiameter(2.0 * std::abs(P.y / n.y) * cosBetaB);
    ring.dBall = dBall;

    // Where the ball of that size sits, transverse section: its centre lies on the involute
    // offset by the ball radius, inside the space.
    const double invAlphaMt =
        ring.st / (2.0 * ring.r) + Involute(ring.alphaT) - dBall / (2.0 * ring.rb * cosBetaB);
    const double alphaMt = InverseInvolute(invAlphaMt);
    const double rM = ring.rb / std::cos(alphaMt);
    // With an odd number of teeth the two balls sit in spaces half a pitch off opposite.
    const double z = static_cast<double>(ring.z);
    ring.Mball = (ring.z % 2 == 0 ? 2.0 * rM : 2.0 * rM * std::cos(kPi / (2.0 * z))) - dBall;
    // The balls can be measured between only when they reach inside the tip circle.
    ring.ballProtrudes = ring.ra > rM - dBall / 2.0 ? 1 : 0;

    ring.kSpan = 0;
    ring.Wk = 0.0;
    ring.rWk = 0.0;
    ring.bMinWk = 0.0;
    ring.rBallContact = 0.0;
}
