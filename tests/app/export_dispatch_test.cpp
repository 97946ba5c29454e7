// The export command as the user meets it: the proposed names, the refusals and their messages
// in both languages, the file name the dialog returns, failed writes, and the gears placed as
// the view shows them.
#include "app/export_dispatch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/design_inputs.h"
#include "support/scripted_platform.h"
#include "texts/text_table.h"

namespace {

namespace fs = std::filesystem;
constexpr double kPi = std::numbers::pi;

// Reads in binary so the CRLF line ends of DXF and STEP files reach the tests byte for byte, as
// the trailer checks further down need.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each search restarts one character past the last match, so overlapping matches are counted too:
// "aa" is found 3 times in "aaaa".
size_t CountOf(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++n;
    }
    return n;
}

// Each test works in its own temporary folder named after the process id, and starts from the
// startup design in English. Start can be called again to switch language or to begin a table case
// afresh.
class Export : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder is removed before it is created so that files left there by an earlier run
        // with the same process id cannot satisfy or spoil the folder listings.
        folder = fs::temp_directory_path() / ("dentaro_export_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        Start(Lang::En);
    }
    void TearDown() override { fs::remove_all(folder); }
    void Start(Lang lang) {
        // Both the state and the scripted platform are replaced whole. This drops every recorded
        // dialog and message and returns the design, tab and export choice to their startup
        // values, so no table case inherits from the one before.
        state = AppState{};
        platform = ScriptedPlatform{};
        StartUp(state, TextsFor(lang), platform, {});
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    // Runs the export with the dialog answered by `answer` and returns the name it proposed.
    std::string Proposed(ExportFormat format) {
        // With saveFile cleared the scripted dialog returns no file, so the export stops after the
        // dialog has proposed its name. The result is "" when no dialog was opened at all, which
        // is what a refusal gives.
        platform.saveDialogs.clear();
        platform.saveFile.clear();
        RunExport(state, format);
        return platform.saveDialogs.empty() ? "" : platform.saveDialogs.back().suggestedName;
    }
    std::vector<std::string> Folder() const {
        std::vector<std::string> names;
        // The order of directory_iterator is unspecified. Callers either count the entries or
        // compare against a single name.
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder;
    ScriptedPlatform platform;
    AppState state;
};

// Tabs are 0 pair, 1 single, 2 rack, 3 internal. Choices are 0 both, 1 gear 1 or pinion, 2 the
// second gear. The proposed name is made of the kind in the current language, m with the module
// and z with the tooth counts, or n for a rack.
TEST_F(Export, ProposedNamesFollowTheDesignAndTheChoice) {
    struct Case {
        const char* name;
        Lang lang;
        int tab;
        int choice;
        ExportFormat format;
        const char* proposed;
    };
    const Case kCases[] = {
        {"pair, both", Lang::En, 0, 0, ExportFormat::Step, "pair_m0.2_z200-400.stp"},
        {"pair, gear 1", Lang::En, 0, 1, ExportFormat::Dxf, "gear1_m0.2_z200.dxf"},
        {"pair, gear 2", Lang::En, 0, 2, ExportFormat::Step, "gear2_m0.2_z400.stp"},
        {"single, whatever the choice", Lang::En, 1, 2, ExportFormat::Dxf, "gear_m2_z20.dxf"},
        {"rack pair", Lang::En, 2, 0, ExportFormat::Step, "pinion_rack_m2_z20.stp"},
        {"pinion", Lang::En, 2, 1, ExportFormat::Step, "pinion_m2_z20.stp"},
        {"rack counts its teeth n", Lang::En, 2, 2, ExportFormat::Dxf, "rack_m2_n20.dxf"},
        {"internal pair", Lang::En, 3, 0, ExportFormat::Step, "internal_m0.12_z333-999.stp"},
        {"internal pinion", Lang::En, 3, 1, ExportFormat::Step, "pinion_m0.12_z333.stp"},
        {"ring", Lang::En, 3, 2, ExportFormat::Dxf, "ring_m0.12_z999.dxf"},
        {"Dutch pair", Lang::Nl, 0, 0, ExportFormat::Dxf, "paar_m0.2_z200-400.dxf"},
        {"Dutch gear 1", Lang::Nl, 0, 1, ExportFormat::Dxf, "wiel1_m0.2_z200.dxf"},
        {"Dutch gear 2", Lang::Nl, 0, 2, ExportFormat::Dxf, "wiel2_m0.2_z400.dxf"},
        {"Dutch single", Lang::Nl, 1, 0, ExportFormat::Step, "tandwiel_m2_z20.stp"},
        {"Dutch rack pair", Lang::Nl, 2, 0, ExportFormat::Step, "rondsel_heugel_m2_z20.stp"},
        {"Dutch pinion", Lang::Nl, 2, 1, ExportFormat::Step, "rondsel_m2_z20.stp"},
        {"Dutch rack", Lang::Nl, 2, 2, ExportFormat::Step, "heugel_m2_n20.stp"},
        {"Dutch internal", Lang::Nl, 3, 0, ExportFormat::Step, "binnen_m0.12_z333-999.stp"},
        {"Dutch ring", Lang::Nl, 3, 2, ExportFormat::Step, "ring_m0.12_z999.stp"},
    };
    for (const Case& c : kCases) {
        // Start clears the platform, so the one dialog counted for each case is the dialog of this
        // case only.
        Start(c.lang);
        UserChoose(state, ctl::kTabs, c.tab);
        UserChoose(state, ctl::kExportChoice, c.choice);
        EXPECT_EQ(Proposed(c.format), c.proposed) << c.name;
        ASSERT_EQ(platform.saveDialogs.size(), 1u) << c.name;
        EXPECT_EQ(platform.saveDialogs[0].title, c.lang == Lang::En ? "Export" : "Exporteren");
        EXPECT_EQ(platform.saveDialogs[0].filter, c.format == ExportFormat::Dxf
                                                      ? "DXF (*.dxf)|*.dxf"
                                                      : "STEP (*.stp;*.step)|*.stp;*.step");
        EXPECT_TRUE(platform.messages.empty()) << c.name << ": cancelling shows nothing";
    }
    // Changing an input after startup changes the proposal, so the name is taken from the current
    // design and not from the startup values.
    Start(Lang::En);
    UserChoose(state, ctl::kTabs, 1);
    UserSetText(state, ctl::kSingleModule, "2.5");
    EXPECT_EQ(Proposed(ExportFormat::Step), "gear_m2.5_z20.stp");
    UserChoose(state, ctl::kTabs, 2);
    UserSetText(state, ctl::kRackTeeth, "30");
    UserChoose(state, ctl::kExportChoice, 2);
    EXPECT_EQ(Proposed(ExportFormat::Dxf), "rack_m2_n30.dxf");
}

// Only a name without any extension gets one added. "mygear.txt" keeps its .txt even for a DXF,
// and ".step" counts as an extension for STEP.
TEST_F(Export, TheChosenNameGetsTheExtensionOnlyWhenItHasNone) {
    struct Case {
        const char* typed;
        const char* written;
        ExportFormat format;
    };
    const Case kCases[] = {
        {"mygear", "mygear.dxf", ExportFormat::Dxf},
        {"mygear.txt", "mygear.txt", ExportFormat::Dxf},
        {"pump", "pump.stp", ExportFormat::Step},
        {"pump.step", "pump.step", ExportFormat::Step},
    };
    // Choice 1 exports gear 1 alone. The modified flag is read after the choice so that only the
    // exports themselves are compared.
    UserChoose(state, ctl::kExportChoice, 1);
    const bool modified = state.modified;
    for (const Case& c : kCases) {
        platform.saveFile = Path(c.typed);
        EXPECT_EQ(RunExport(state, c.format), ExportOutcome::Written) << c.typed;
        EXPECT_TRUE(fs::is_regular_file(folder / c.written)) << c.typed;
    }
    // Four distinct names give four files, so no case overwrote another case's file.
    EXPECT_EQ(Folder().size(), 4u);
    EXPECT_TRUE(platform.messages.empty()) << "a written DXF or STEP file needs no message";
    EXPECT_EQ(state.modified, modified) << "an export changes nothing in the design";
}

// The tolerance is checked only for STL, with both bounds inclusive. A comma is accepted as the
// decimal sign: "0,0001" passes and "0,00009" is refused. A view mode of None refuses every format
// before its dialog.
TEST_F(Export, RefusalsAndTheirMessages) {
    struct Case {
        const char* name;
        Lang lang;
        ExportFormat format;
        const char* tolerance;
        bool noView;
        const char* message;  // "" none: the export goes on to its dialog
    };
    const Case kCases[] = {
        {"STL tolerance too small", Lang::En, ExportFormat::Stl, "0,00009", false,
         "Enter an STL chord tolerance between 0.0001 and 1 mm."},
        {"STL tolerance too large", Lang::En, ExportFormat::Stl, "1,0001", false,
         "Enter an STL chord tolerance between 0.0001 and 1 mm."},
        {"Dutch STL tolerance", Lang::Nl, ExportFormat::Stl, "0", false,
         "Geef een STL-koordafwijking tussen 0,0001 en 1 mm."},
        {"the smallest tolerance is accepted", Lang::En, ExportFormat::Stl, "0,0001", false, ""},
        {"the largest tolerance is accepted", Lang::En, ExportFormat::Stl, "1", false, ""},
        {"DXF ignores the tolerance", Lang::En, ExportFormat::Dxf, "abc", false, ""},
        {"STEP ignores the tolerance", Lang::En, ExportFormat::Step, "7", false, ""},
        {"nothing shown", Lang::En, ExportFormat::Step, "0,01", true,
         "There is no (valid) gear to export yet."},
        {"Dutch, nothing shown", Lang::Nl, ExportFormat::Dxf, "0,01", true,
         "Er is nog geen (geldig) tandwiel om te exporteren."},
    };
    for (const Case& c : kCases) {
        Start(c.lang);
        SetInputText(state, ctl::kStlTolerance, c.tolerance);
        // With no view mode there is nothing placed to export, whatever the design holds.
        if (c.noView) {
            state.viewMode = ViewMode::None;
        }
        const ExportOutcome outcome = RunExport(state, c.format);
        // An empty expected message means the export passes its checks and goes on to the dialog.
        // Since saveFile is empty, that dialog yields no file.
        if (*c.message != '\0') {
            EXPECT_EQ(outcome, ExportOutcome::Refused) << c.name;
            ASSERT_EQ(platform.messages.size(), 1u) << c.name;
            EXPECT_EQ(platform.messages[0].title, "Dentaro") << c.name;
            EXPECT_EQ(platform.messages[0].text, c.message) << c.name;
            EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning) << c.name;
        } else {
            EXPECT_TRUE(platform.messages.empty()) << c.name;
            EXPECT_NE(outcome, ExportOutcome::Refused) << c.name;
        }
        // A refusal must come before any dialog: dialogs may appear only in the cases without a
        // message.
        EXPECT_TRUE(platform.saveDialogs.empty() || *c.message == '\0') << c.name;
    }
}

