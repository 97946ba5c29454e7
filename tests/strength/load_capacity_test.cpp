// The load capacity of a pair against a hand calculation: the figures below were worked out
// apart from the program, from the rating formulas and the gear geometry (base radii, tip
// radii, the involute function), for a spur pair m 2, z 20 / 40 at 60 mm, 20 mm wide, 100 Nm at
// 1000 /min, KA 1.25, grade 7, hobbed, oil, 42CrMo4 on both gears, 10000 h; and variations of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/external_outline.h"
#include "geometry/gear_setup.h"
#include "geometry/rack_outline.h"
#include "geometry/ring_outline.h"
#include "strength/load_capacity.h"
#include "texts/text_table.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

GearData MakeGear(double m, int64_t z, double x, double beta, double b, int64_t hand) {
    GearData gear;
    SetExternalGear(gear, m, z, x, 20.0, b, 0.0, 0.0, beta, hand);
    GenerateExternalGear(gear, 1);
    return gear;
}

StrengthInput HandInput() {
    StrengthInput input;
    input.torque = 100.0;
    input.speed = 1000.0;
    input.applicationFactor = 1.25;
    input.serviceLife = 10000.0;
    input.accuracyGrade = 7;
    input.flankFinish = 0;
    input.lubrication = 0;
    input.minSafetyPitting = 1.0;
    input.minSafetyRoot = 1.4;
    for (int i = 0; i < 2; ++i) {
        input.pittingLimit[i] = 750.0;
        input.rootLimit[i] = 300.0;
        input.elasticModulus[i] = 206000.0;
        input.poissonRatio[i] = 0.3;
    }
    return input;
}

// The transverse contact ratio of the unshifted pair at its reference centre distance: the
// path of contact from the two tip circles, over the base pitch.
double HandContactRatio() {
    const double rb1 = 20.0 * std::cos(20.0 * kDeg);
    const double rb2 = 40.0 * std::cos(20.0 * kDeg);
    const double path = std::sqrt(22.0 * 22.0 - rb1 * rb1) + std::sqrt(42.0 * 42.0 - rb2 * rb2) -
                        60.0 * std::sin(20.0 * kDeg);
    return path / (kPi * 2.0 * std::cos(20.0 * kDeg));
}

struct Rated {
    bool ok = false;
    StrengthInput input;
    StrengthResult result;
};

Rated RatePair(const GearData& g1, const GearData& g2, double a, double eps,
               StrengthInput input = HandInput(), PairKind kind = PairKind::External) {
    Rated r;
    r.input = input;
    r.ok = CalculateStrength(g1, g2, kind, a, eps, r.input, r.result, EnglishTexts());
    return r;
}

Rated RateHandPair(StrengthInput input = HandInput()) {
    return RatePair(MakeGear(2.0, 20, 0.0, 0.0, 20.0, 1), MakeGear(2.0, 40, 0.0, 0.0, 20.0, -1),
                    60.0, HandContactRatio(), input);
}

}  // namespace

