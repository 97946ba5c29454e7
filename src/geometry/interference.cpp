// Interference check of an internal pair: the pinion outline turned through one pitch against
// the ring outline, measuring how deep any point of one gear lies in the other's material.
//
// Only the parts of the outlines that can reach into the other gear are transformed and looked
// up. The outline of each tooth is cut into short pieces, each enclosed by a circle; a piece is
// passed over when that circle shows that none of its points can lie in the other gear: when it
// stays inside the ring's tip circle or beyond the pinion's reach, or when it stays clear of the
// other outline over the whole angle it covers. The points of the remaining pieces are measured
// one by one as the check prescribes, so the result is that of measuring every point.
#include "geometry/interference.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// Result when no point lies in the other gear.
constexpr double kNothingNear = -1e9;
// Points per piece of outline tested as a whole.
constexpr std::size_t kPieceSize = 6;
// Bins of the envelopes over one half pitch.
constexpr std::size_t kEnvelopeBins = 256;

// w rounded to the nearest whole number, halves away from zero.
double Nearest(double w) {
    // Converting to an integer truncates in one instruction, where std::round is a library call.
    if (std::abs(w) < 1e15) {
        return static_cast<double>(static_cast<int64_t>(w < 0.0 ? w - 0.5 : w + 0.5));
    }
    return std::round(w);
}

// Polar angle phi less the nearest multiple of the pitch, in [-pitch/2, pitch/2]; its absolute
// value is the folded angle.
double Unwind(double phi, double pitch) {
    return phi - pitch * Nearest(phi / pitch);
}

double Length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// A direction seen from a gear centre: the point (x, y) it passes through, its polar angle in
// the gear's own frame, and that angle unwound to the nearest tooth (ring: space) centre line.
struct Direction {
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
    double unwound = 0.0;
};

// The direction of (x, y), measured from a gear frame turned by frameTurn.
Direction DirectionOf(double x, double y, double frameTurn, double pitch) {
    const double angle = std::atan2(y, x) - frameTurn;
    return Direction{x, y, angle, Unwind(angle, pitch)};
}

// The direction of (x, y) from a nearby known direction: the small angle between the two is
// summed as a series, which is exact to the last bit for the angles a tooth spans seen from the
// other gear and costs a fraction of atan2. Farther off, atan2 itself.
Direction DirectionNear(double x, double y, const Direction& ref, double frameTurn, double pitch) {
    const double along = ref.x * x + ref.y * y;
    const double across = ref.x * y - ref.y * x;
    if (!(along > 0.0) || !(std::abs(across) < 0.01 * along)) {
        return DirectionOf(x, y, frameTurn, pitch);
    }
    // atan t = t - t^3/3 + t^5/5 - t^7/7 + ..., the omitted terms below 1e-19 for |t| < 0.01.
    const double t = across / along;
    const double t2 = t * t;
    const double delta = t * (1.0 - t2 * (1.0 / 3.0 - t2 * (1.0 / 5.0 - t2 * (1.0 / 7.0))));
    double unwound = ref.unwound + delta;
    if (unwound > pitch / 2.0) {
        unwound -= pitch;
    } else if (unwound < -pitch / 2.0) {
        unwound += pitch;
    }
    return Direction{x, y, ref.angle + delta, unwound};
}

struct Disc {
    Point centre;
    double radius = 0.0;
};

// The circle around a run of points: the middle of their bounding box and the farthest point,
// widened a little for the rounding by which the other teeth differ from the first one.
Disc EnclosingDisc(const Point* points, std::size_t count) {
    double x0 = points[0].x;
    double x1 = x0;
    double y0 = points[0].y;
    double y1 = y0;
    for (std::size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x);
        x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y);
        y1 = std::max(y1, points[i].y);
    }
    Disc disc;
    disc.centre = Point{(x0 + x1) / 2.0, (y0 + y1) / 2.0};
    for (std::size_t i = 0; i < count; ++i) {
        disc.radius =
            std::max(disc.radius, Length(points[i].x - disc.centre.x, points[i].y - disc.centre.y));
    }
    disc.radius += 1e-9 * (Length(disc.centre.x, disc.centre.y) + disc.radius) + 1e-12;
    return disc;
}

// A run of points of one segment of the first tooth, and the circle around it.
struct Piece {
    std::size_t segment = 0;  // index within the tooth
    std::size_t first = 0;
    std::size_t count = 0;
    Disc disc;
};