// An invalid mate leaves nothing to export, even when gear 1 alone is chosen.
TEST_F(Export, AnInvalidSecondGearRefusesEveryChoice) {
    // Tab 2 is the rack pair. Clearing its valid flag leaves gear 1 itself valid, yet every choice
    // is refused, including choice 1, the pinion alone.
    UserChoose(state, ctl::kTabs, 2);
    state.rack.valid = 0;
    for (int choice : {0, 1, 2}) {
        platform.messages.clear();
        UserChoose(state, ctl::kExportChoice, choice);
        EXPECT_EQ(RunExport(state, ExportFormat::Dxf), ExportOutcome::Refused);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, "There is no (valid) gear to export yet.");
    }
}

// STEP refuses a solid it cannot close before asking for a file.
TEST_F(Export, AStepSolidThatCannotBeClosedIsRefusedBeforeTheDialog) {
    // The single gear at module 2 with 12 teeth has its root circle 19 mm across, so a bore of 20
    // cuts through it.
    UserChoose(state, ctl::kTabs, 1);
    UserSetText(state, ctl::kSingleTeeth, "12");
    UserSetText(state, ctl::kSingleBore, "20");  // the root circle is 19 mm across
    // A file is already answered here, so an export that got as far as the dialog would write it.
    // The empty folder and the empty dialog list show that it stopped before.
    platform.saveFile = Path("gear.stp");
    EXPECT_EQ(RunExport(state, ExportFormat::Step), ExportOutcome::Refused);
    EXPECT_TRUE(platform.saveDialogs.empty());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "No closed solid can be made of the gear with 12 teeth: its bore, keyway or hub "
              "reaches into the teeth, or the rim of the ring is too thin. Nothing was written.");
    EXPECT_TRUE(Folder().empty());
    // The drawing of the same gear is written: a DXF shows what the user designed.
    platform.messages.clear();
    // The same saveFile is still set, so this DXF goes through the dialog and is written as
    // gear.stp, despite the STEP extension.
    EXPECT_EQ(RunExport(state, ExportFormat::Dxf), ExportOutcome::Written);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Export, AFailedWriteShowsTheErrorAndLeavesNoFileBehind) {
    struct Case {
        const char* name;
        Lang lang;
        ExportFormat format;
        const char* answer;
        const char* message;
        const char* reason;  // the system's words, shown beneath the message
    };
    // A directory named like the DXF answer, with content inside, makes the write fail on a
    // directory. The checks below confirm that a failed write neither removes it nor leaves
    // anything new beside it.
    fs::create_directories(folder / "a folder.dxf" / "inside");
    const Case kCases[] = {
        {"a folder in the way", Lang::En, ExportFormat::Dxf, "a folder.dxf",
         "File '{0}' could not be written.", "Is a directory"},
        {"a folder that is not there", Lang::En, ExportFormat::Step, "missing/gear.stp",
         "File '{0}' could not be written.", "No such file or directory"},
        {"STL in a folder that is not there", Lang::En, ExportFormat::Stl, "missing/gear.stl",
         "File '{0}' could not be written.", "No such file or directory"},
        {"Dutch", Lang::Nl, ExportFormat::Step, "missing/gear.stp", "Kan '{0}' niet schrijven.",
         "No such file or directory"},
    };
    for (const Case& c : kCases) {
        Start(c.lang);
        platform.saveFile = Path(c.answer);
        EXPECT_EQ(RunExport(state, c.format), ExportOutcome::Failed) << c.name;
        ASSERT_EQ(platform.messages.size(), 1u) << c.name;
        // Fill puts the full path in place of {0}. The system's reason is only searched for within
        // the detail, since its wording around the reason may vary.
        EXPECT_EQ(platform.messages[0].text, Fill(c.message, {Path(c.answer)})) << c.name;
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Error) << c.name;
        const std::string& detail = platform.messages[0].detail;
        EXPECT_NE(detail.find(c.reason), std::string::npos) << c.name << ": " << detail;
        EXPECT_EQ(Folder(), std::vector<std::string>{"a folder.dxf"}) << c.name;
        EXPECT_TRUE(fs::is_directory(folder / "a folder.dxf" / "inside")) << c.name;
    }
}

