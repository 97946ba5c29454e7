// Involute helpers shared by every geometry routine: the involute function and its inverse,
// the angular tooth thickness at a radius, the overlap ratio and the hand of the helix.
#include "geometry/involute.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/units.h"
#include "texts/text_table.h"

namespace {

// 2k / (2k+1)! for k = 1 .. 10: the series of sin a - a cos a. Ten terms reach full double
// precision up to a = 1 rad.
constexpr std::array<double, 10> kSmallAngleSeries = [] {
    std::array<double, 10> c{};
    double factorial = 1.0;
    for (int k = 1; k <= 10; ++k) {
        factorial *= (2.0 * k) * (2.0 * k + 1.0);
        c[k - 1] = 2.0 * k / factorial;
    }
    return c;
}();

// tan a - a to full relative precision. Taken directly it cancels most of its digits at small
// angles (about three at 5 deg, six at 0.1 deg). Below a radian it is taken as
// (sin a - a cos a) / cos a instead, with the sum a^3/3 - a^5/30 + a^7/840 - ... =
// sum of (-1)^(k+1) 2k a^(2k+1) / (2k+1)!, whose terms fall fast and never cancel.
double InvoluteToFullPrecision(double alpha) {
    if (std::abs(alpha) < 1.0) {
        const double a2 = alpha * alpha;
        double sum = kSmallAngleSeries.back();
        for (int k = static_cast<int>(kSmallAngleSeries.size()) - 2; k >= 0; --k) {
            sum = kSmallAngleSeries[k] - a2 * sum;
        }
        return alpha * a2 * sum / std::cos(alpha);
    }
    return std::tan(alpha) - alpha;
}

}  // namespace

// The tooth angles built from it need its absolute precision, which tan a - a keeps at every
// angle.
double Involute(double alpha) {
    return std::tan(alpha) - alpha;
}

double InverseInvolute(double v) {
    // A flank has no point whose involute is zero or negative above the base circle; the
    // base circle itself (pressure angle 0) is the nearest answer, and Newton's step would
    // divide by tan^2(0) there.
    if (!(v > 0.0)) {
        return 0.0;
    }
    // tan a - a - v rises and is convex on 0 .. pi/2, so Newton's steps from any start above
    // the root come down onto it without overshooting. Two such starts: tan a - a > a^3/3
    // puts the root below (3v)^(1/3), and tan a = v + a < v + pi/2 puts it below
    // atan(v + pi/2). The first is close for small v but passes pi/2 from v = 1.29 on, where
    // the steps land on another branch of tan; the second never reaches pi/2. The smaller of
    // the two converges in a few of the thirty steps over the whole range.
    const double start = std::min(std::cbrt(3.0 * v), std::atan(v + kPi / 2.0));
    double alpha = start;
    // The residual needs the involute to full relative precision: at v = 1e-9 the cancellation
    // in tan a - a would leave the angle good to only ten digits.
    for (int i = 0; i < 30; ++i) {
        const double t = std::tan(alpha);
        alpha -= (InvoluteToFullPrecision(alpha) - v) / (t * t);
        // Only rounding can lift a step above the start: for v beyond the involute of the
        // largest angle below pi/2 that a double holds. That angle is then the answer.
        alpha = std::min(alpha, start);
    }
    return alpha;
}

double HalfToothAngle(const GearData& gear, double R) {
    // Below the base circle there is no involute; the flank continues radially.
    const double rr = R < gear.rb ? gear.rb : R;
    const double alphaR = std::acos(gear.rb / rr);
    return gear.st / (2.0 * gear.r) + Involute(gear.alphaT) - Involute(alphaR);
}

Point FlankPoint(const GearData& gear, double R) {
    const double psi = HalfToothAngle(gear, R);
    return Point{R * std::cos(psi), R * std::sin(psi)};
}

double OverlapRatio(const GearData& gear) {
    return gear.b * std::sin(gear.beta) / (kPi * gear.mn);
}

const std::string& HandText(const TextTable& texts, long long hand) {
    return texts(hand < 0 ? TextId::kHandLeft : TextId::kHandRight);
}