// An outline split into teeth that are copies of the first one turned about the axis, and the
// first tooth cut into pieces. An outline that is not made of z equal teeth is one "tooth".
struct ToothSet {
    std::size_t teeth = 0;
    std::size_t perTooth = 0;  // segments per tooth
    Disc disc;                 // around the first tooth
    std::vector<Piece> pieces;
    std::vector<double> cosTurn;  // turn of tooth k from the first one
    std::vector<double> sinTurn;
};

ToothSet SplitIntoTeeth(const GearData& gear, double turnPerTooth) {
    ToothSet set;
    const std::size_t segments = gear.segments.size();
    const std::size_t z = static_cast<std::size_t>(gear.z);
    if (segments % z == 0) {
        set.teeth = z;
        set.perTooth = segments / z;
    } else {
        set.teeth = 1;
        set.perTooth = segments;
        turnPerTooth = 0.0;
    }
    std::vector<Point> toothPoints;
    for (std::size_t j = 0; j < set.perTooth; ++j) {
        const ProfileSegment& s = gear.segments[j];
        toothPoints.insert(toothPoints.end(), s.begin(), s.end());
        for (std::size_t i = 0; i < s.size(); i += kPieceSize) {
            Piece piece;
            piece.segment = j;
            piece.first = i;
            piece.count = std::min(kPieceSize, s.size() - i);
            piece.disc = EnclosingDisc(s.data() + i, piece.count);
            set.pieces.push_back(piece);
        }
    }
    set.disc = EnclosingDisc(toothPoints.data(), toothPoints.size());
    set.cosTurn.resize(set.teeth);
    set.sinTurn.resize(set.teeth);
    for (std::size_t k = 0; k < set.teeth; ++k) {
        const double turn = turnPerTooth * static_cast<double>(k);
        set.cosTurn[k] = std::cos(turn);
        set.sinTurn[k] = std::sin(turn);
    }
    return set;
}

// A run of teeth first .. first + count - 1, numbered modulo the number of teeth.
struct ToothRun {
    int64_t first = 0;
    int64_t count = 0;
};

// The teeth whose centre direction lies within the angle halfWidth of polar angle 0 (cos of the
// angle at least cosMin), when tooth k's centre lies at polar angle baseAngle + k turn +
// stepTurn; a tooth more on either side for the rounding. Every tooth when the window is the
// whole turn; none when it is empty.
ToothRun TeethFacing(const ToothSet& set, double cosMin, double baseAngle, double turn,
                     double stepTurn) {
    const int64_t teeth = static_cast<int64_t>(set.teeth);
    if (!(cosMin > -1.0) || teeth == 1 || turn == 0.0) {
        return ToothRun{0, teeth};
    }
    if (cosMin > 1.0) {
        return ToothRun{0, 0};
    }
    const double halfWidth = std::acos(cosMin) + 1e-9;
    const double centre = -(baseAngle + stepTurn) / turn;
    const double spread = halfWidth / std::abs(turn);
    const int64_t first = static_cast<int64_t>(std::floor(centre - spread)) - 1;
    const int64_t last = static_cast<int64_t>(std::ceil(centre + spread)) + 1;
    return ToothRun{first, std::min(last - first + 1, teeth)};
}

// Tooth number i of a run, in 0 .. teeth - 1.
std::size_t ToothOfRun(const ToothRun& run, int64_t i, std::size_t teeth) {
    const int64_t n = static_cast<int64_t>(teeth);
    return static_cast<std::size_t>(((run.first + i) % n + n) % n);
}

Point Turn(Point p, double c, double s) {
    return Point{c * p.x - s * p.y, s * p.x + c * p.y};
}

bool HasOutline(const GearData& gear) {
    if (gear.z < 1) {
        return false;
    }
    for (const ProfileSegment& s : gear.segments) {
        if (!s.empty()) {
            return true;
        }
    }
    return false;
}