// A written STL file is reported with its triangles, its size and the tolerance; a gear that
// cannot be meshed (a keyed bore reaching into the teeth) or a missing folder is an error.
TEST_F(Export, StlReportsTrianglesSizeAndToleranceOrTheFailure) {
    // A binary STL is an 84-byte header and count, then 50 bytes per triangle. The triangle count
    // is worked out backwards from the file size, and the size must fit that layout exactly. For
    // example 1000 triangles give 50084 bytes, shown as round(50084 / 1024) = 49 kB.
    struct Case {
        const char* name;
        Lang lang;
        const char* tolerance;
        const char* answer;
        const char* pattern;  // {0} triangles, {1} kB, {2} tolerance; or {0} the path
        const char* shownTolerance;
    };
    // The tolerance is shown with four decimals whatever was typed: "0,01" and "0.05" both parse
    // and appear as 0.0100 and 0.0500.
    const Case kCases[] = {
        {"English", Lang::En, "0,01", "pair",
         "STL written: {0} triangles, {1} kB\r\nChord tolerance max. {2} mm", "0.0100"},
        {"Dutch", Lang::Nl, "0.05", "paar.stl",
         "STL geschreven: {0} driehoeken, {1} kB\r\nKoordafwijking max. {2} mm", "0.0500"},
        {"missing folder", Lang::En, "0,01", "missing/gear.stl", "File '{0}' could not be written.",
         ""},
    };
    for (const Case& c : kCases) {
        Start(c.lang);
        SetInputText(state, ctl::kStlTolerance, c.tolerance);
        platform.saveFile = Path(c.answer);
        const ExportOutcome outcome = RunExport(state, ExportFormat::Stl);
        ASSERT_EQ(platform.messages.size(), 1u) << c.name;
        if (*c.shownTolerance == '\0') {
            EXPECT_EQ(outcome, ExportOutcome::Failed) << c.name;
            EXPECT_EQ(platform.messages[0].text, Fill(c.pattern, {Path(c.answer)})) << c.name;
            EXPECT_EQ(platform.messages[0].icon, MessageIcon::Error) << c.name;
            continue;
        }
        EXPECT_EQ(outcome, ExportOutcome::Written) << c.name;
        const std::string file =
            Path("pair.stl") == Path(c.answer) + ".stl" ? Path("pair.stl") : Path(c.answer);
        ASSERT_TRUE(fs::is_regular_file(file)) << c.name;
        const uintmax_t size = fs::file_size(file);
        const uintmax_t n = (size - 84) / 50;
        EXPECT_EQ(size, 84 + 50 * n) << c.name;
        const std::string kB = std::to_string(static_cast<long long>(std::llround(size / 1024.0)));
        EXPECT_EQ(platform.messages[0].text,
                  Fill(c.pattern, {std::to_string(n), kB, c.shownTolerance}))
            << c.name;
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information) << c.name;
    }

    Start(Lang::En);
    UserChoose(state, ctl::kTabs, 1);
    UserSetText(state, ctl::kSingleTeeth, "12");
    UserSetText(state, ctl::kSingleBore, "20");
    platform.messages.clear();
    platform.saveFile = Path("bored.stl");
    // No closed mesh of a bore reaching into the teeth: refused with its reason before the
    // file dialog, as STEP does, not reported as a file that could not be written.
    const size_t dialogs = platform.saveDialogs.size();
    EXPECT_EQ(RunExport(state, ExportFormat::Stl), ExportOutcome::Refused);
    EXPECT_EQ(platform.saveDialogs.size(), dialogs);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "No closed solid can be made of the gear with 12 teeth: its bore, keyway or hub "
              "reaches into the teeth, or the rim of the ring is too thin. Nothing was written.");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
    // The refusal happens before the file is named, so not even an empty bored.stl is left behind.
    EXPECT_FALSE(fs::exists(folder / "bored.stl"));
}