TEST(LoadCapacity, RatesTheSpurPairAsTheHandCalculation) {
    const Rated r = RateHandPair();
    ASSERT_TRUE(r.ok) << r.result.message;
    const StrengthResult& s = r.result;
    EXPECT_EQ(s.valid, 1);
    EXPECT_NEAR(HandContactRatio(), 1.635186, 1e-6);
    EXPECT_DOUBLE_EQ(s.torque, 100.0);
    EXPECT_NEAR(s.tangentialForce, 5000.0, 1e-9);
    EXPECT_NEAR(s.pitchLineVelocity, 2.0943951, 1e-7);
    EXPECT_DOUBLE_EQ(s.ratio, 2.0);
    EXPECT_DOUBLE_EQ(s.speed2, 500.0);
    EXPECT_DOUBLE_EQ(s.faceWidth, 20.0);
    EXPECT_NEAR(s.KV, 1.0393614, 1e-7);
    EXPECT_NEAR(s.KHbeta, 1.1643824, 1e-7);
    EXPECT_NEAR(s.KFbeta, 1.1267156, 1e-7);
    EXPECT_DOUBLE_EQ(s.KHalpha, 1.0);
    EXPECT_DOUBLE_EQ(s.KFalpha, 1.0);
    EXPECT_NEAR(s.ZH, 2.4945732, 1e-7);
    EXPECT_NEAR(s.ZE, 189.8117, 1e-4);
    EXPECT_NEAR(s.Zeps, 0.8878465, 1e-7);
    EXPECT_DOUBLE_EQ(s.Zbeta, 1.0);
    EXPECT_DOUBLE_EQ(s.ZLVR, 0.85);
    EXPECT_NEAR(s.contactStress, 1583.1748, 1e-4);
    EXPECT_NEAR(s.Yeps, 0.7086634, 1e-7);
    EXPECT_DOUBLE_EQ(s.Ybeta, 1.0);
    EXPECT_DOUBLE_EQ(s.epsBeta, 0.0);
    EXPECT_DOUBLE_EQ(s.loadCycles[0], 6e8);
    EXPECT_DOUBLE_EQ(s.loadCycles[1], 3e8);
    EXPECT_NEAR(s.ZNT[0], 0.9266112, 1e-7);
    EXPECT_NEAR(s.ZNT[1], 0.9465231, 1e-7);
    EXPECT_NEAR(s.YNT[0], 0.8992879, 1e-7);
    EXPECT_NEAR(s.YNT[1], 0.9118636, 1e-7);
    EXPECT_NEAR(s.pittingStrength[0], 590.71462, 1e-5);
    EXPECT_NEAR(s.safetyPitting[0], 0.3731203, 1e-7);
    EXPECT_NEAR(s.safetyPitting[1], 0.3811383, 1e-7);
    for (int i = 0; i < 2; ++i) {
        // Ft / (b m) Yeps Ybeta KA KV KFbeta KFalpha, times the measured YF YS.
        EXPECT_NEAR(s.rootStress[i] / (s.YF[i] * s.YS[i]), 129.670433, 1e-5);
        EXPECT_NEAR(s.rootStrength[i], 300.0 * 2.0 * s.YNT[i], 1e-9);
        EXPECT_DOUBLE_EQ(s.YX[i], 1.0);
        EXPECT_DOUBLE_EQ(s.YF[i], s.rootSection[i].formFactor);
        EXPECT_DOUBLE_EQ(s.YS[i], s.rootSection[i].stressCorrection);
    }
    // The gears of 20 and 40 teeth, loaded at the tip: YF about 2.80 and 2.42.
    EXPECT_NEAR(s.YF[0], 2.80, 0.03);
    EXPECT_NEAR(s.YF[1], 2.42, 0.03);
    // The flank pressure grows with the square root of the load: 0.3731^2 of 100 Nm.
    EXPECT_NEAR(s.maxTorquePitting, 100.0 * 0.3731203 * 0.3731203, 1e-4);
    const double minSF = std::min(s.safetyRoot[0], s.safetyRoot[1]);
    EXPECT_NEAR(s.maxTorqueRoot, 100.0 * minSF / 1.4, 1e-9);
}

// The zone factor follows the working pressure angle: 2.495 for an unshifted 20-degree spur
// pair, 2.245 when x1 = x2 = 0.5 spreads the centres to 61.812 mm (alpha_w 24.197 degrees).
TEST(LoadCapacity, ZoneFactorFollowsTheWorkingPressureAngle) {
    const Rated unshifted = RateHandPair();
    ASSERT_TRUE(unshifted.ok);
    EXPECT_NEAR(unshifted.result.ZH, 2.495, 0.0005);
    const Rated shifted = RatePair(MakeGear(2.0, 20, 0.5, 0.0, 20.0, 1),
                                   MakeGear(2.0, 40, 0.5, 0.0, 20.0, -1), 61.812171, 1.5);
    ASSERT_TRUE(shifted.ok);
    EXPECT_NEAR(shifted.result.ZH, 2.245106, 2e-6);
    // A centre distance at which no line of action touches both base circles rates nothing.
    const Rated jammed = RatePair(MakeGear(2.0, 20, 0.0, 0.0, 20.0, 1),
                                  MakeGear(2.0, 40, 0.0, 0.0, 20.0, -1), 55.0, 1.5);
    EXPECT_FALSE(jammed.ok);
    EXPECT_EQ(jammed.result.message, "No valid input (geometry, torque or speed).");
}

