// Racks: the worked example, pointed teeth, the exact length of long racks, the racks that cannot
// be made, and the properties of the outline over a grid of rack data.
#include "geometry/rack_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

struct RackInputs {
    double mn = 2.0;
    double alphaNDeg = 20.0;
    double betaDeg = 0.0;
    int64_t hand = 1;
    int64_t n = 20;
    double Hp = 15.0;
    double b = 20.0;
    double As = 0.0;
    int d = 1;
};

GearData Rack(const RackInputs& in) {
    GearData g;
    GenerateRack(g, in.mn, in.alphaNDeg, in.betaDeg, in.hand, in.n, in.Hp, in.b, in.As, in.d);
    return g;
}

std::string Describe(const RackInputs& in) {
    std::ostringstream s;
    s << "mn=" << in.mn << " an=" << in.alphaNDeg << " beta=" << in.betaDeg << " n=" << in.n
      << " Hp=" << in.Hp << " As=" << in.As << " d=" << in.d;
    return s.str();
}

double Cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Closed segments ab and cd share at least one point (collinear overlaps included).
bool SegmentsMeet(Point a, Point b, Point c, Point d) {
    const auto sign = [](double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); };
    const auto within = [](Point p, Point q, Point r) {
        return std::min(q.x, r.x) <= p.x && p.x <= std::max(q.x, r.x) &&
               std::min(q.y, r.y) <= p.y && p.y <= std::max(q.y, r.y);
    };
    const int o1 = sign(Cross(a, b, c));
    const int o2 = sign(Cross(a, b, d));
    const int o3 = sign(Cross(c, d, a));
    const int o4 = sign(Cross(c, d, b));
    if (o1 != o2 && o3 != o4) {
        return true;
    }
    return (o1 == 0 && within(c, a, b)) || (o2 == 0 && within(d, a, b)) ||
           (o3 == 0 && within(a, c, d)) || (o4 == 0 && within(b, c, d));
}

// Checks the outline of a rack; an empty text when every property holds. The flank and rounding
// are checked against the basic rack in the normal section: straight flanks at the normal
// pressure angle, roundings of radius 0.38 mn tangent to the root line and to the flank.
std::string CheckRack(const GearData& g, const RackInputs& in) {
    std::ostringstream fail;
    const ToothProfile& segs = g.segments;
    const double cosB = std::cos(in.betaDeg * kDeg);
    const double L = g.rackLength;
    const double hf = 1.25 * in.mn;
    const double rho = 0.38 * in.mn;
    const double tanAn = std::tan(in.alphaNDeg * kDeg);
    const double tol = 1e-12 * std::max(L, in.Hp);

    std::vector<Point> poly;
    for (std::size_t i = 0; i < segs.size(); ++i) {
        const ProfileSegment& s = segs[i];
        const ProfileSegment& next = segs[(i + 1) % segs.size()];
        if (s.size() < 2 || s.back().x != next.front().x || s.back().y != next.front().y) {
            fail << "segment " << i << " does not end where the next one starts";
            return fail.str();
        }
        for (const Point& p : s) {
            if (!(p.x >= -tol && p.x <= L + tol && p.y >= -in.Hp - tol && p.y <= g.ra + tol)) {
                fail << "point (" << p.x << ", " << p.y << ") outside the rack's box";
                return fail.str();
            }
        }
        poly.insert(poly.end(), s.begin(), s.end() - 1);
    }
    double area2 = 0.0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point a = poly[i];
        const Point b = poly[(i + 1) % poly.size()];
        area2 += a.x * b.y - b.x * a.y;
        if (a.x == b.x && a.y == b.y) {
            return "repeated point";
        }
    }
    if (!(area2 > 0.0)) {
        return "outline does not turn counter-clockwise";
    }
    const std::size_t m = poly.size();
    for (std::size_t e = 0; e < m; ++e) {
        for (std::size_t f = e + 2; f < m; ++f) {
            if ((f + 1) % m == e) {
                continue;
            }
            if (SegmentsMeet(poly[e], poly[(e + 1) % m], poly[f], poly[(f + 1) % m])) {
                fail << "outline crosses itself at edges " << e << " and " << f;
                return fail.str();
            }
        }
    }

    // Every tooth: on its right side, rounding then flank, seen in the normal section relative
    // to the tooth centre line.
    const double pt = kPi * in.mn / cosB;
    for (int64_t j = 0; j < in.n; ++j) {
        const double u = (static_cast<double>(j) + 0.5) * pt;
        for (const ProfileSegment& s : segs) {
            const bool rounding = s.size() > 2;
            const double mx = ((s.front().x + s.back().x) / 2.0 - u) * cosB;
            if (!(mx > 0.0 && mx < pt * cosB / 2.0)) {
                continue;  // not on the right side of this tooth
            }
            if (rounding) {
                // Circle centre rho above the root line, its lowest point the first point.
                const Point c{(s.front().x - u) * cosB, -hf + rho};
                for (const Point& p : s) {
                    const double r = std::hypot((p.x - u) * cosB - c.x, p.y - c.y);
                    if (!(std::abs(r - rho) < 1e-9 * in.mn)) {
                        fail << "rounding point " << r - rho << " off its circle, tooth " << j;
                        return fail.str();
                    }
                }
                // Tangent to the flank: the flank line x = s2 - y tan an lies rho from the centre.
                const double s2 = (kPi * in.mn / 2.0 - in.As) / 2.0;
                const double distance = (s2 - c.y * tanAn - c.x) * std::cos(in.alphaNDeg * kDeg);
                if (!(std::abs(std::abs(distance) - rho) < 1e-9 * in.mn)) {
                    fail << "rounding not tangent to the flank, tooth " << j;
                    return fail.str();
                }
            } else if (s.front().y != s.back().y && s.front().x != s.back().x) {
                // A flank: straight, at the pressure angle.
                const double dx = (s.back().x - s.front().x) * cosB;
                const double dy = s.back().y - s.front().y;
                if (!(std::abs(dx / dy + tanAn) < 1e-9)) {
                    fail << "flank at the wrong angle, tooth " << j;
                    return fail.str();
                }
            }
        }
    }
    return {};
}

}  // namespace