// STL and STEP close the same solid, so they give the same answer, and give it before the
// file dialog. The default Single gear (m 2, z 20) has its root circle at 17.5 mm radius: a
// bore of 34.5 leaves a wall of 0.25 mm and is written in both formats, one of 35 touches the
// root and is refused in both. A wide, shallow keyway whose floor stays inside the root but
// whose corners reach hypot(17, 5) = 17.72 mm is refused in both as well.
TEST_F(Export, StlAndStepAgreeOnEveryBoreBeforeTheDialog) {
    struct Case {
        const char* name;
        const char* bore;
        bool customKeyway;   // width 10, depth 2
        const char* reason;  // "" when the solid closes
    };
    const Case kCases[] = {
        {"bore 34.2", "34.2", false, ""},
        {"bore 34.5", "34.5", false, ""},
        {"bore 35", "35", false,
         "The bore or a corner of its keyway reaches 17.500 mm from the axis; the tooth outline "
         "begins at 17.500 mm."},
        {"keyway corner beyond the root", "30", true,
         "The bore or a corner of its keyway reaches 17.720 mm from the axis; the tooth outline "
         "begins at 17.500 mm."},
    };
    // Each format starts from a fresh startup state, so a dialog or message from one run cannot
    // count for the next.
    for (const Case& c : kCases) {
        for (ExportFormat format : {ExportFormat::Stl, ExportFormat::Step}) {
            const std::string name =
                std::string(c.name) + (format == ExportFormat::Stl ? ", STL" : ", STEP");
            Start(Lang::En);
            UserChoose(state, ctl::kTabs, 1);
            UserSetText(state, ctl::kSingleBore, c.bore);
            if (c.customKeyway) {
                // Keyway choice 2 is the one whose width and depth are then typed in. The other
                // choices are not used here.
                UserChoose(state, ctl::kHubKeyway1, 2);
                UserSetText(state, ctl::kHubKeyWidth1, "10");
                UserSetText(state, ctl::kHubKeyDepth1, "2");
            }
            platform.messages.clear();
            const ExportOutcome outcome = RunExport(state, format);
            // A design that passes the check reaches the dialog. With no saveFile set the outcome
            // is Cancelled, with exactly one dialog and no message.
            if (*c.reason == '\0') {
                EXPECT_EQ(outcome, ExportOutcome::Cancelled) << name;
                EXPECT_EQ(platform.saveDialogs.size(), 1u) << name;
                EXPECT_TRUE(platform.messages.empty()) << name;
                // And the file the dialog would have named is written.
                platform.saveFile = Path("bored");
                EXPECT_EQ(RunExport(state, format), ExportOutcome::Written) << name;
                continue;
            }
            EXPECT_EQ(outcome, ExportOutcome::Refused) << name;
            EXPECT_TRUE(platform.saveDialogs.empty()) << name;
            ASSERT_EQ(platform.messages.size(), 1u) << name;
            EXPECT_EQ(platform.messages[0].text,
                      "No closed solid can be made of the gear with 20 teeth: its bore, keyway "
                      "or hub reaches into the teeth, or the rim of the ring is too thin. "
                      "Nothing was written.")
                << name;
            // The detail gives the reach to three decimals: 35 / 2 = 17.500 for the bore, 17.720
            // for the keyway corner.
            EXPECT_EQ(platform.messages[0].detail, c.reason) << name;
        }
    }
}

