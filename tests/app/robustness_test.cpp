// Random and hostile use of the whole headless program: texts of every kind typed into every
// field of the four tabs, the hub window and the strength window, choices, clicks, result rows,
// the wheel, drags and fits, the timer. After every action nothing may have crashed, and no
// report, label, list row, title, drawn text or field the program wrote may hold NaN,
// infinity or a number of more than 12 integer digits.
//
// DENTARO_ROBUSTNESS_ACTIONS sets the number of actions (default 30000); a failure names
// the seed and the action that led to it, so that it can be replayed.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "support/scripted_platform.h"
#include "texts/text_table.h"

namespace {

const int kTextFields[] = {
    ctl::kPairCentreDistance,
    ctl::kPairRatio,
    ctl::kPairPressureAngle,
    ctl::kPairBeta,
    ctl::kPairTolerance,
    ctl::kPairShiftMin,
    ctl::kPairShiftMax,
    ctl::kPairZMin,
    ctl::kPairX1,
    ctl::kPairFaceWidth,
    ctl::kPairBacklash,
    ctl::kPairBore1,
    ctl::kPairBore2,
    ctl::kSingleModule,
    ctl::kSingleTeeth,
    ctl::kSingleShift,
    ctl::kSinglePressureAngle,
    ctl::kSingleBeta,
    ctl::kSingleFaceWidth,
    ctl::kSingleAllowance,
    ctl::kSingleBore,
    ctl::kHubKeyWidth1,
    ctl::kHubKeyDepth1,
    ctl::kHubDiameter1,
    ctl::kHubLength1,
    ctl::kHubKeyWidth2,
    ctl::kHubKeyDepth2,
    ctl::kHubDiameter2,
    ctl::kHubLength2,
    ctl::kStlTolerance,
    ctl::kStrengthLoadValue,
    ctl::kStrengthSpeed,
    ctl::kStrengthApplicationFactor,
    ctl::kStrengthLife,
    ctl::kStrengthMinSH,
    ctl::kStrengthMinSF,
    ctl::kStrengthSigmaHlim1,
    ctl::kStrengthSigmaFlim1,
    ctl::kStrengthE1,
    ctl::kStrengthNu1,
    ctl::kStrengthSigmaHlim2,
    ctl::kStrengthSigmaFlim2,
    ctl::kStrengthE2,
    ctl::kStrengthNu2,
    ctl::kStrengthTauPermissible,
    ctl::kStrengthShaftYield,
    ctl::kStrengthKeyLength,
};

const int kChoices[] = {
    ctl::kTabs,
    ctl::kPairHand,
    ctl::kPairBetaSearch,
    ctl::kPairSeries2,
    ctl::kSingleHand,
    ctl::kRotate,
    ctl::kSpeed,
    ctl::kLineOfAction,
    ctl::kHubKeyway1,
    ctl::kHubChoice1,
    ctl::kHubKeyway2,
    ctl::kHubChoice2,
    ctl::kPairList,
    ctl::kExportChoice,
    ctl::kStrengthLoadChoice,
    ctl::kStrengthAccuracy,
    ctl::kStrengthFinish,
    ctl::kStrengthLubrication,
    ctl::kStrengthMaterial1,
    ctl::kStrengthMaterial2,
    ctl::kStrengthShaftMaterial,
    ctl::kStrengthKeyCount,
};

const int kButtons[] = {ctl::kPairCalculate, ctl::kHubButton, ctl::kHubClose,
                        ctl::kStrength,      ctl::kStrength,  ctl::kStrengthCopyReport,
                        ctl::kStrengthClose};

// What a user, a careless script or a hostile file may type.
const char* const kHostileTexts[] = {
    "",
    " ",
    "\t",
    "0",
    "-0",
    "1e308",
    "-1e308",
    "1e-320",
    "-1e-320",
    "nan",
    "NaN",
    "inf",
    "-inf",
    "1e19",
    "abc",
    "2mm",
    "1,5",
    "1.000,5",
    "99999999999",
    "-5",
    "3",
    "1000",
    "1001",
    "0.0001",
    "45",
    "45.0001",
    "1e-7",
    ",",
    ".",
    "+",
    "-",
    "e5",
    "12.7",
    "-3",
    "400",
    "0x10",
    "1e",
    "--1",
    "35",
    "10",
    "9223372036854775807",
    "-9223372036854775808",
    "18446744073709551616",
};

std::string RandomNumberText(std::mt19937_64& random) {
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::ostringstream out;
    switch (kind(random)) {
        case 0:  // a plausible small value
            out << unit(random) * 60.0 - 5.0;
            break;
        case 1:  // any order of magnitude, either sign
            out << (unit(random) < 0.5 ? "-" : "") << std::pow(10.0, unit(random) * 40.0 - 20.0);
            break;
        case 2:  // a whole number
            out << static_cast<int64_t>(unit(random) * 1200.0) - 100;
            break;
        default:  // a decimal comma
            out << static_cast<int>(unit(random) * 50.0) << ','
                << static_cast<int>(unit(random) * 99.0);
            break;
    }
    return out.str();
}

// The first absurd figure in a text: NaN, infinity, or a number with more than 12 integer
// digits; "" when there is none.
std::string AbsurdFigure(const std::string& text) {
    std::string lower;
    for (char c : text) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char* word : {"nan", "inf"}) {
        if (lower.find(word) != std::string::npos) {
            return word;
        }
    }
    size_t run = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++run;
            continue;
        }
        if (run > 12) {
            return text.substr(i - run, run);
        }
        // The digits after a decimal point are not integer digits.
        if (i < text.size() && text[i] == '.') {
            while (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
                ++i;
            }
        }
        run = 0;
    }
    return "";
}