// Steel on steel 189.8; steel on grey cast iron (E 120000, nu 0.26) 161.6.
TEST(LoadCapacity, ElasticityFactor) {
    StrengthInput input = HandInput();
    EXPECT_NEAR(RateHandPair(input).result.ZE, 189.8, 0.05);
    input.elasticModulus[1] = 120000.0;
    input.poissonRatio[1] = 0.26;
    EXPECT_NEAR(RateHandPair(input).result.ZE, 161.610, 0.001);
}

// Contact ratio factors: Z_eps = sqrt((4 - eps_a)/3 (1 - eps_b) + eps_b / eps_a) below an
// overlap of 1, sqrt(1 / eps_a) from there on; Y_eps = 0.25 + 0.75 cos^2(beta_b) / eps_a.
TEST(LoadCapacity, ContactRatioFactors) {
    const struct {
        const char* name;
        double beta, eps;
        double epsBeta, Zeps, Yeps;
    } kCases[] = {
        {"spur", 0.0, 1.635186, 0.0, std::sqrt((4.0 - 1.635186) / 3.0), 0.25 + 0.75 / 1.635186},
        {"spur, long contact", 0.0, 2.3, 0.0, std::sqrt(1.7 / 3.0), 0.25 + 0.75 / 2.3},
        {"helical, overlap 0.553", 10.0, 1.55, 0.5527393,
         std::sqrt((4.0 - 1.55) / 3.0 * (1.0 - 0.5527393) + 0.5527393 / 1.55),
         0.25 + 0.75 * 0.9733736 / 1.55},
        {"helical, overlap 1.089", 20.0, 1.45, 1.0886839, std::sqrt(1.0 / 1.45),
         0.25 + 0.75 * 0.8967060 / 1.45},
        // Beyond a contact ratio of 4 the first expression would be negative.
        {"spur, contact ratio 4.5", 0.0, 4.5, 0.0, std::sqrt(1.0 / 4.5), 0.25 + 0.75 / 4.5},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Rated r = RatePair(MakeGear(2.0, 20, 0.0, c.beta, 20.0, 1),
                                 MakeGear(2.0, 40, 0.0, c.beta, 20.0, -1),
                                 60.0 / std::cos(c.beta * kDeg), c.eps);
        ASSERT_TRUE(r.ok);
        EXPECT_NEAR(r.result.epsBeta, c.epsBeta, 1e-6);
        EXPECT_NEAR(r.result.Zeps, c.Zeps, 1e-6);
        EXPECT_NEAR(r.result.Yeps, c.Yeps, 1e-6);
    }
}

// Dynamic factor and the helix factors: KV between the spur and the helical line of the table
// by the overlap, the helical line from an overlap of 1; Z_beta = 1 / sqrt(cos beta);
// Y_beta = 1 - min(eps_b, 1) min(beta, 30) / 120.
TEST(LoadCapacity, DynamicAndHelixFactors) {
    const struct {
        double beta;
        double KV, Zbeta, Ybeta;
    } kCases[] = {
        {0.0, 1.0393614, 1.0, 1.0},
        {10.0, 1.0362615, 1.0076838, 0.9539384},
        {20.0, 1.0359183, 1.0315899, 1.0 - 20.0 / 120.0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.beta);
        const Rated r =
            RatePair(MakeGear(2.0, 20, 0.0, c.beta, 20.0, 1),
                     MakeGear(2.0, 40, 0.0, c.beta, 20.0, -1), 60.0 / std::cos(c.beta * kDeg), 1.5);
        ASSERT_TRUE(r.ok);
        EXPECT_NEAR(r.result.KV, c.KV, 1e-7);
        EXPECT_NEAR(r.result.Zbeta, c.Zbeta, 1e-7);
        EXPECT_NEAR(r.result.Ybeta, c.Ybeta, 1e-7);
    }
}