// Both together stand as the view draws them, at the animation's angle; one gear alone stands
// unturned at the origin.
TEST_F(Export, GearsArePlacedAsShown) {
    // 37 ticks of 0.05° times the speed 4.
    const double theta = 37 * 0.05 * 4 * kPi / 180.0;
    struct Expect {
        const GearData* recA;
        double angleA;
        const GearData* recB;
        double xB, yB, angleB;
    };
    // Choosing the tab resets the rotation and the ticks bring it to θ, which is asserted before
    // anything else. The mate is passed by tab: gear 2, rack or ring, and none for the single
    // gear.
    auto check = [&](int tab, int choice, const Expect& e, const char* name) {
        UserChoose(state, ctl::kTabs, tab);
        for (int i = 0; i < 37; ++i) {
            HandleTimerTick(state);
        }
        ASSERT_NEAR(state.rotationAngle, theta, 1e-12) << name;
        const ExportPlacement p =
            ExportPlacementFor(state, static_cast<ExportChoice>(choice), state.gear1,
                               tab == 0   ? &state.gear2
                               : tab == 2 ? &state.rack
                               : tab == 3 ? &state.ring
                                          : nullptr);
        EXPECT_EQ(p.recA, e.recA) << name;
        EXPECT_NEAR(p.angleA, e.angleA, 1e-12) << name;
        EXPECT_EQ(p.recB, e.recB) << name;
        if (e.recB != nullptr) {
            EXPECT_NEAR(p.xB, e.xB, 1e-9) << name;
            EXPECT_NEAR(p.yB, e.yB, 1e-9) << name;
            EXPECT_NEAR(p.angleB, e.angleB, 1e-12) << name;
        }
    };
    // Choosing a tab puts the animation back to 0; the ticks after it turn the gears again.
    check(0, 0, {&state.gear1, theta, &state.gear2, 60.0, 0.0, kPi + kPi / 400 - theta / 2},
          "pair, both");
    // A gear exported alone becomes recA and stands unturned at the origin, even though the
    // animation has turned it.
    check(0, 2, {&state.gear2, 0.0, nullptr, 0, 0, 0}, "pair, gear 2 alone");
    // Rack: the pitch line at r1 + x1 m below the pinion, rolled by r1 θ from its centred place.
    const double pt = 2.0 * kPi;
    const double rolled = 20.0 * (theta + kPi / 2.0);
    const double shift = rolled - 5 * pt * std::floor((rolled + 2.5 * pt) / (5 * pt)) - 10 * pt;
    check(2, 0, {&state.gear1, theta, &state.rack, shift, -20.0, 0.0}, "rack, both");
    check(2, 2, {&state.rack, 0.0, nullptr, 0, 0, 0}, "rack alone");
    // For the internal pair the ring is recA, turned by θ × 333/999 = θ/3. The pinion is recB, 40
    // mm along x from the ring centre and turned θ.
    check(3, 0, {&state.ring, theta * 333 / 999, &state.gear1, 40.0, 0.0, theta}, "internal, both");
    check(3, 1, {&state.gear1, 0.0, nullptr, 0, 0, 0}, "internal pinion alone");
}