// The outline radius at folded angle u: the first or last radius (slope 0) outside the table,
// else linear between the last sample at or before u and the next one.
inline PolarRadius LookUpRadius(const PolarTable& table, double u) {
    const std::vector<PolarSample>& s = table.samples;
    if (s.empty()) {
        return PolarRadius{};
    }
    if (!(u > s.front().u)) {
        return PolarRadius{s.front().R, 0.0};
    }
    if (u >= s.back().u) {
        return PolarRadius{s.back().R, 0.0};
    }
    // Found from u's bin; u lies before the last sample, so the step forward stops in time.
    std::size_t lo = 0;
    if (!table.bins.empty()) {
        const double position = (u - s.front().u) * table.binScale;
        lo = static_cast<std::size_t>(
            table.bins[std::min(static_cast<std::size_t>(position), table.bins.size() - 1)]);
    }
    while (lo > 0 && s[lo].u > u) {
        --lo;
    }
    while (s[lo + 1].u <= u) {
        ++lo;
    }
    const double slope = table.slopes[lo];
    return PolarRadius{s[lo].R + slope * (u - s[lo].u), slope};
}

// The smallest and largest outline radius over ranges of folded angle: bins over one half
// pitch, combined into ranges of 2^j bins (a sparse table), so that any run of bins is covered
// by two ranges.
struct Envelope {
    double pitch = 0.0;
    double width = 0.0;  // of one bin, rad
    double binsPerRadian = 0.0;
    // low[j * kEnvelopeBins + i]: the smallest radius over bins i .. i + 2^j - 1; high: largest.
    std::vector<double> low;
    std::vector<double> high;
    // Squares of the smallest and largest radius over bin b and its two neighbours.
    std::vector<double> lowNearSquared;
    std::vector<double> highNearSquared;
};

Envelope BuildEnvelope(const PolarTable& table) {
    Envelope env;
    env.pitch = table.pitch;
    env.width = table.pitch / 2.0 / static_cast<double>(kEnvelopeBins);
    env.binsPerRadian = 1.0 / env.width;
    const std::size_t levels = static_cast<std::size_t>(std::bit_width(kEnvelopeBins));
    env.low.assign(levels * kEnvelopeBins, 0.0);
    env.high.assign(levels * kEnvelopeBins, 0.0);
    for (std::size_t b = 0; b < kEnvelopeBins; ++b) {
        // The radius is linear between samples, so its extremes over a bin lie at the bin's
        // ends or at samples inside it.
        const double r0 = LookUpRadius(table, static_cast<double>(b) * env.width).R;
        const double r1 = LookUpRadius(table, static_cast<double>(b + 1) * env.width).R;
        env.low[b] = std::min(r0, r1);
        env.high[b] = std::max(r0, r1);
    }
    for (const PolarSample& s : table.samples) {
        const std::size_t b =
            std::min(static_cast<std::size_t>(s.u / env.width), kEnvelopeBins - 1);
        env.low[b] = std::min(env.low[b], s.R);
        env.high[b] = std::max(env.high[b], s.R);
    }
    env.lowNearSquared.resize(kEnvelopeBins);
    env.highNearSquared.resize(kEnvelopeBins);
    for (std::size_t b = 0; b < kEnvelopeBins; ++b) {
        const std::size_t b0 = b == 0 ? 0 : b - 1;
        const std::size_t b1 = std::min(b + 1, kEnvelopeBins - 1);
        const double lowest = std::min({env.low[b0], env.low[b], env.low[b1]});
        const double highest = std::max({env.high[b0], env.high[b], env.high[b1]});
        env.lowNearSquared[b] = lowest * lowest;
        env.highNearSquared[b] = highest * highest;
    }
    for (std::size_t j = 1; j < levels; ++j) {
        const std::size_t half = std::size_t{1} << (j - 1);
        const double* lowPrev = &env.low[(j - 1) * kEnvelopeBins];
        const double* highPrev = &env.high[(j - 1) * kEnvelopeBins];
        for (std::size_t i = 0; i + 2 * half <= kEnvelopeBins; ++i) {
            env.low[j * kEnvelopeBins + i] = std::min(lowPrev[i], lowPrev[i + half]);
            env.high[j * kEnvelopeBins + i] = std::max(highPrev[i], highPrev[i + half]);
        }
    }
    return env;
}

