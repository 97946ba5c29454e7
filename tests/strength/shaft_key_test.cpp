// The preliminary shaft and key sizing: the DIN 748 series, the torsion diameter, the bearing
// length of the key in a bore with hubs, the bearing pressure against the weakest material and
// every advice, in both languages. Figures worked out by hand for a gear of 20 mm face width
// with a 30 mm bore, a DIN 6885 key 8 x 7 (bearing height 3.0) and a 10 mm hub on each side.
#include "strength/shaft_key.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/external_outline.h"
#include "geometry/gear_setup.h"
#include "hub/keyway.h"
#include "texts/text_table.h"

namespace {

GearData KeyedGear(double bore, int64_t keyway, int64_t hub) {
    GearData gear;
    SetExternalGear(gear, 2.0, 60, 0.0, 20.0, 20.0, bore, 0.0, 0.0, 1);
    GenerateExternalGear(gear, 1);
    HubInput input;
    input.keyway = static_cast<KeywayKind>(keyway);
    input.hub = static_cast<HubSide>(hub);
    input.hubLength = 10.0;
    ApplyHubAndKeyway(input, gear, EnglishTexts());
    return gear;
}

// 90 % of the yield strength of 42CrMo4 quenched and tempered.
constexpr double kHubLimit = 675.0;

}  // namespace

TEST(ShaftKey, StandardShaftDiameters) {
    const struct {
        double d, standard;
    } kCases[] = {{0.0, 6.0},
                  {5.0, 6.0},
                  {6.0, 6.0},
                  {23.35, 24.0},
                  {24.0, 24.0},
                  {24.0000000005, 24.0},
                  {24.01, 25.0},
                  {55.5, 56.0},
                  {70.5, 71.0},
                  {249.0, 250.0},
                  {250.0000000001, 250.0},
                  {251.3, 252.0},
                  {400.0, 400.0}};
    for (const auto& c : kCases) {
        EXPECT_DOUBLE_EQ(StandardShaftDiameter(c.d), c.standard) << c.d;
    }
}

TEST(ShaftKey, KeyInABoreWithHubsOnBothSides) {
    const GearData gear = KeyedGear(30.0, 1, 3);
    ASSERT_TRUE(HasKeyway(gear));
    ASSERT_EQ(gear.keyWidth, 8.0);
    const ShaftKeyResult r =
        CheckShaftAndKey(gear, 100.0, 1.0, 40.0, 490.0, kHubLimit, 1, 0.0, EnglishTexts());
    EXPECT_EQ(r.valid, 1);
    EXPECT_EQ(r.hasKey, 1);
    // (16000 T / (pi tau))^(1/3) = (1600000 / (40 pi))^(1/3).
    EXPECT_NEAR(r.dMin, 23.3508865, 1e-7);
    EXPECT_DOUBLE_EQ(r.dStandard, 24.0);
    EXPECT_DOUBLE_EQ(r.bore, 30.0);
    EXPECT_DOUBLE_EQ(r.bearingHeight, 3.0);
    EXPECT_DOUBLE_EQ(r.hubTotalLength, 40.0);
    EXPECT_DOUBLE_EQ(r.keyLength, 40.0);
    EXPECT_DOUBLE_EQ(r.bearingLength, 32.0);
    // The key steel's 387 N/mm² is below the shaft's 0.9 * 490 and the hub's 675.
    EXPECT_DOUBLE_EQ(r.pressurePerm, 387.0);
    // 2000 T / d over k l: 6666.7 N on 3 x 32 mm.
    EXPECT_NEAR(r.pressure, 69.444444, 1e-6);
    EXPECT_NEAR(r.safety, 5.5728, 1e-9);
    EXPECT_NEAR(r.requiredKeyLength, 13.742176, 1e-6);
    EXPECT_EQ(r.message, "1 key is sufficient");
}

// Every advice, with the key lengths it names written with one decimal.
TEST(ShaftKey, Advice) {
    const struct {
        const char* name;
        double torque;
        int64_t keys;
        double keyLength;
        double safety;
        const char* english;
        const char* dutch;
    } kCases[] = {
        {"one key enough", 100.0, 1, 0.0, 5.5728, "1 key is sufficient", "1 spie volstaat"},
        {"two keys enough", 500.0, 2, 0.0, 1.67184, "2 keys (180 degrees) are sufficient",
         "2 spieen (180 graden) volstaan"},
        {"a second key would do", 696.6, 1, 0.0, 0.8,
         "2 keys (180 degrees) needed, or a key length of at least 48.0 mm",
         "2 spieen (180 graden) nodig, of een spielengte van ten minste 48.0 mm"},
        {"short key, longer fits", 375.0, 1, 20.0, 0.55728, "make the key longer: at least 29.5 mm",
         "spie langer maken: ten minste 29.5 mm"},
        {"two short keys at 0.9, longer fits", 638.55, 2, 30.0, 0.9,
         "make the key longer: at least 32.4 mm", "spie langer maken: ten minste 32.4 mm"},
        {"two full keys at 0.9", 928.8, 2, 0.0, 0.9,
         "key overloaded: larger shaft, longer hub (key 43.6 mm needed) or spline",
         "spie te zwaar belast: grotere as, langere naaf (spie 43.6 mm nodig) of spievertanding"},
        {"key shorter than its width", 100.0, 1, 6.0, 0.0,
         "key shorter than its width: no bearing length",
         "spie korter dan haar breedte: geen dragende lengte"},
    };
    const GearData gear = KeyedGear(30.0, 1, 3);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        for (Lang lang : {Lang::En, Lang::Nl}) {
            const ShaftKeyResult r = CheckShaftAndKey(gear, c.torque, 1.0, 40.0, 490.0, kHubLimit,
                                                      c.keys, c.keyLength, TextsFor(lang));
            EXPECT_NEAR(r.safety, c.safety, 1e-9);
            EXPECT_EQ(r.message, lang == Lang::En ? c.english : c.dutch);
        }
    }
    const ShaftKeyResult tooShort =
        CheckShaftAndKey(gear, 100.0, 1.0, 40.0, 490.0, kHubLimit, 1, 6.0, EnglishTexts());
    EXPECT_EQ(tooShort.pressure, 0.0);
    EXPECT_DOUBLE_EQ(tooShort.bearingLength, -2.0);
}