struct Robustness {
    ScriptedPlatform platform;
    AppState state;
    std::map<int, std::string> typed;  // the last text this test typed into each field
    std::string lastAction;

    void Act(std::mt19937_64& random) {
        std::uniform_int_distribution<int> kind(0, 99);
        const int k = kind(random);
        auto pick = [&random](auto& array) {
            std::uniform_int_distribution<size_t> index(0, std::size(array) - 1);
            return array[index(random)];
        };
        if (k < 45) {
            const int id = pick(kTextFields);
            std::string text =
                kind(random) < 50 ? std::string(pick(kHostileTexts)) : RandomNumberText(random);
            lastAction = "type '" + text + "' into " + std::to_string(id);
            typed[id] = text;
            UserSetText(state, id, text);
        } else if (k < 70) {
            const int id = pick(kChoices);
            const Control& c = state.ui.Get(id);
            int64_t count = 2;
            int64_t low = 0;
            if (c.kind == ControlKind::Dropdown || c.kind == ControlKind::Tabs) {
                count = static_cast<int64_t>(c.items.size());
            } else if (c.kind == ControlKind::List) {
                count = static_cast<int64_t>(c.rows.size());
            } else if (c.kind == ControlKind::Slider) {
                low = c.minimum;
                count = c.maximum - c.minimum + 1;
            }
            if (count <= 0) {
                return;
            }
            std::uniform_int_distribution<int64_t> n(low, low + count - 1);
            const int64_t choice = n(random);
            lastAction = "choose " + std::to_string(choice) + " in " + std::to_string(id);
            UserChoose(state, id, choice);
        } else if (k < 78) {
            const int id = pick(kButtons);
            lastAction = "click " + std::to_string(id);
            UserClick(state, id);
        } else if (k < 96) {
            std::uniform_int_distribution<int> coordinate(-3000, 3000);
            std::uniform_int_distribution<int> extreme(0, 9);
            auto position = [&] {
                const int e = extreme(random);
                return e == 0 ? 2147483647 : e == 1 ? -2147483647 - 1 : coordinate(random);
            };
            const int x = position();
            const int y = position();
            const int what = extreme(random);
            if (what < 4) {
                std::uniform_int_distribution<int> notches(-30, 30);
                const int n = notches(random);
                lastAction = "wheel " + std::to_string(n) + " at " + std::to_string(x) + "," +
                             std::to_string(y);
                HandleControlEvent(state, {ctl::kCanvas, EventKind::Wheel, x, y, n});
            } else if (what < 8) {
                const int x1 = position();
                const int y1 = position();
                lastAction = "drag to " + std::to_string(x1) + "," + std::to_string(y1);
                HandleControlEvent(state, {ctl::kCanvas, EventKind::MouseDown, x, y});
                HandleControlEvent(state, {ctl::kCanvas, EventKind::MouseMove, x1, y1});
                HandleControlEvent(state, {ctl::kCanvas, EventKind::MouseUp, x1, y1});
            } else {
                lastAction = "double click";
                HandleControlEvent(state, {ctl::kCanvas, EventKind::DoubleClick, x, y});
            }
        } else if (k < 98) {
            std::uniform_int_distribution<int> size(1, 3000);
            const int w = size(random);
            const int h = size(random);
            lastAction = "resize to " + std::to_string(w) + "x" + std::to_string(h);
            ResizeCanvas(state, w, h);
        } else {
            lastAction = "timer tick";
            HandleTimerTick(state);
        }
    }