// The bins b0 .. b1 that hold the folded angles of all directions within halfWidth of a
// direction whose unwound angle is v.
void FoldedBins(const Envelope& env, double v, double halfWidth, std::size_t& b0, std::size_t& b1) {
    const double p = env.pitch;
    // A margin for the rounding of the angles themselves.
    const double lo = v - halfWidth - 1e-12;
    const double hi = v + halfWidth + 1e-12;
    double u0 = 0.0;
    double u1 = p / 2.0;
    if (hi - lo < p) {
        if (lo >= 0.0) {
            u0 = hi <= p / 2.0 ? lo : std::min(lo, p - hi);
            u1 = hi <= p / 2.0 ? hi : p / 2.0;
        } else if (hi <= 0.0) {
            u0 = lo >= -p / 2.0 ? -hi : std::min(-hi, p + lo);
            u1 = lo >= -p / 2.0 ? -lo : p / 2.0;
        } else {
            u1 = std::min(std::max(-lo, hi), p / 2.0);
        }
    }
    b0 = std::min(static_cast<std::size_t>(std::max(u0, 0.0) / env.width), kEnvelopeBins - 1);
    b1 = std::min(static_cast<std::size_t>(std::max(u1, 0.0) / env.width), kEnvelopeBins - 1);
}

// Level j of the sparse table whose ranges of 2^j bins cover count bins with two ranges.
inline std::size_t EnvelopeLevel(std::size_t count) {
    return static_cast<std::size_t>(std::bit_width(count)) - 1;
}

inline double LowestRadius(const Envelope& env, std::size_t b0, std::size_t b1) {
    const std::size_t j = EnvelopeLevel(b1 - b0 + 1);
    const double* row = &env.low[j * kEnvelopeBins];
    return std::min(row[b0], row[b1 + 1 - (std::size_t{1} << j)]);
}

inline double HighestRadius(const Envelope& env, std::size_t b0, std::size_t b1) {
    const std::size_t j = EnvelopeLevel(b1 - b0 + 1);
    const double* row = &env.high[j * kEnvelopeBins];
    return std::max(row[b0], row[b1 + 1 - (std::size_t{1} << j)]);
}

// A quick bound on the folded angles of the points of a piece, without atan2: seen from the
// gear centre, a point p of the piece lies at the small angle across / d^2 from the piece's
// centre c (across = c x p, d = |c|), wrong by at most margin. Valid while the piece is seen
// under a small angle.
struct QuickAngle {
    bool usable = false;
    double ux = 0.0;  // c / d^2: across / d^2 = ux * py - uy * px
    double uy = 0.0;
    double unwound = 0.0;
    double margin = 0.0;
    bool withinNeighbours = false;  // the margin is below one bin width
};

// At least half the angle under which a circle of the given radius is seen from a point at
// distance d from its centre: asin(r/d) <= (r/d)(1 + (r/d)^2) while r/d <= 1/2; beyond that the
// whole turn.
double HalfAngleSeen(double radius, double d) {
    const double x = radius / d;
    return x <= 0.5 ? x * (1.0 + x * x) : kPi;
}

QuickAngle QuickAngleOf(const Envelope& env, double cx, double cy, double d,
                        const Direction& centre, double halfAngle, const Piece& piece) {
    QuickAngle quick;
    if (!(halfAngle < kPi / 4.0)) {
        return quick;
    }
    quick.usable = true;
    quick.ux = cx / (d * d);
    quick.uy = cy / (d * d);
    quick.unwound = centre.unwound;
    // across / d^2 = (R/d) sin(delta): off by |delta| |R - d| / d from sin(delta), and sin(delta)
    // by |delta|^3 / 6 from delta, with |delta| <= halfAngle and |R - d| <= the piece's radius.
    quick.margin =
        halfAngle * (piece.disc.radius / d) + halfAngle * halfAngle * halfAngle / 6.0 + 1e-12;
    quick.withinNeighbours = quick.margin < env.width;
    return quick;
}

// The folded angle of the point (x, y) of a piece, by the quick bound, as a bin position.
inline double QuickBinPosition(const Envelope& env, const QuickAngle& quick, double x, double y) {
    double v = quick.unwound + (quick.ux * y - quick.uy * x);
    if (v > env.pitch / 2.0) {
        v -= env.pitch;
    } else if (v < -env.pitch / 2.0) {
        v += env.pitch;
    }
    return std::abs(v) * env.binsPerRadian;
}

// The square of the smallest outline radius over the angles the point (x, y) can have.
inline double QuickLowestSquared(const Envelope& env, const QuickAngle& quick, double x, double y) {
    const double last = static_cast<double>(kEnvelopeBins - 1);
    const double position = QuickBinPosition(env, quick, x, y);
    if (quick.withinNeighbours) {
        return env.lowNearSquared[static_cast<std::size_t>(std::min(position, last))];
    }
    const double spread = quick.margin * env.binsPerRadian;
    const double r =
        LowestRadius(env, static_cast<std::size_t>(std::clamp(position - spread, 0.0, last)),
                     static_cast<std::size_t>(std::clamp(position + spread, 0.0, last)));
    return r * r;
}