TEST(Rack, MatchesTheWorkedExample) {
    const GearData g = Rack(RackInputs{});
    ASSERT_EQ(g.valid, 1);
    EXPECT_EQ(g.isRack, 1);
    EXPECT_EQ(g.isInternal, 0);
    EXPECT_NEAR(g.rackLength, 125.664, 5e-4);
    EXPECT_NEAR(g.st, kPi, 1e-12);
    EXPECT_NEAR(g.sa, 1.686, 5e-4);
    EXPECT_NEAR(g.ra, 2.0, 1e-12);
    EXPECT_NEAR(g.rf, 2.5, 1e-12);
    EXPECT_EQ(g.pointed, 0);
    EXPECT_EQ(g.r, 0.0);
    EXPECT_EQ(g.rackHeight, 15.0);
    // Back, right end, then per tooth root flat, rounding, flank, tip flat, flank, rounding,
    // then the last root flat and the left end.
    ASSERT_EQ(g.segments.size(), 124u);
    EXPECT_EQ(g.segments[0].front().x, 0.0);
    EXPECT_EQ(g.segments[0].front().y, -15.0);
    const std::size_t sizes[] = {2, 7, 2, 2, 2, 7};
    for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_EQ(g.segments[2 + j].size(), sizes[j]) << "segment " << 2 + j;
    }
    EXPECT_EQ(CheckRack(g, RackInputs{}), "");
}