// Face load factor: b/d1 below 0.5 counts as 0.5; up to 25 mm the narrow-face term, above it
// the wide one.
TEST(LoadCapacity, FaceLoadFactor) {
    const struct {
        double b, KHbeta;
    } kCases[] = {{10.0, 1.1582056}, {25.0, 1.17996}, {25.1, 1.1801207}, {30.0, 1.1977904}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.b);
        const Rated r = RatePair(MakeGear(2.0, 20, 0.0, 0.0, c.b, 1),
                                 MakeGear(2.0, 40, 0.0, 0.0, 60.0, -1), 60.0, 1.635186);
        ASSERT_TRUE(r.ok);
        EXPECT_DOUBLE_EQ(r.result.faceWidth, c.b);  // the narrower gear carries
        EXPECT_NEAR(r.result.KHbeta, c.KHbeta, 1e-7);
    }
}

// Accuracy grades outside 5..10 are rated as the nearest of them and written back.
TEST(LoadCapacity, AccuracyGrade) {
    const struct {
        int64_t grade, rated;
        double KHalpha;
    } kCases[] = {{4, 5, 1.0}, {5, 5, 1.0},   {6, 6, 1.0},   {7, 7, 1.0}, {8, 8, 1.1},
                  {9, 9, 1.2}, {10, 10, 1.4}, {12, 10, 1.4}, {-3, 5, 1.0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.grade);
        StrengthInput input = HandInput();
        input.accuracyGrade = c.grade;
        const Rated r = RateHandPair(input);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.input.accuracyGrade, c.rated);
        EXPECT_DOUBLE_EQ(r.result.KHalpha, c.KHalpha);
        StrengthInput same = HandInput();
        same.accuracyGrade = c.rated;
        EXPECT_DOUBLE_EQ(r.result.KV, RateHandPair(same).result.KV);
    }
}

// Pinion and rack: no ratio, no second speed, q = 1, the working pressure angle is the
// pinion's transverse one and the curvature term 1; each rack tooth meets the pinion z1 / n
// times as often as a pinion tooth.
TEST(LoadCapacity, RackPair) {
    const GearData pinion = MakeGear(2.0, 20, 0.0, 0.0, 20.0, 1);
    GearData rack;
    GenerateRack(rack, 2.0, 20.0, 0.0, 1, 30, 15.0, 20.0, 0.0, 1);
    const Rated r = RatePair(pinion, rack, 0.0, 1.7688237, HandInput(), PairKind::Rack);
    ASSERT_TRUE(r.ok) << r.result.message;
    EXPECT_DOUBLE_EQ(r.result.ratio, 0.0);
    EXPECT_DOUBLE_EQ(r.result.speed2, 0.0);
    EXPECT_NEAR(r.result.KV, 1.0440074, 1e-7);
    EXPECT_NEAR(r.result.ZH, 2.4945732, 1e-7);
    EXPECT_NEAR(r.result.contactStress, 1258.4042, 1e-4);
    EXPECT_DOUBLE_EQ(r.result.loadCycles[1], 6e8 * 20.0 / 30.0);
    // The rack tooth, loaded at its tip: YF about 2.06, YS about 1.97.
    EXPECT_NEAR(r.result.YF[1], 2.06, 0.02);
    EXPECT_NEAR(r.result.YS[1], 1.97, 0.02);
}