// The square of the largest outline radius over the angles the point (x, y) can have.
inline double QuickHighestSquared(const Envelope& env, const QuickAngle& quick, double x,
                                  double y) {
    const double last = static_cast<double>(kEnvelopeBins - 1);
    const double position = QuickBinPosition(env, quick, x, y);
    if (quick.withinNeighbours) {
        return env.highNearSquared[static_cast<std::size_t>(std::min(position, last))];
    }
    const double spread = quick.margin * env.binsPerRadian;
    const double r =
        HighestRadius(env, static_cast<std::size_t>(std::clamp(position - spread, 0.0, last)),
                      static_cast<std::size_t>(std::clamp(position + spread, 0.0, last)));
    return r * r;
}

}  // namespace

PolarTable BuildPolarTable(const GearData& gear) {
    PolarTable table;
    if (gear.z < 1) {
        return table;
    }
    table.pitch = 2.0 * kPi / static_cast<double>(gear.z);
    const std::size_t z = static_cast<std::size_t>(gear.z);
    const std::size_t segments = gear.segments.size();
    const std::size_t used = segments % z == 0 ? segments / z : segments;
    for (std::size_t j = 0; j < used; ++j) {
        for (const Point& p : gear.segments[j]) {
            table.samples.push_back(
                PolarSample{std::abs(Unwind(std::atan2(p.y, p.x), table.pitch)), Length(p.x, p.y)});
        }
    }
    std::sort(table.samples.begin(), table.samples.end(),
              [](const PolarSample& l, const PolarSample& r) {
                  return l.u < r.u || (l.u == r.u && l.R < r.R);
              });
    table.count = static_cast<int64_t>(table.samples.size());
    if (table.count < 2) {
        return table;
    }
    const std::vector<PolarSample>& s = table.samples;
    table.slopes.resize(s.size() - 1);
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const double du = s[i + 1].u - s[i].u;
        table.slopes[i] = du < 1e-15 ? 0.0 : (s[i + 1].R - s[i].R) / du;
    }
    // Bins of equal width over the sampled range, four for every sample, so that a lookup
    // seldom has to step past a sample.
    const double u0 = s.front().u;
    const double span = s.back().u - u0;
    if (!(span > 0.0)) {
        return table;
    }
    const std::size_t binCount = 4 * s.size();
    table.binScale = static_cast<double>(binCount) / span;
    table.bins.resize(binCount);
    std::size_t last = 0;
    for (std::size_t b = 0; b < binCount; ++b) {
        const double start = u0 + static_cast<double>(b) / table.binScale;
        while (last + 1 < s.size() && s[last + 1].u <= start) {
            ++last;
        }
        table.bins[b] = static_cast<int32_t>(last);
    }
    return table;
}

PolarRadius PolarRadiusAt(const PolarTable& table, double u) {
    return LookUpRadius(table, u);
}