// DXF draws four times the points of the view on copies: the design on screen is not touched.
TEST_F(Export, DxfDrawsFinerOutlinesWithoutChangingTheDesign) {
    // The segments are copied before the export. Equal sizes afterwards, and an unchanged scene
    // revision, show that the finer DXF outline was made on copies.
    UserChoose(state, ctl::kExportChoice, 1);
    const ToothProfile before = state.gear1.segments;
    const uint64_t revision = state.sceneRevision;
    platform.saveFile = Path("gear1.dxf");
    ASSERT_EQ(RunExport(state, ExportFormat::Dxf), ExportOutcome::Written);
    EXPECT_EQ(state.gear1.segments.size(), before.size());
    EXPECT_EQ(state.gear1.segments[5].size(), before[5].size());
    EXPECT_EQ(state.sceneRevision, revision);
    // Consecutive segments share their end points, so each one adds its size minus 1. The DXF
    // polyline has four times as many points plus one repeated first point to close it: 100 view
    // points give 401 vertices.
    size_t viewPoints = 0;
    for (const ProfileSegment& segment : before) {
        viewPoints += segment.size() - 1;
    }
    const size_t vertices = CountOf(ReadFile(folder / "gear1.dxf"), "VERTEX");
    EXPECT_EQ(vertices, 4 * viewPoints + 1) << "four times the points, back to the first";
}