    // Everything the program shows: a fault names the control or item that shows it.
    std::string FirstAbsurdity() const {
        for (const auto& [id, c] : state.ui.controls) {
            const bool userText =
                (c.kind == ControlKind::Text || c.kind == ControlKind::Editable) &&
                typed.count(id) != 0 && typed.at(id) == c.text;
            if (!userText) {
                if (const std::string f = AbsurdFigure(c.text); !f.empty()) {
                    return "control " + std::to_string(id) + " shows " + f + ":\n" + c.text;
                }
            }
            for (const auto& row : c.rows) {
                for (const std::string& cell : row) {
                    if (const std::string f = AbsurdFigure(cell); !f.empty()) {
                        return "list " + std::to_string(id) + " shows " + f;
                    }
                }
            }
        }
        for (const WindowModel& window : state.windows) {
            if (const std::string f = AbsurdFigure(window.title); !f.empty()) {
                return "window title shows " + f;
            }
        }
        for (const SceneItem& item : state.scene.items) {
            if (item.kind == SceneItem::Kind::Text) {
                if (const std::string f = AbsurdFigure(item.text.text); !f.empty()) {
                    return "drawing shows " + f + ": " + item.text.text;
                }
            }
        }
        return "";
    }
};

int64_t ActionCount() {
    const char* text = std::getenv("DENTARO_ROBUSTNESS_ACTIONS");
    const int64_t n = text != nullptr ? std::atoll(text) : 0;
    return n > 0 ? n : 30000;
}

}  // namespace

TEST(Robustness, AbsurdFigureFindsWhatItShould) {
    const struct {
        const char* text;
        const char* found;
    } kCases[] = {
        {"  d  = 40.000   pitch circle", ""},
        {"  αw = nan°", "nan"},
        {"  pz = inf", "inf"},
        {"  εα = 10396789879511872.000", "10396789879511872"},
        {"  span over k = -9223372036854775808", "9223372036854775808"},
        {"  x = 0.123456789012345", ""},  // decimals are not integer digits
        {"  d = 123456789012.5", ""},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(AbsurdFigure(c.text), c.found) << c.text;
    }
}

TEST(Robustness, RandomActionsNeverShowAnAbsurdFigure) {
    const int64_t actions = ActionCount();
    constexpr int64_t kActionsPerRun = 40;
    int64_t done = 0;
    for (uint64_t seed = 1; done < actions; ++seed) {
        Robustness run;
        StartUp(run.state, seed % 2 == 0 ? EnglishTexts() : DutchTexts(), run.platform, {});
        run.platform.popupChoice = -1;
        std::mt19937_64 random(seed);
        for (int64_t i = 0; i < kActionsPerRun && done < actions; ++i, ++done) {
            run.Act(random);
            const std::string fault = run.FirstAbsurdity();
            ASSERT_EQ(fault, "") << "seed " << seed << ", action " << i << ": " << run.lastAction;
        }
    }
}