double InterferenceDepth(const GearData& pinion, const GearData& ring, double a, int steps) {
    if (steps < 1 || !HasOutline(pinion) || !HasOutline(ring) || !std::isfinite(a)) {
        return kNothingNear;
    }
    const PolarTable pinionTable = BuildPolarTable(pinion);
    const PolarTable ringTable = BuildPolarTable(ring);
    if (pinionTable.count < 2 || ringTable.count < 2) {
        return kNothingNear;
    }
    const Envelope pinionEnvelope = BuildEnvelope(pinionTable);
    const Envelope ringEnvelope = BuildEnvelope(ringTable);
    const double z1 = static_cast<double>(pinion.z);
    const double z2 = static_cast<double>(ring.z);
    const double pinionPitch = pinionTable.pitch;
    const double ringPitch = ringTable.pitch;
    // Teeth of the pinion follow each other counter-clockwise, spaces of the ring clockwise.
    const ToothSet pinionTeeth = SplitIntoTeeth(pinion, pinionPitch);
    const ToothSet ringSpaces = SplitIntoTeeth(ring, -ringPitch);

    // A pinion point is measured only beyond the ring's tip circle, and can lie in ring material
    // only beyond the ring outline's smallest radius.
    const double ringTip = ring.ra;
    const double ringInner = std::max(ringTip, LowestRadius(ringEnvelope, 0, kEnvelopeBins - 1));
    // A ring point is measured only within ra1 + mn1 of the pinion centre, and can lie in pinion
    // material only inside the pinion outline's largest radius.
    const double reach = pinion.ra + pinion.mn;
    const double reach2 = reach * reach;
    const double pinionOuter = std::min(reach, HighestRadius(pinionEnvelope, 0, kEnvelopeBins - 1));

    // Only the teeth facing the other gear can reach it: a pinion tooth whose enclosing circle
    // (centre at distance rho from the pinion centre) reaches beyond ringInner, a ring tooth
    // whose circle comes within pinionOuter of the pinion centre. By the law of cosines that
    // bounds the angle between the tooth and the line of centres.
    const double pinionRho = Length(pinionTeeth.disc.centre.x, pinionTeeth.disc.centre.y);
    const double pinionBaseAngle = std::atan2(pinionTeeth.disc.centre.y, pinionTeeth.disc.centre.x);
    const double pinionCosMin = [&] {
        const double r = ringInner - pinionTeeth.disc.radius;
        return r > 0.0 && a > 0.0 && pinionRho > 0.0
                   ? (r * r - a * a - pinionRho * pinionRho) / (2.0 * a * pinionRho)
                   : -2.0;
    }();
    const double ringRho = Length(ringSpaces.disc.centre.x, ringSpaces.disc.centre.y);
    const double ringBaseAngle = std::atan2(ringSpaces.disc.centre.y, ringSpaces.disc.centre.x);
    const double ringCosMin = [&] {
        const double r = pinionOuter + ringSpaces.disc.radius;
        return a > 0.0 && ringRho > 0.0 ? (ringRho * ringRho + a * a - r * r) / (2.0 * a * ringRho)
                                        : -2.0;
    }();

    double depth = kNothingNear;
    for (int step = 0; step < steps; ++step) {
        const double theta1 = static_cast<double>(step) * pinionPitch / static_cast<double>(steps);
        const double theta2 = theta1 * z1 / z2;
        const double c1 = std::cos(theta1);
        const double s1 = std::sin(theta1);
        const double c2 = std::cos(theta2);
        const double s2 = std::sin(theta2);
        // Pinion points in the ring frame: turned by theta1 about the pinion centre, moved to
        // it and turned back by theta2 about the ring centre, in one step.
        const double cd = c1 * c2 + s1 * s2;
        const double sd = s1 * c2 - c1 * s2;
        const double ax = a * c2;
        const double ay = -a * s2;

        // Pinion points in the ring frame: in ring material when beyond the ring outline.
        const ToothRun pinionRun =
            TeethFacing(pinionTeeth, pinionCosMin, pinionBaseAngle, pinionPitch, theta1);
        for (int64_t i = 0; i < pinionRun.count; ++i) {
            const std::size_t k = ToothOfRun(pinionRun, i, pinionTeeth.teeth);
            // This tooth's turn and the pinion's together.
            const double ct = pinionTeeth.cosTurn[k] * c1 - pinionTeeth.sinTurn[k] * s1;
            const double st = pinionTeeth.sinTurn[k] * c1 + pinionTeeth.cosTurn[k] * s1;
            const Point tc = Turn(pinionTeeth.disc.centre, ct, st);
            const double tx = (a + tc.x) * c2 + tc.y * s2;
            const double ty = -(a + tc.x) * s2 + tc.y * c2;
            if (Length(tx, ty) + pinionTeeth.disc.radius <= ringInner) {
                continue;
            }
            const Direction tooth = DirectionOf(tx, ty, 0.0, ringPitch);
            for (const Piece& piece : pinionTeeth.pieces) {
                const Point pc = Turn(piece.disc.centre, ct, st);
                const double cx = (a + pc.x) * c2 + pc.y * s2;
                const double cy = -(a + pc.x) * s2 + pc.y * c2;
                const double d = Length(cx, cy);
                const double farthest = d + piece.disc.radius;
                if (farthest <= ringInner) {
                    continue;
                }
                const Direction centre = DirectionNear(cx, cy, tooth, 0.0, ringPitch);
                const double halfAngle = HalfAngleSeen(piece.disc.radius, d);
                std::size_t b0 = 0;
                std::size_t b1 = 0;
                FoldedBins(ringEnvelope, centre.unwound, halfAngle, b0, b1);
                if (farthest <= LowestRadius(ringEnvelope, b0, b1)) {
                    continue;
                }
                const QuickAngle quick =
                    QuickAngleOf(ringEnvelope, cx, cy, d, centre, halfAngle, piece);
                const ProfileSegment& seg =
                    pinion.segments[k * pinionTeeth.perTooth + piece.segment];
                for (std::size_t i = piece.first; i < piece.first + piece.count; ++i) {
                    const double x = seg[i].x;
                    const double y = seg[i].y;
                    const double Xr = cd * x - sd * y + ax;
                    const double Yr = sd * x + cd * y + ay;
                    const double q2 = Xr * Xr + Yr * Yr;
                    // Clear of the ring outline over every angle the point can have.
                    if (quick.usable &&
                        q2 < QuickLowestSquared(ringEnvelope, quick, Xr, Yr) * (1.0 - 1e-10)) {
                        continue;
                    }
                    const double R = std::sqrt(q2);
                    if (!(R > ringTip)) {
                        continue;
                    }
                    const double u =
                        std::abs(DirectionNear(Xr, Yr, centre, 0.0, ringPitch).unwound);
                    const PolarRadius ringR = LookUpRadius(ringTable, u);
                    if (ringR.R < R) {
                        // The radial overlap, turned into the overlap normal to the outline.
                        const double q = ringR.slope / R;
                        depth = std::max(depth, (R - ringR.R) / std::sqrt(q * q + 1.0));
                    }
                }
            }
        }

        // Ring points in the pinion frame: in pinion material when inside the pinion outline.
        const ToothRun ringRun =
            TeethFacing(ringSpaces, ringCosMin, ringBaseAngle, -ringPitch, theta2);
        for (int64_t i = 0; i < ringRun.count; ++i) {
            const std::size_t k = ToothOfRun(ringRun, i, ringSpaces.teeth);
            const double ct = ringSpaces.cosTurn[k] * c2 - ringSpaces.sinTurn[k] * s2;
            const double st = ringSpaces.sinTurn[k] * c2 + ringSpaces.cosTurn[k] * s2;
            const Point tc = Turn(ringSpaces.disc.centre, ct, st);
            const double tx = tc.x - a;
            const double ty = tc.y;
            if (Length(tx, ty) - ringSpaces.disc.radius >= pinionOuter) {
                continue;
            }
            // Angles about the pinion are measured from its turned frame.
            const Direction space = DirectionOf(tx, ty, theta1, pinionPitch);
            for (const Piece& piece : ringSpaces.pieces) {
                const Point pc = Turn(piece.disc.centre, ct, st);
                const double cx = pc.x - a;
                const double cy = pc.y;
                const double d = Length(cx, cy);
                const double nearest = d - piece.disc.radius;
                if (nearest >= pinionOuter) {
                    continue;
                }
                const Direction centre = DirectionNear(cx, cy, space, theta1, pinionPitch);
                const double halfAngle = HalfAngleSeen(piece.disc.radius, d);
                std::size_t b0 = 0;
                std::size_t b1 = 0;
                FoldedBins(pinionEnvelope, centre.unwound, halfAngle, b0, b1);
                if (nearest >= HighestRadius(pinionEnvelope, b0, b1)) {
                    continue;
                }
                const QuickAngle quick =
                    QuickAngleOf(pinionEnvelope, cx, cy, d, centre, halfAngle, piece);
                const ProfileSegment& seg = ring.segments[k * ringSpaces.perTooth + piece.segment];
                for (std::size_t i = piece.first; i < piece.first + piece.count; ++i) {
                    const double x = seg[i].x;
                    const double y = seg[i].y;
                    const double X = x * c2 - y * s2 - a;
                    const double Y = x * s2 + y * c2;
                    const double q2 = X * X + Y * Y;
                    if (!(q2 <= reach2)) {
                        continue;
                    }
                    // Outside the pinion outline over every angle the point can have.
                    if (quick.usable &&
                        q2 > QuickHighestSquared(pinionEnvelope, quick, X, Y) * (1.0 + 1e-10)) {
                        continue;
                    }
                    const double R = std::sqrt(q2);
                    const double u =
                        std::abs(DirectionNear(X, Y, centre, theta1, pinionPitch).unwound);
                    const PolarRadius pinionR = LookUpRadius(pinionTable, u);
                    if (pinionR.R > R) {
                        const double q = pinionR.slope / std::max(R, 1e-9);
                        depth = std::max(depth, (pinionR.R - R) / std::sqrt(q * q + 1.0));
                    }
                }
            }
        }
    }
    return depth;
}