TEST(ShaftKey, KeyLengthKeysAndLimits) {
    const GearData gear = KeyedGear(30.0, 1, 3);
    // A key longer than the bore is as long as the bore.
    EXPECT_DOUBLE_EQ(
        CheckShaftAndKey(gear, 100.0, 1.0, 40.0, 490.0, kHubLimit, 1, 60.0, EnglishTexts())
            .keyLength,
        40.0);
    // Three keys are rated as two, none as one.
    EXPECT_EQ(
        CheckShaftAndKey(gear, 100.0, 1.0, 40.0, 490.0, kHubLimit, 3, 0.0, EnglishTexts()).keys, 2);
    EXPECT_EQ(
        CheckShaftAndKey(gear, 100.0, 1.0, 40.0, 490.0, kHubLimit, 0, 0.0, EnglishTexts()).keys, 1);
    // S235: the shaft's 0.9 * 235 is the weakest.
    EXPECT_DOUBLE_EQ(
        CheckShaftAndKey(gear, 100.0, 1.0, 25.0, 235.0, kHubLimit, 1, 0.0, EnglishTexts())
            .pressurePerm,
        211.5);
    // A brittle gear body: the 125 N/mm² the caller passes.
    EXPECT_DOUBLE_EQ(
        CheckShaftAndKey(gear, 100.0, 1.0, 40.0, 490.0, 125.0, 1, 0.0, EnglishTexts()).pressurePerm,
        125.0);
    // KA enters the torsion diameter and the pressure.
    const ShaftKeyResult shocks =
        CheckShaftAndKey(gear, 100.0, 2.0, 40.0, 490.0, kHubLimit, 1, 0.0, EnglishTexts());
    EXPECT_NEAR(shocks.dMin, 23.3508865 * std::cbrt(2.0), 1e-6);
    EXPECT_NEAR(shocks.pressure, 2.0 * 69.444444, 1e-5);
    // One hub only: face width and one hub length.
    EXPECT_DOUBLE_EQ(CheckShaftAndKey(KeyedGear(30.0, 1, 1), 100.0, 1.0, 40.0, 490.0, kHubLimit, 1,
                                      0.0, EnglishTexts())
                         .hubTotalLength,
                     30.0);
}

TEST(ShaftKey, WithoutKeyOrLoad) {
    for (Lang lang : {Lang::En, Lang::Nl}) {
        const TextTable& texts = TextsFor(lang);
        const ShaftKeyResult bore = CheckShaftAndKey(KeyedGear(30.0, 0, 0), 100.0, 1.0, 40.0, 490.0,
                                                     kHubLimit, 1, 0.0, texts);
        EXPECT_EQ(bore.valid, 1);
        EXPECT_EQ(bore.hasKey, 0);
        EXPECT_EQ(
            bore.message,
            lang == Lang::En
                ? "no keyway: shaft-hub connection (press fit, clamp or spline) not calculated"
                : "geen spiebaan: as-naafverbinding (pers-, klem- of spievertanding) niet "
                  "berekend");
        const ShaftKeyResult solid = CheckShaftAndKey(KeyedGear(0.0, 0, 0), 100.0, 1.0, 40.0, 490.0,
                                                      kHubLimit, 1, 0.0, texts);
        EXPECT_EQ(solid.message,
                  lang == Lang::En ? "no bore: gear solid on the shaft, or enter a bore"
                                   : "geen boring: wiel op de as (massief) of boring nog opgeven");
    }
    // No torque or no permissible stress: nothing is sized.
    for (const auto& [torque, tau] : {std::pair{0.0, 40.0}, {-1.0, 40.0}, {100.0, 0.0}}) {
        const ShaftKeyResult r = CheckShaftAndKey(KeyedGear(30.0, 1, 3), torque, 1.0, tau, 490.0,
                                                  kHubLimit, 1, 0.0, EnglishTexts());
        EXPECT_EQ(r.valid, 0);
        EXPECT_EQ(r.dMin, 0.0);
        EXPECT_EQ(r.message, "");
    }
}