TEST(Rack, PointedTeeth) {
    // An allowance of 2 mm leaves a half tooth of 0.5708 mm on the datum line, less than the
    // flanks need to reach the tip line: they meet at 0.5708 / tan 20 deg = 1.568 mm.
    RackInputs in;
    in.As = 2.0;
    const GearData g = Rack(in);
    ASSERT_EQ(g.valid, 1);
    EXPECT_EQ(g.pointed, 1);
    EXPECT_NEAR(g.ra, (kPi - 2.0) / 2.0 / std::tan(20.0 * kDeg), 1e-12);
    EXPECT_EQ(g.sa, 0.0);
    EXPECT_EQ(g.segments.size(), 4u + 5u * 20u);
    // The two flanks of the first tooth meet on its centre line.
    const double u = kPi * 2.0 * 19.5;
    bool found = false;
    for (const ProfileSegment& s : g.segments) {
        found = found || (std::abs(s.back().x - u) < 1e-12 && s.back().y == g.ra);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(CheckRack(g, in), "");
}

TEST(Rack, HelixShiftAndLength) {
    RackInputs in;
    in.betaDeg = -20.0;  // the sign is carried by the hand
    in.hand = -1;
    const GearData g = Rack(in);
    ASSERT_EQ(g.valid, 1);
    EXPECT_NEAR(g.beta, 20.0 * kDeg, 1e-15);
    EXPECT_NEAR(g.helixShift, -7.279, 5e-4);
    RackInputs noHand;
    noHand.hand = 0;
    EXPECT_EQ(Rack(noHand).hand, 1);
}

// However long the rack, its length is exactly n pitches and every tooth sits at its place.
TEST(Rack, LongRackKeepsItsPitch) {
    RackInputs in;
    in.n = 2000;
    in.betaDeg = 17.3;
    in.mn = 0.7;
    const GearData g = Rack(in);
    ASSERT_EQ(g.valid, 1);
    const double pt = kPi * 0.7 / std::cos(17.3 * kDeg);
    EXPECT_EQ(g.rackLength, 2000.0 * pt);
    double xMin = 1e300;
    double xMax = -1e300;
    std::vector<double> tipCentres;
    for (const ProfileSegment& s : g.segments) {
        for (const Point& p : s) {
            xMin = std::min(xMin, p.x);
            xMax = std::max(xMax, p.x);
        }
        if (s.size() == 2 && s.front().y == g.ra && s.back().y == g.ra) {
            tipCentres.push_back((s.front().x + s.back().x) / 2.0);
        }
    }
    EXPECT_EQ(xMin, 0.0);
    EXPECT_EQ(xMax, g.rackLength);
    ASSERT_EQ(tipCentres.size(), 2000u);
    std::sort(tipCentres.begin(), tipCentres.end());
    for (std::size_t j = 0; j < tipCentres.size(); ++j) {
        ASSERT_NEAR(tipCentres[j], (static_cast<double>(j) + 0.5) * pt, 1e-12 * g.rackLength)
            << "tooth " << j;
    }
}

TEST(Rack, RacksThatCannotBeMade) {
    struct Case {
        const char* name;
        RackInputs in;
    };
    RackInputs noModule;
    noModule.mn = 0.0;
    RackInputs noTeeth;
    noTeeth.n = 0;
    RackInputs steep;
    steep.betaDeg = 85.0;
    RackInputs backOnRoot;  // Hp = hf = 1.25 mn
    backOnRoot.Hp = 2.5;
    RackInputs unreadableHeight;
    unreadableHeight.Hp = std::nan("");
    RackInputs roundingsOverlap;  // above about 23.16 degrees no root flat is left
    roundingsOverlap.alphaNDeg = 25.0;
    RackInputs thickTeeth;  // a negative allowance as large: the same
    thickTeeth.As = -0.8;
    // An allowance beyond a whole tooth: the flanks would meet below the roundings.
    RackInputs noFlank;
    noFlank.As = 5.0;
    RackInputs unreadableAllowance;
    unreadableAllowance.As = std::nan("");
    const Case cases[] = {
        {"no module", noModule},
        {"no teeth", noTeeth},
        {"helix angle 85 degrees", steep},
        {"back on the root line", backOnRoot},
        {"height not a number", unreadableHeight},
        {"roundings overlap at 25 degrees", roundingsOverlap},
        {"teeth too thick for the roundings", thickTeeth},
        {"no flank left", noFlank},
        {"allowance not a number", unreadableAllowance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearData g;
        g.segments = {{{1.0, 0.0}, {0.0, 1.0}}};
        g.valid = 1;
        GenerateRack(g, c.in.mn, c.in.alphaNDeg, c.in.betaDeg, c.in.hand, c.in.n, c.in.Hp, c.in.b,
                     c.in.As, c.in.d);
        EXPECT_EQ(g.valid, 0);
        EXPECT_TRUE(g.segments.empty());
        EXPECT_EQ(g.isRack, 1);
    }
}

TEST(Rack, OutlineHoldsOverTheDesignRange) {
    std::vector<std::string> faults;
    int valid = 0;
    int pointed = 0;
    int cases = 0;
    for (const double mn : {0.5, 2.0, 7.0}) {
        for (const double an : {10.0, 14.5, 20.0, 23.0}) {
            for (const double beta : {0.0, 20.0, 45.0}) {
                for (const double as : {-0.1, 0.0, 0.3, 1.0}) {
                    for (const int64_t n : {1, 2, 7}) {
                        for (const double hp : {1.26, 3.0}) {
                            RackInputs in;
                            in.mn = mn;
                            in.alphaNDeg = an;
                            in.betaDeg = beta;
                            in.As = as * mn;
                            in.n = n;
                            in.Hp = hp * mn;
                            in.d = cases % 3 == 0 ? 3 : 1;
                            ++cases;
                            const GearData g = Rack(in);
                            if (g.valid == 0) {
                                continue;
                            }
                            ++valid;
                            pointed += g.pointed != 0 ? 1 : 0;
                            const std::string fault = CheckRack(g, in);
                            if (!fault.empty()) {
                                faults.push_back(Describe(in) + ": " + fault);
                            }
                        }
                    }
                }
            }
        }
    }
    for (std::size_t i = 0; i < std::min<std::size_t>(faults.size(), 20); ++i) {
        ADD_FAILURE() << faults[i];
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << valid << " racks break a property";
    EXPECT_GT(valid, cases * 9 / 10);
    EXPECT_GT(pointed, 0);
}