// Pinion in a ring: the working pressure angle from the difference of the base radii, the
// curvature term (u - 1) / u.
TEST(LoadCapacity, InternalPair) {
    const GearData pinion = MakeGear(2.0, 20, 0.0, 0.0, 20.0, 1);
    GearData ring;
    GenerateRingGear(ring, 2.0, 60, 0.0, 20.0, 20.0, 6.0, 0.0, 0.0, 1, 1, 0.0);
    ASSERT_EQ(ring.valid, 1);
    const Rated r = RatePair(pinion, ring, 40.0, 1.9496623, HandInput(), PairKind::Internal);
    ASSERT_TRUE(r.ok) << r.result.message;
    EXPECT_DOUBLE_EQ(r.result.ratio, 3.0);
    EXPECT_NEAR(r.result.KV, 1.0417491, 1e-7);
    EXPECT_NEAR(r.result.ZH, 2.4945732, 1e-7);
    EXPECT_NEAR(r.result.contactStress, 983.89798, 1e-4);
    EXPECT_EQ(r.result.rootSection[1].found, 1);
    // The ring tooth is thick at its root: it is rated lower than the pinion's.
    EXPECT_LT(r.result.YF[1] * r.result.YS[1], r.result.YF[0] * r.result.YS[0]);
    // The ring's section lies outside its tip circle, inside its root circle.
    EXPECT_GT(-r.result.rootSection[1].criticalY, ring.ra);
    EXPECT_LT(-r.result.rootSection[1].criticalY, ring.rf);
}

// Large teeth: the size factor of the root falls from 1 above a module of 5 mm to 0.85.
TEST(LoadCapacity, SizeFactorOfTheRoot) {
    const struct {
        double m, YX;
    } kCases[] = {{5.0, 1.0}, {6.0, 0.994}, {30.0, 0.85}, {40.0, 0.85}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.m);
        const Rated r = RatePair(MakeGear(c.m, 20, 0.0, 0.0, 10.0 * c.m, 1),
                                 MakeGear(c.m, 40, 0.0, 0.0, 10.0 * c.m, -1), 30.0 * c.m, 1.635);
        ASSERT_TRUE(r.ok);
        EXPECT_NEAR(r.result.YX[0], c.YX, 1e-12);
        EXPECT_NEAR(r.result.YX[1], c.YX, 1e-12);
    }
}

// Life factors: the static value up to 10^5 (root 10^4, reduced 10^3) cycles, 1 at the knee,
// 0.85 from 10^10 cycles on; in between straight lines in log-log scale.
TEST(LoadCapacity, LifeFactors) {
    const struct {
        double cycles;
        bool reduced;
        double ZNT, YNT;
    } kCases[] = {
        {1e3, false, 1.6, 2.5},
        {1e4, false, 1.6, 2.5},
        {1e5, false, 1.6, std::pow(30.0, std::log(2.5) / std::log(300.0))},
        {5e5, false, 1.4166341, 1.3335429},
        {1e6, false, 1.3442843, 1.1930199},
        {3e6, false, std::pow(50.0 / 3.0, std::log(1.6) / std::log(500.0)), 1.0},
        {5e7, false, 1.0, std::pow(3.0 / 50.0, std::log(1.0 / 0.85) / std::log(1e4 / 3.0))},
        {1e9, false, 0.9122053, 0.8901311},
        {1e10, false, 0.85, 0.85},
        {1e13, false, 0.85, 0.85},
        {1e3, true, 1.3, 1.6},
        {1e5, true, 1.3, std::pow(30.0, std::log(1.6) / std::log(3000.0))},
        {1e6, true, 1.0625858, 1.0666177},
        {2e6, true, 1.0, std::pow(1.5, std::log(1.6) / std::log(3000.0))},
        {1e9, true, 0.8881784, 0.8901311},
        {2e10, true, 0.85, 0.85},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.cycles) + (c.reduced ? " reduced" : ""));
        EXPECT_NEAR(LifeFactorPitting(c.cycles, c.reduced), c.ZNT, 1e-7);
        EXPECT_NEAR(LifeFactorRoot(c.cycles, c.reduced), c.YNT, 1e-7);
    }
}

