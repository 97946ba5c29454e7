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

#include "base/units.h"
#include "geometry/external_outline.h"
#include "geometry/regenerate.h"
#include "geometry/ring_outline.h"

namespace {

// Result when no point lies in the other gear.
constexpr double kNothingNear = -1e9;
// Points per piece of outline tested as a whole.
constexpr std::size_t kPieceSize = 8;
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
// summed as a series, as exact as atan2 for the angles a tooth spans seen from the other gear
// and a fraction of its cost. Farther off, atan2 itself.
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

// The segments of the first tooth of a generated outline, whose z teeth are copies of one
// another turned about the axis; all segments of an outline not made that way.
std::size_t SegmentsPerTooth(const GearData& gear) {
    const std::size_t segments = gear.segments.size();
    const std::size_t z = gear.z > 0 ? static_cast<std::size_t>(gear.z) : 1;
    if (segments % z != 0) {
        return segments;
    }
    for (std::size_t j = 0; j < segments / z; ++j) {
        if (!gear.segments[j].empty()) {
            return segments / z;
        }
    }
    return segments;
}

// A run of points of one segment of the first tooth, the circle around it, and how far that
// circle's centre lies from the centre of the circle around the whole tooth.
struct Piece {
    std::size_t segment = 0;  // index within the tooth
    std::size_t first = 0;
    std::size_t count = 0;
    Disc disc;
    double offset = 0.0;
};

// An outline split into teeth that are copies of the first one turned about the axis, and the
// first tooth cut into pieces. An outline that is not made of z equal teeth is one "tooth".
struct ToothSet {
    std::size_t teeth = 0;
    std::size_t perTooth = 0;  // segments per tooth
    Disc disc;                 // around the first tooth
    std::vector<Piece> pieces;
    double largestOffset = 0.0;
    std::vector<double> cosTurn;  // turn of tooth k from the first one
    std::vector<double> sinTurn;
};

ToothSet SplitIntoTeeth(const GearData& gear, double turnPerTooth) {
    ToothSet set;
    set.perTooth = SegmentsPerTooth(gear);
    set.teeth = set.perTooth == gear.segments.size() ? 1 : static_cast<std::size_t>(gear.z);
    if (set.teeth == 1) {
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
    for (Piece& piece : set.pieces) {
        const double dx = piece.disc.centre.x - set.disc.centre.x;
        const double dy = piece.disc.centre.y - set.disc.centre.y;
        piece.offset = Length(dx, dy) * (1.0 + 1e-9) + 1e-12;
        set.largestOffset = std::max(set.largestOffset, piece.offset);
    }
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

// The teeth whose centre direction lies within the angle acos(cosMin) of polar angle 0, when
// tooth k's centre lies at polar angle baseAngle + k turn + stepTurn; a tooth more on either side
// for the rounding. Every tooth when the window is the whole turn; none when it is empty.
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
// direction whose unwound angle is v. Folding maps the directions onto |v| - halfWidth ..
// |v| + halfWidth, cut at 0 and at half a pitch.
void FoldedBins(const Envelope& env, double v, double halfWidth, std::size_t& b0, std::size_t& b1) {
    // A margin for the rounding of the angles themselves.
    const double w = std::abs(v);
    const double h = halfWidth + 1e-12;
    const double last = static_cast<double>(kEnvelopeBins - 1);
    b0 = static_cast<std::size_t>(std::clamp((w - h) * env.binsPerRadian, 0.0, last));
    b1 = static_cast<std::size_t>(std::clamp((w + h) * env.binsPerRadian, 0.0, last));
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

// At least asin(x), the angle under which a circle of radius x d is seen from distance d:
// asin(x) <= x (1 + x^2) while x <= 1/2; beyond that the whole turn.
double AngleBound(double x) {
    return x <= 0.5 ? x * (1.0 + x * x) : kPi;
}

// A quick bound on the folded angles of the points of a piece, without atan2: seen from the
// gear centre, a point p lies at the small angle (c x p) / |c|^2 from a nearby reference point
// c, wrong by at most margin.
struct QuickAngle {
    bool usable = false;
    double ux = 0.0;  // c / |c|^2
    double uy = 0.0;
    double unwound = 0.0;  // of the reference direction
    double margin = 0.0;
    bool withinNeighbours = false;  // the margin is below one bin width
};

// The unwound angle of the point (x, y) by the quick bound.
inline double QuickUnwound(const QuickAngle& quick, double x, double y, double pitch) {
    double v = quick.unwound + (quick.ux * y - quick.uy * x);
    if (v > pitch / 2.0) {
        v -= pitch;
    } else if (v < -pitch / 2.0) {
        v += pitch;
    }
    return v;
}

// The square of the smallest outline radius over the angles the point (x, y) can have.
inline double QuickLowestSquared(const Envelope& env, const QuickAngle& quick, double x, double y) {
    const double last = static_cast<double>(kEnvelopeBins - 1);
    const double position = std::abs(QuickUnwound(quick, x, y, env.pitch)) * env.binsPerRadian;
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
    const double position = std::abs(QuickUnwound(quick, x, y, env.pitch)) * env.binsPerRadian;
    if (quick.withinNeighbours) {
        return env.highNearSquared[static_cast<std::size_t>(std::min(position, last))];
    }
    const double spread = quick.margin * env.binsPerRadian;
    const double r =
        HighestRadius(env, static_cast<std::size_t>(std::clamp(position - spread, 0.0, last)),
                      static_cast<std::size_t>(std::clamp(position + spread, 0.0, last)));
    return r * r;
}

// The points of one gear measured against the other gear's outline.
struct Measured {
    const GearData* gear = nullptr;
    const ToothSet* teeth = nullptr;
    const PolarTable* table = nullptr;  // of the other gear
    const Envelope* envelope = nullptr;
    // Only the teeth facing the other gear can reach it (TeethFacing).
    double cosMin = -2.0;
    double baseAngle = 0.0;
    double turnPerTooth = 0.0;
    // A piece whose centre lies within (pinion) or beyond (ring) this distance from the other
    // gear's centre, squared, cannot reach into it.
    std::vector<double> pieceLimit;
    double toothLimit = 0.0;  // the same for the circle around a tooth, not squared
};

// Where the measured gear stands at one step: its outline turned by (c, s) and moved by (ox, oy)
// into the frame of the other gear, whose angles are counted from its own turn frameTurn.
struct Placement {
    double c = 1.0;
    double s = 0.0;
    double ox = 0.0;
    double oy = 0.0;
    double frameTurn = 0.0;
    double stepTurn = 0.0;  // the measured gear's own turn
};

// Measures the points of one gear in the other gear's material at one step. kPinion: the
// pinion's points, in ring material beyond the ring outline and measured only beyond the ring's
// tip circle (gate); otherwise the ring's points, in pinion material inside the pinion outline
// and measured only within gate, the square of the pinion's reach.
template <bool kPinion>
void MeasureStep(const Measured& m, const Placement& at, double gate, double& depth) {
    const ToothSet& teeth = *m.teeth;
    const PolarTable& table = *m.table;
    const Envelope& env = *m.envelope;
    const double pitch = table.pitch;
    const ToothRun run = TeethFacing(teeth, m.cosMin, m.baseAngle, m.turnPerTooth, at.stepTurn);
    for (int64_t i = 0; i < run.count; ++i) {
        const std::size_t k = ToothOfRun(run, i, teeth.teeth);
        // This tooth's turn and the step's together.
        const double ct = teeth.cosTurn[k] * at.c - teeth.sinTurn[k] * at.s;
        const double st = teeth.sinTurn[k] * at.c + teeth.cosTurn[k] * at.s;
        const Point tc0 = Turn(teeth.disc.centre, ct, st);
        const Point tc{tc0.x + at.ox, tc0.y + at.oy};
        const double dt2 = tc.x * tc.x + tc.y * tc.y;
        const double dt = std::sqrt(dt2);
        if (kPinion ? dt + teeth.disc.radius <= m.toothLimit
                    : dt - teeth.disc.radius >= m.toothLimit) {
            continue;
        }
        const Direction tooth = DirectionOf(tc.x, tc.y, at.frameTurn, pitch);
        // The pieces' angles from the tooth's: quick while the tooth is seen under a small angle.
        const bool quickFromTooth = teeth.largestOffset < 0.25 * dt;

        for (std::size_t j = 0; j < teeth.pieces.size(); ++j) {
            const Piece& piece = teeth.pieces[j];
            const Point pc0 = Turn(piece.disc.centre, ct, st);
            const Point pc{pc0.x + at.ox, pc0.y + at.oy};
            const double d2 = pc.x * pc.x + pc.y * pc.y;
            if (kPinion ? d2 <= m.pieceLimit[j] : d2 >= m.pieceLimit[j]) {
                continue;
            }
            const double d = std::sqrt(d2);
            const double e = piece.disc.radius;
            // The piece centre's angle delta from the tooth centre's: (tc x pc) / (dt d) is
            // sin(delta), and sin + sin^3 / 6 falls short of asin by at most a tenth of h^5,
            // h bounding |delta|.
            double unwound = 0.0;
            double centreMargin = 0.0;
            Direction exact;
            bool haveExact = false;
            if (quickFromTooth) {
                const double h = AngleBound(piece.offset / dt);
                const double sinDelta = (tc.x * pc.y - tc.y * pc.x) / (dt * d);
                unwound = tooth.unwound + sinDelta * (1.0 + sinDelta * sinDelta / 6.0);
                if (unwound > pitch / 2.0) {
                    unwound -= pitch;
                } else if (unwound < -pitch / 2.0) {
                    unwound += pitch;
                }
                centreMargin = 0.1 * h * h * h * h * h + 1e-12;
            } else {
                exact = DirectionNear(pc.x, pc.y, tooth, at.frameTurn, pitch);
                haveExact = true;
                unwound = exact.unwound;
            }
            const double halfAngle = AngleBound(e / d);
            std::size_t b0 = 0;
            std::size_t b1 = 0;
            FoldedBins(env, unwound, halfAngle + centreMargin, b0, b1);
            if (kPinion ? d + e <= LowestRadius(env, b0, b1)
                        : d - e >= HighestRadius(env, b0, b1)) {
                continue;
            }
            QuickAngle quick;
            quick.usable = halfAngle < kPi / 4.0;
            quick.ux = pc.x / d2;
            quick.uy = pc.y / d2;
            quick.unwound = unwound;
            quick.margin = halfAngle * (e / d) + halfAngle * halfAngle * halfAngle / 6.0 +
                           centreMargin + 1e-12;
            quick.withinNeighbours = quick.margin < env.width;

            const ProfileSegment& seg = m.gear->segments[k * teeth.perTooth + piece.segment];
            for (std::size_t p = piece.first; p < piece.first + piece.count; ++p) {
                const double X = at.c * seg[p].x - at.s * seg[p].y + at.ox;
                const double Y = at.s * seg[p].x + at.c * seg[p].y + at.oy;
                const double q2 = X * X + Y * Y;
                double R = 0.0;
                if constexpr (kPinion) {
                    // Clear of the ring outline over every angle the point can have.
                    if (quick.usable && q2 < QuickLowestSquared(env, quick, X, Y) * (1.0 - 1e-10)) {
                        continue;
                    }
                    R = std::sqrt(q2);
                    if (!(R > gate)) {
                        continue;
                    }
                } else {
                    if (!(q2 <= gate)) {
                        continue;
                    }
                    // Outside the pinion outline over every angle the point can have.
                    if (quick.usable &&
                        q2 > QuickHighestSquared(env, quick, X, Y) * (1.0 + 1e-10)) {
                        continue;
                    }
                    R = std::sqrt(q2);
                }
                if (!haveExact) {
                    exact = DirectionNear(pc.x, pc.y, tooth, at.frameTurn, pitch);
                    haveExact = true;
                }
                const double u = std::abs(DirectionNear(X, Y, exact, at.frameTurn, pitch).unwound);
                const PolarRadius other = LookUpRadius(table, u);
                // The radial overlap, turned into the overlap normal to the outline.
                if (kPinion ? other.R < R : other.R > R) {
                    const double q = other.slope / std::max(R, 1e-9);
                    depth = std::max(depth, std::abs(R - other.R) / std::sqrt(q * q + 1.0));
                }
            }
        }
    }
}

// The teeth of a gear at distance rho from its centre face the other gear, whose centre lies a
// away, when the law of cosines leaves their distance beyond (pinion) or within (ring) limit.
double FacingCosine(bool pinion, double rho, double a, double limit) {
    if (!(a > 0.0) || !(rho > 0.0)) {
        return -2.0;
    }
    if (pinion) {
        return limit > 0.0 ? (limit * limit - a * a - rho * rho) / (2.0 * a * rho) : -2.0;
    }
    return (rho * rho + a * a - limit * limit) / (2.0 * a * rho);
}

}  // namespace

PolarTable BuildPolarTable(const GearData& gear) {
    PolarTable table;
    if (gear.z < 1) {
        return table;
    }
    table.pitch = 2.0 * kPi / static_cast<double>(gear.z);
    const std::size_t used = SegmentsPerTooth(gear);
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
    double depth = kNothingNear;
    if (steps < 1 || !HasOutline(pinion) || !HasOutline(ring) || !std::isfinite(a)) {
        return depth;
    }
    const PolarTable pinionTable = BuildPolarTable(pinion);
    const PolarTable ringTable = BuildPolarTable(ring);
    if (pinionTable.count < 2 || ringTable.count < 2) {
        return depth;
    }
    const Envelope pinionEnvelope = BuildEnvelope(pinionTable);
    const Envelope ringEnvelope = BuildEnvelope(ringTable);
    const double z1 = static_cast<double>(pinion.z);
    const double z2 = static_cast<double>(ring.z);
    // Teeth of the pinion follow each other counter-clockwise, spaces of the ring clockwise.
    const ToothSet pinionTeeth = SplitIntoTeeth(pinion, pinionTable.pitch);
    const ToothSet ringSpaces = SplitIntoTeeth(ring, -ringTable.pitch);

    // A pinion point is measured only beyond the ring's tip circle, and lies in ring material
    // only beyond the ring outline's smallest radius.
    const double ringTip = ring.ra;
    const double ringInner = std::max(ringTip, LowestRadius(ringEnvelope, 0, kEnvelopeBins - 1));
    // A ring point is measured only within ra1 + mn1 of the pinion centre, and lies in pinion
    // material only inside the pinion outline's largest radius.
    const double reach = pinion.ra + pinion.mn;
    const double pinionOuter = std::min(reach, HighestRadius(pinionEnvelope, 0, kEnvelopeBins - 1));

    Measured pinionPoints;
    pinionPoints.gear = &pinion;
    pinionPoints.teeth = &pinionTeeth;
    pinionPoints.table = &ringTable;
    pinionPoints.envelope = &ringEnvelope;
    pinionPoints.turnPerTooth = pinionTable.pitch;
    pinionPoints.baseAngle = std::atan2(pinionTeeth.disc.centre.y, pinionTeeth.disc.centre.x);
    pinionPoints.cosMin =
        FacingCosine(true, Length(pinionTeeth.disc.centre.x, pinionTeeth.disc.centre.y), a,
                     ringInner - pinionTeeth.disc.radius);
    pinionPoints.toothLimit = ringInner;
    for (const Piece& piece : pinionTeeth.pieces) {
        const double r = ringInner - piece.disc.radius;
        pinionPoints.pieceLimit.push_back(r > 0.0 ? r * r : -1.0);
    }

    Measured ringPoints;
    ringPoints.gear = &ring;
    ringPoints.teeth = &ringSpaces;
    ringPoints.table = &pinionTable;
    ringPoints.envelope = &pinionEnvelope;
    ringPoints.turnPerTooth = -ringTable.pitch;
    ringPoints.baseAngle = std::atan2(ringSpaces.disc.centre.y, ringSpaces.disc.centre.x);
    ringPoints.cosMin =
        FacingCosine(false, Length(ringSpaces.disc.centre.x, ringSpaces.disc.centre.y), a,
                     pinionOuter + ringSpaces.disc.radius);
    ringPoints.toothLimit = pinionOuter;
    for (const Piece& piece : ringSpaces.pieces) {
        const double r = pinionOuter + piece.disc.radius;
        ringPoints.pieceLimit.push_back(r * r);
    }

    for (int step = 0; step < steps; ++step) {
        const double theta1 =
            static_cast<double>(step) * pinionTable.pitch / static_cast<double>(steps);
        const double theta2 = theta1 * z1 / z2;
        const double c1 = std::cos(theta1);
        const double s1 = std::sin(theta1);
        const double c2 = std::cos(theta2);
        const double s2 = std::sin(theta2);
        // The pinion turned by theta1 about its centre at (a, 0), then with the ring frame
        // turned back by theta2.
        const Placement pinionAt{
            c1 * c2 + s1 * s2, s1 * c2 - c1 * s2, a * c2, -a * s2, 0.0, theta1};
        MeasureStep<true>(pinionPoints, pinionAt, ringTip, depth);
        // The ring turned by theta2, seen from the pinion centre; angles about the pinion are
        // counted from its turned frame.
        const Placement ringAt{c2, s2, -a, 0.0, theta1, theta2};
        MeasureStep<false>(ringPoints, ringAt, reach * reach, depth);
    }
    return depth;
}

namespace {

// The inputs that shape the teeth of the pinion and the ring, and the centre distance: what the
// interference check of the pair depends on. The face width and the bore do not shape a tooth.
struct InterferenceInputs {
    double pinion[10] = {};
    double ring[9] = {};
    double a = 0.0;

    bool operator==(const InterferenceInputs&) const = default;
};

InterferenceInputs InputsOf(const GearData& pinion, const GearData& ring, double a) {
    InterferenceInputs in;
    const double p[] = {pinion.mn,     pinion.x,      static_cast<double>(pinion.z),
                        pinion.alphaN, pinion.beta,   pinion.As,
                        pinion.k,      pinion.haStar, pinion.hfStar,
                        pinion.rhoStar};
    const double r[] = {
        ring.mn,  static_cast<double>(ring.z),    ring.x,      ring.alphaN, ring.beta, ring.As,
        ring.rim, static_cast<double>(ring.hand), ring.raLimit};
    std::copy(std::begin(p), std::end(p), in.pinion);
    std::copy(std::begin(r), std::end(r), in.ring);
    in.a = a;
    return in;
}

}  // namespace

double InternalPairInterference(const GearData& pinion, const GearData& ring, double a) {
    if (pinion.valid == 0 || ring.valid == 0) {
        return -1.0;
    }
    // The last pair checked on this thread; a NaN among the inputs never compares equal, so such
    // a pair is checked every time.
    thread_local bool known = false;
    thread_local InterferenceInputs lastInputs;
    thread_local double lastDepth = 0.0;
    const InterferenceInputs inputs = InputsOf(pinion, ring, a);
    if (known && inputs == lastInputs) {
        return lastDepth;
    }
    const GearData pinionCopy = Regenerate(pinion, 3);
    const GearData ringCopy = Regenerate(ring, 3);
    const double depth = pinionCopy.valid == 0 || ringCopy.valid == 0
                             ? -1.0
                             : InterferenceDepth(pinionCopy, ringCopy, a, 24);
    known = true;
    lastInputs = inputs;
    lastDepth = depth;
    return depth;
}