TEST_F(Export, TheStepHeaderCarriesTheClockOfThePlatform) {
    // The STEP timestamp comes from the platform's clock, so it is fixed here and can be checked
    // exactly.
    platform.now = {2024, 5, 1, 13, 45, 7};
    platform.saveFile = Path("O'Brien's gear.stp");
    ASSERT_EQ(RunExport(state, ExportFormat::Step), ExportOutcome::Written);
    // In STEP strings an apostrophe is doubled. The product name is the file name without its
    // .stp.
    const std::string text = ReadFile(folder / "O'Brien's gear.stp");
    EXPECT_NE(text.find("FILE_NAME('O''Brien''s gear.stp','2024-05-01T13:45:07',"),
              std::string::npos);
    EXPECT_NE(text.find("#4=PRODUCT('O''Brien''s gear','O''Brien''s gear','',(#3));"),
              std::string::npos);
    // The startup choice exports both gears of the startup pair, so there must be two solids.
    EXPECT_EQ(CountOf(text, "MANIFOLD_SOLID_BREP("), 2u);
}

// Designs at the edges of the input ranges: every export ends in a complete file or in a
// message, never in a crash or a file that is not whole.
TEST_F(Export, DesignsAtTheLimitsEndInAFileOrAMessage) {
    // DXF only draws outlines and is written in every case. STEP must close a solid, so it refuses
    // a bore past the teeth, and it refuses a helix that twists too far over a 10 m face.
    struct Case {
        const char* name;
        int tab;
        std::vector<std::pair<int, const char*>> fields;
        ExportOutcome dxf;
        ExportOutcome step;
    };
    const Case kCases[] = {
        {"the smallest module, 1000 teeth, thin",
         1,
         {{ctl::kSingleModule, "0.01"},
          {ctl::kSingleTeeth, "1000"},
          {ctl::kSingleFaceWidth, "0.01"},
          {ctl::kSingleBore, "0"}},
         ExportOutcome::Written,
         ExportOutcome::Written},
        {"the largest module",
         1,
         {{ctl::kSingleModule, "100"}, {ctl::kSingleBore, "100"}},
         ExportOutcome::Written,
         ExportOutcome::Written},
        {"a bore of 10 m",
         1,
         {{ctl::kSingleBore, "10000"}},
         ExportOutcome::Written,
         ExportOutcome::Refused},
        {"z 3 at 45 degrees, 10 m wide",
         1,
         {{ctl::kSingleTeeth, "3"},
          {ctl::kSingleBeta, "45"},
          {ctl::kSingleFaceWidth, "10000"},
          {ctl::kSingleBore, "0"}},
         ExportOutcome::Written,
         ExportOutcome::Refused},
        {"a long helical rack and its pinion, 10 m wide: the pinion twists too far",
         2,
         {{ctl::kRackTeeth, "2000"}, {ctl::kRackBeta, "45"}, {ctl::kRackFaceWidth, "10000"}},
         ExportOutcome::Written,
         ExportOutcome::Refused},
        {"the same rack alone",
         2,
         {{ctl::kRackTeeth, "2000"},
          {ctl::kRackBeta, "45"},
          {ctl::kRackFaceWidth, "10000"},
          {ctl::kExportChoice, "2"}},
         ExportOutcome::Written,
         ExportOutcome::Written},
    };
    for (const Case& c : kCases) {
        Start(Lang::En);
        UserChoose(state, ctl::kTabs, c.tab);
        for (const auto& [id, text] : c.fields) {
            // The export choice is a selection rather than a text field, so its value is given as
            // text and chosen by index.
            if (id == ctl::kExportChoice) {
                UserChoose(state, id, std::stoi(text));
            } else {
                UserSetText(state, id, text);
            }
        }
        for (ExportFormat format : {ExportFormat::Dxf, ExportFormat::Step}) {
            const bool dxf = format == ExportFormat::Dxf;
            const fs::path path = folder / (dxf ? "limit.dxf" : "limit.stp");
            platform.saveFile = path.string();
            platform.messages.clear();
            const ExportOutcome outcome = RunExport(state, format);
            EXPECT_EQ(outcome, dxf ? c.dxf : c.step) << c.name;
            if (outcome == ExportOutcome::Written) {
                const std::string text = ReadFile(path);
                // Comparing only as many bytes as the file has keeps substr in range when a file
                // is shorter than its trailer.
                const std::string end = dxf ? "0\r\nEOF\r\n" : "END-ISO-10303-21;\r\n";
                EXPECT_EQ(text.substr(text.size() - std::min(text.size(), end.size())), end)
                    << c.name;
                // A non-finite coordinate would be printed as nan, so any such text means the
                // limits broke the geometry.
                EXPECT_EQ(text.find("nan"), std::string::npos) << c.name;
                // The file is removed so the next case cannot pass on a file left by this one.
                // That matters most for the refusals, which must leave no file.
                fs::remove(path);
            } else {
                EXPECT_EQ(platform.messages.size(), 1u) << c.name;
                EXPECT_FALSE(fs::exists(path)) << c.name;
            }
        }
    }
}

}  // namespace