TEST(LoadCapacity, RefusesWhatCannotBeRated) {
    const GearData g1 = MakeGear(2.0, 20, 0.0, 0.0, 20.0, 1);
    const GearData g2 = MakeGear(2.0, 40, 0.0, 0.0, 20.0, -1);
    const struct {
        const char* name;
        double torque, speed;
        bool outline2;
    } kCases[] = {{"no speed", 100.0, 0.0, true},
                  {"no torque", 0.0, 1000.0, true},
                  {"negative torque", -5.0, 1000.0, true},
                  {"negative speed", 100.0, -1000.0, true},
                  {"no outline", 100.0, 1000.0, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StrengthInput input = HandInput();
        input.torque = c.torque;
        input.speed = c.speed;
        for (Lang lang : {Lang::En, Lang::Nl}) {
            StrengthResult result;
            result.valid = 1;
            EXPECT_FALSE(CalculateStrength(g1, c.outline2 ? g2 : GearData{}, PairKind::External,
                                           60.0, 1.6, input, result, TextsFor(lang)));
            EXPECT_EQ(result.valid, 0);
            EXPECT_EQ(result.message,
                      lang == Lang::En ? "No valid input (geometry, torque or speed)."
                                       : "Geen geldige invoer (geometrie, koppel of toerental).");
            EXPECT_EQ(result.tangentialForce, 0.0);  // nothing else is computed
        }
    }
}

// A mating gear whose root cannot be rated: its auxiliary outline cannot be generated. The
// flank is rated all the same, the result stays invalid.
TEST(LoadCapacity, NoRootSectionKeepsTheFlankFigures) {
    const GearData g1 = MakeGear(2.0, 20, 0.0, 0.0, 20.0, 1);
    GearData g2 = MakeGear(2.0, 40, 0.0, 0.0, 20.0, -1);
    g2.x = -20.0;  // the virtual gear of this shift would have its root circle below its centre
    for (Lang lang : {Lang::En, Lang::Nl}) {
        StrengthInput input = HandInput();
        StrengthResult result;
        EXPECT_FALSE(CalculateStrength(g1, g2, PairKind::External, 60.0, HandContactRatio(), input,
                                       result, TextsFor(lang)));
        EXPECT_EQ(result.valid, 0);
        EXPECT_EQ(result.message,
                  lang == Lang::En
                      ? "Critical root section not found (unusual tooth shape)."
                      : "Kritieke tandvoetdoorsnede niet gevonden (ongewone tandvorm).");
        EXPECT_NEAR(result.contactStress, 1583.1748, 1e-4);
        EXPECT_EQ(result.rootSection[0].found, 1);
        EXPECT_EQ(result.rootSection[1].found, 0);
    }
}

// Zero endurance limits are not refused: they give zero strength and zero safety.
TEST(LoadCapacity, ZeroLimitsGiveZeroSafety) {
    StrengthInput input = HandInput();
    input.pittingLimit[0] = 0.0;
    input.rootLimit[1] = 0.0;
    const Rated r = RateHandPair(input);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.result.safetyPitting[0], 0.0);
    EXPECT_EQ(r.result.safetyRoot[1], 0.0);
    EXPECT_EQ(r.result.maxTorquePitting, 0.0);
    EXPECT_EQ(r.result.maxTorqueRoot, 0.0);
}

// Lubrication and finish: hobbed 0.85, ground 1.0; grease 0.9 and dry 0.7 of that.
TEST(LoadCapacity, LubricationAndFinish) {
    const struct {
        int64_t finish, lubrication;
        double ZLVR;
    } kCases[] = {{0, 0, 0.85}, {1, 0, 1.0}, {0, 1, 0.765}, {1, 2, 0.7}, {0, 2, 0.595}};
    for (const auto& c : kCases) {
        StrengthInput input = HandInput();
        input.flankFinish = c.finish;
        input.lubrication = c.lubrication;
        const Rated r = RateHandPair(input);
        ASSERT_TRUE(r.ok);
        EXPECT_NEAR(r.result.ZLVR, c.ZLVR, 1e-12);
        EXPECT_NEAR(r.result.pittingStrength[0], 750.0 * r.result.ZNT[0] * c.ZLVR, 1e-9);
    }
}
