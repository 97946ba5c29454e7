// The shell without windows: start-up, the modified rule, routing, tab updates
// and the shell services.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/app.h"
#include "app/design_inputs.h"
#include "app/result_list.h"
#include "app/tab_updates.h"
#include "design/design_fields.h"
#include "search/module_search.h"
#include "support/scripted_platform.h"
#include "texts/text_table.h"

namespace {

// Fixture for every test here: each test starts from a fresh state started up in English against a
// scripted platform. The tests read back its messages, opened paths, popups and about boxes, and
// set fields such as programFolder, viewerWorks and popupChoice to steer it.
class Shell : public ::testing::Test {
  protected:
    // Start runs the whole start-up into state. Tests that reset state with AppState{} call it
    // again, and passing another language changes the title, report headings, messages and refusal
    // texts.
    void Start(Lang lang = Lang::En) { StartUp(state, TextsFor(lang), platform, {}); }
    void SetUp() override { Start(); }
    // Text returns a reference into the control store, so a test that wants to compare with an
    // earlier value copies it first, as the std::string locals below do, before making further
    // edits.
    const std::string& Text(int id) const { return state.ui.Get(id).text; }
    const std::string& Report() const { return Text(ctl::kReport); }

    ScriptedPlatform platform;
    AppState state;
};

// Builds a search-result row by hand, so a test can put rows into pairRows or pass them to
// ApplyPairRow without running the search. Unset fields keep their defaults.
ModuleRow Row(double m, int64_t z1, int64_t z2, double shift, double beta = 0.0) {
    ModuleRow row;
    row.module = m;
    row.z1 = z1;
    row.z2 = z2;
    row.shift = shift;
    row.beta = beta;
    // Both tooth counts are cast before dividing so the ratio is not an integer division; for
    // example, Row(2.0, 12, 24, 0.5) gives 24 / 12 = 2.0.
    row.actualRatio = static_cast<double>(z2) / static_cast<double>(z1);
    return row;
}

}  // namespace

// Start-up runs the default search and applies its first row without raising any message or
// marking the project as modified.
TEST_F(Shell, StartsOnTheFirstRowOfTheDefaultSearch) {
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(state.windows[kMainWindow].title,
              "Dentaro - new project   (ISO 53 / DIN 867 / DIN 3960)");
    EXPECT_FALSE(state.modified);
    ASSERT_EQ(state.pairSel, 0);
    EXPECT_EQ(state.ui.Get(ctl::kPairList).state, 0);
    EXPECT_EQ(state.viewMode, ViewMode::Pair);
    EXPECT_DOUBLE_EQ(state.gear1.mn, 0.2);
    EXPECT_EQ(state.gear1.z, 200);
    EXPECT_EQ(state.gear2.z, 400);
    EXPECT_EQ(state.gear2.hand, -state.gear1.hand);
    EXPECT_EQ(Text(ctl::kPairX1), "0.0000");
    EXPECT_EQ(Text(ctl::kPairX2Label), "x2 = 0.0000");
    // rfind(..., 0) == 0 is a starts-with test: the report must begin with its heading line, ended
    // by CR LF.
    EXPECT_EQ(Report().rfind("GEAR PAIR\r\n", 0), 0u);
    EXPECT_GT(state.sceneRevision, 0u);
    // Every stored control is an input of the design, in the order of the file; so are the two
    // profile-shift fields, which the file keeps with their rows.
    std::vector<std::string> keys;
    // Fields with an empty group string are not counted; only grouped fields are stored inputs, 93
    // of them from the first key to the last.
    for (const DesignField& field : DesignFields()) {
        if (*field.group != '\0') {
            keys.push_back(field.key);
        }
    }
    EXPECT_EQ(keys.size(), 93u);
    EXPECT_EQ(keys.front(), "hartafstand");
    EXPECT_EQ(keys.back(), "stl_tolerantie");
    EXPECT_TRUE(FindDesignField(14) != nullptr && FindDesignField(67) != nullptr);
    // Looking up a control that is not a design input, such as rotate, gives null.
    EXPECT_EQ(FindDesignField(ctl::kRotate), nullptr);
}

TEST_F(Shell, DutchBuildHasItsOwnTitle) {
    // Start is called again on the already started fixture state. Dutch replaces both the window
    // title and the report heading.
    Start(Lang::Nl);
    EXPECT_EQ(state.windows[kMainWindow].title,
              "Dentaro - nieuw project   (ISO 53 / DIN 867 / DIN 3960)");
    EXPECT_EQ(Report().rfind("TANDWIELPAAR\r\n", 0), 0u);
}

TEST_F(Shell, FaceWidthKeystrokeMarksAndRecomputesWithoutRefit) {
    // The first keystroke sets the view that the second is measured against. The second edit must
    // leave zoom and centre untouched, while the title gains " *" and the report shows the new
    // face width.
    UserSetText(state, ctl::kPairFaceWidth, "1");
    const ViewTransform view = state.view;
    UserSetText(state, ctl::kPairFaceWidth, "12");
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(state.windows[kMainWindow].title,
              "Dentaro - new project *   (ISO 53 / DIN 867 / DIN 3960)");
    EXPECT_DOUBLE_EQ(state.gear1.b, 12.0);
    EXPECT_NE(Report().find("  b  = 12.00"), std::string::npos);
    EXPECT_EQ(state.view.zoom, view.zoom);
    EXPECT_EQ(state.view.centreX, view.centreX);
}

// These three inputs only feed the search, so typing them marks the project but leaves the report
// and the selected row as they were.
TEST_F(Shell, SearchInputsMarkButRecomputeNothing) {
    const std::string report = Report();
    for (int id : {ctl::kPairCentreDistance, ctl::kPairRatio, ctl::kPairTolerance}) {
        UserSetText(state, id, "7");
    }
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(Report(), report);
    EXPECT_EQ(state.pairSel, 0);
}

// Writes through the store are program changes: they only add the control to ui.dirty. They
// neither set modified nor raise sceneRevision; only the User* entry points count as edits.
TEST_F(Shell, ProgramChangesAreNotUserEdits) {
    const uint64_t revision = state.sceneRevision;
    state.ui.SetText(ctl::kPairFaceWidth, "30");
    state.ui.SetState(ctl::kSingleHand, 1);
    EXPECT_FALSE(state.modified);
    EXPECT_EQ(state.sceneRevision, revision);
    EXPECT_TRUE(state.ui.dirty.count(ctl::kPairFaceWidth));
}

TEST_F(Shell, NonProjectControlsDoNotMark) {
    // Rotate starts and stops the timer without marking the project.
    UserChoose(state, ctl::kRotate, 1);
    EXPECT_TRUE(state.timerRunning);
    UserClick(state, ctl::kPairCalculate);
    // Row 0 is already applied at start-up, so choosing it again applies nothing and leaves the
    // project unmarked. Choosing another row does mark it, as the next test shows.
    UserChoose(state, ctl::kPairList, 0);
    EXPECT_FALSE(state.modified);
    UserChoose(state, ctl::kRotate, 0);
    EXPECT_FALSE(state.timerRunning);
    UserChoose(state, ctl::kSpeed, 7);  // the speed slider is stored
    EXPECT_TRUE(state.modified);
}

TEST_F(Shell, ChoosingARowAppliesItOnceAndMarks) {
    UserChoose(state, ctl::kPairList, 12);  // m = 2, z1 = 20, z2 = 40
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(state.pairSel, 12);
    EXPECT_EQ(state.gear1.z, 20);
    EXPECT_NE(Report().find("  εα = 1.635"), std::string::npos);
    // Choosing the applied row again keeps a hand-edited x1.
    UserSetText(state, ctl::kPairX1, "0.25");
    UserChoose(state, ctl::kPairList, 12);
    EXPECT_EQ(Text(ctl::kPairX1), "0.25");
    EXPECT_DOUBLE_EQ(state.gear1.x, 0.25);
    EXPECT_EQ(Text(ctl::kPairX2Label), "x2 = -0.2500");
}

TEST_F(Shell, PairFieldsRouteOnlyOnThePairTab) {
    // While the single tab is shown, a pair field is stored but not applied: gear1.b keeps the
    // single gear's 10 instead of taking 33.
    UserChoose(state, ctl::kTabs, static_cast<int>(GearTab::Single));
    EXPECT_EQ(state.viewMode, ViewMode::Single);
    UserSetText(state, ctl::kPairFaceWidth, "33");
    EXPECT_EQ(state.viewMode, ViewMode::Single);
    EXPECT_DOUBLE_EQ(state.gear1.b, 10.0);
    // Back to the pair: the kept row is applied again with a fit.
    state.view.zoom = 123.0;
    UserChoose(state, ctl::kTabs, static_cast<int>(GearTab::Pair));
    EXPECT_EQ(state.viewMode, ViewMode::Pair);
    EXPECT_DOUBLE_EQ(state.gear1.b, 33.0);
    EXPECT_NE(state.view.zoom, 123.0);
}

// A script may click the search or choose a row of a page that is not shown: the rows are
// found and chosen for that page, and the drawing and report stay those of the page shown.
TEST_F(Shell, ARowAppliedOnAHiddenPageLeavesTheShownDesign) {
    const std::string pairReport = Report();
    // Calculate on the internal page fills internalRows and selects its row 0, while the pair
    // drawing and its report stay shown.
    UserClick(state, ctl::kInternalCalculate);
    EXPECT_FALSE(state.internalRows.empty());
    EXPECT_EQ(state.internalSel, 0);
    EXPECT_EQ(state.viewMode, ViewMode::Pair);
    EXPECT_EQ(Report(), pairReport);

    UserChoose(state, ctl::kTabs, static_cast<int64_t>(GearTab::Internal));
    EXPECT_EQ(state.viewMode, ViewMode::Internal);
    const std::string internalReport = Report();
    EXPECT_EQ(internalReport.rfind("INTERNAL GEAR PAIR\r\n", 0), 0u);
    // Choosing pair row 3 while the internal page is shown only moves pairSel. Row 3 is applied
    // when the pair tab is shown again, so gear1.z then equals that row's z1.
    UserChoose(state, ctl::kPairList, 3);
    EXPECT_EQ(state.pairSel, 3);
    EXPECT_EQ(state.viewMode, ViewMode::Internal);
    EXPECT_EQ(Report(), internalReport);

    UserChoose(state, ctl::kTabs, static_cast<int64_t>(GearTab::Pair));
    EXPECT_EQ(state.viewMode, ViewMode::Pair);
    EXPECT_EQ(state.gear1.z, state.pairRows[3].z1);
}

TEST_F(Shell, TabWithoutResultShowsTheHint) {
    // A ratio of 0 makes the search fail: one warning, no selected row (-1) and an empty list.
    UserSetText(state, ctl::kPairRatio, "0");
    UserClick(state, ctl::kPairCalculate);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(state.pairSel, -1);
    EXPECT_TRUE(state.ui.Get(ctl::kPairList).rows.empty());
    // Switching away and back then finds no row to apply, so there is no view mode and the report
    // is empty.
    UserChoose(state, ctl::kTabs, static_cast<int>(GearTab::Single));
    UserChoose(state, ctl::kTabs, static_cast<int>(GearTab::Pair));
    EXPECT_EQ(state.viewMode, ViewMode::None);
    EXPECT_EQ(Report(), "");
    // A tick without a drawing does nothing.
    const uint64_t revision = state.sceneRevision;
    HandleTimerTick(state);
    EXPECT_EQ(state.sceneRevision, revision);
    EXPECT_EQ(state.rotationAngle, 0.0);
}

TEST_F(Shell, SingleTabRefitsOnSizeChangesOnly) {
    UserChoose(state, ctl::kTabs, static_cast<int>(GearTab::Single));
    state.view.zoom = 3.0;
    // Face width does not refit the single tab's view. The module does, and "1,75" is read with a
    // comma as decimal separator, giving 1.75.
    UserSetText(state, ctl::kSingleFaceWidth, "20");
    EXPECT_EQ(state.view.zoom, 3.0);
    UserSetText(state, ctl::kSingleModule, "1,75");
    EXPECT_DOUBLE_EQ(state.gear1.mn, 1.75);
    EXPECT_NE(state.view.zoom, 3.0);
}

TEST_F(Shell, InvalidSingleInputsKeepTheLastGear) {
    UserChoose(state, ctl::kTabs, static_cast<int>(GearTab::Single));
    const std::string report = Report();
    const struct {
        int id;
        const char* text;
    } kInvalid[] = {{ctl::kSingleTeeth, "2"},           {ctl::kSingleTeeth, "1001"},
                    {ctl::kSinglePressureAngle, "9.9"}, {ctl::kSinglePressureAngle, "35.1"},
                    {ctl::kSingleBeta, "45.5"},         {ctl::kSingleModule, "0"},
                    {ctl::kSingleModule, "abc"}};
    for (const auto& c : kInvalid) {
        UserSetText(state, c.id, c.text);
        EXPECT_EQ(Report(), report) << c.id << " = " << c.text;
        EXPECT_EQ(state.gear1.z, 20);
        // After each case the four inputs are set back to accepted values, so every case starts
        // from the same 20-tooth gear.
        UserSetText(state, ctl::kSingleTeeth, "20");
        UserSetText(state, ctl::kSinglePressureAngle, "20");
        UserSetText(state, ctl::kSingleBeta, "0");
        UserSetText(state, ctl::kSingleModule, "2");
    }
    // A fractional tooth count does not reach 21 by rounding up; z stays at 20.
    UserSetText(state, ctl::kSingleTeeth, "20.9");
    EXPECT_EQ(state.gear1.z, 20);
}

TEST_F(Shell, PairUpdateSplitsShiftBacklashAndTipShortening) {
    // A row of our own in pairRows, as the search would leave it.
    state.pairRows = {Row(2.0, 20, 40, 0.5)};
    state.pairSel = 0;
    SetInputText(state, ctl::kPairX1, "0.3");
    SetInputText(state, ctl::kPairCentreDistance, "70");
    SetInputText(state, ctl::kPairBacklash, "0.1");
    UpdatePairTab(state, false);
    // x2 is the row's shift sum minus x1: 0.5 - 0.3 = 0.2.
    EXPECT_EQ(Text(ctl::kPairX2Label), "x2 = 0.2000");
    EXPECT_DOUBLE_EQ(state.pairShiftSum, 0.5);
    EXPECT_DOUBLE_EQ(state.pairCentreDistance, 70.0);
    // Reference distance a0 = m·(z1 + z2)/2 = 2·60/2 = 60. With Σx·m = 0.5·2 = 1 the limit is 61,
    // and a = 70 lies beyond it.
    EXPECT_EQ(state.gear1.k, 0.0);  // a exceeds a0 + Σx·m: no tip shortening
    // The backlash of 0.1 is halved over the two gears and divided by cos 20°: 0.1 / (2·0.9397) ≈
    // 0.0532 for each, which the expectation on gear2 matches.
    const double allowance = 0.1 / (2.0 * std::cos(20.0 * std::numbers::pi / 180.0));
    EXPECT_NEAR(state.gear1.As, allowance, 1e-15);
    EXPECT_NEAR(state.gear2.As, 0.0532, 1e-4);
    EXPECT_EQ(state.gear2.hand, -state.gear1.hand);

    SetInputText(state, ctl::kPairCentreDistance, "60.8");
    UpdatePairTab(state, false);
    EXPECT_NEAR(state.gear1.k, 0.1, 1e-12);  // 30 + 0.5 - 30.4
    // Tip radius = m·z1/2 + m·(1 + x1 − k) = 20 + 2·(1 + 0.3 − 0.1) = 22.4.
    EXPECT_NEAR(state.gear1.ra, 20.0 + 2.0 * (1.0 + 0.3 - 0.1), 1e-9);

    state.pairSel = 5;  // no such row: nothing changes
    SetInputText(state, ctl::kPairX1, "0.1");
    UpdatePairTab(state, false);
    // gear1.x keeps the 0.3 of the last update, although the x1 text now reads 0.1.
    EXPECT_DOUBLE_EQ(state.gear1.x, 0.3);
}

TEST_F(Shell, AppliedRowProposesAShiftAgainstUndercut) {
    const struct {
        const char* name;
        ModuleRow row;
        const char* x1;
    } kCases[] = {
        {"pinion just free of undercut", Row(2.0, 12, 24, 0.5), "0.2981"},
        {"both free without shift", Row(2.0, 40, 80, 0.0), "0.0000"},
        {"equal split when neither can be helped", Row(2.0, 8, 9, 0.1), "0.0500"},
    };
    for (const auto& c : kCases) {
        state.pairRows = {c.row};
        // Each case replaces pairRows with its single row and applies it as row 0, so the proposed
        // x1 comes only from that row.
        ApplyPairRow(state, 0);
        EXPECT_EQ(Text(ctl::kPairX1), c.x1) << c.name;
    }
    // The loop ends with the 8/9 case, so x2 = 0.1 − 0.05 = 0.05.
    EXPECT_EQ(Text(ctl::kPairX2Label), "x2 = 0.0500");
}

TEST_F(Shell, HubWindowOpensClosesAndUpdatesTheActiveTab) {
    // The hub button shows the hub window; choosing in it is a project edit that marks the project
    // and reaches gear1 and the report.
    UserClick(state, ctl::kHubButton);
    EXPECT_TRUE(state.hubDialogShown);
    EXPECT_TRUE(state.windows[kHubWindow].visible);
    UserChoose(state, 114, 1);  // DIN 6885-1 keyway for gear 1 (bore 8 mm)
    EXPECT_TRUE(state.modified);
    EXPECT_DOUBLE_EQ(state.gear1.keyWidth, 2.0);
    EXPECT_NE(Report().find("keyway b × t2 = 2.0 × 1.0"), std::string::npos);
    // The hub closes both through the window's close request and through its own close button; the
    // second path is checked on hubDialogShown.
    HandleCloseRequest(state, kHubWindow);
    EXPECT_FALSE(state.windows[kHubWindow].visible);
    UserClick(state, ctl::kHubButton);
    UserClick(state, ctl::kHubClose);
    EXPECT_FALSE(state.hubDialogShown);
}

TEST_F(Shell, HelpLooksBesideTheProgramThenInTheCurrentFolder) {
    namespace fs = std::filesystem;
    // A temporary tree gives the program folder and the current folder separate places. The test
    // changes the process's current folder and sets it back at the end.
    const fs::path dir = fs::temp_directory_path() / "dentaro_help_test";
    fs::remove_all(dir);
    fs::create_directories(dir / "prog");
    fs::create_directories(dir / "cwd");
    const fs::path oldCwd = fs::current_path();
    fs::current_path(dir / "cwd");
    // programFolder is given with a trailing slash, so the expected guide path is that folder plus
    // the file name.
    platform.programFolder = (dir / "prog").string() + "/";

    // With no guide in either place, a warning names the English guide file.
    HandleMenuItem(state, kMenuUserGuide);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "The help file 'help_en.html' was not found. Place it next to the program.");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);

    std::ofstream(dir / "prog" / "help_en.html").close();  // empty: counts as missing
    // The program folder's guide is empty, so the current folder's guide is opened.
    std::ofstream(dir / "cwd" / "help_en.html") << "<html></html>";
    HandleMenuItem(state, kMenuUserGuide);
    ASSERT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(platform.opened[0], (dir / "cwd").string() + "/help_en.html");

    // Once the program folder holds a guide with content, it wins over the current folder.
    std::ofstream(dir / "prog" / "help_en.html") << "<html></html>";
    HandleMenuItem(state, kMenuUserGuide);
    ASSERT_EQ(platform.opened.size(), 2u);
    EXPECT_EQ(platform.opened[1], platform.programFolder + "help_en.html");

    // A system without a viewer: the user is told where the guide is, in both languages.
    platform.viewerWorks = false;
    HandleMenuItem(state, kMenuUserGuide);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text,
              "The user guide could not be opened: this system has no program to show it.\r\n"
              "The guide is here:\r\n" +
                  platform.programFolder + "help_en.html");
    // State is reset and restarted in Dutch, while the platform keeps its records and its broken
    // viewer. The Dutch guide file is then found, and the third message is the Dutch form of the
    // no-viewer text.
    state = AppState{};
    Start(Lang::Nl);
    std::ofstream(dir / "prog" / "help_nl.html") << "<html></html>";
    HandleMenuItem(state, kMenuUserGuide);
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[2].text.rfind("De handleiding kon niet worden geopend", 0), 0u);

    fs::current_path(oldCwd);
    fs::remove_all(dir);
}

// A program tree as `cmake --install` lays it out (programs in bin/, guides in share/dentaro/
// under the same prefix) and a current folder of its own; each of the three places holds no
// guide, an empty one or a real one.
TEST_F(Shell, HelpLooksBesideTheProgramThenInTheInstalledTreeThenInTheCurrentFolder) {
    namespace fs = std::filesystem;
    // Guide says what each place holds; Found says from which place, if any, the opened path must
    // come.
    enum class Guide { None, Empty, Present };
    enum class Found { Nowhere, BesideProgram, Installed, Current };
    const struct {
        const char* name;
        bool programFolderKnown;
        Guide besideProgram, installed, current;
        Found expected;
    } kCases[] = {
        {"build tree: beside the program wins", true, Guide::Present, Guide::Present,
         Guide::Present, Found::BesideProgram},
        {"installed tree before the current folder", true, Guide::None, Guide::Present,
         Guide::Present, Found::Installed},
        {"installed tree alone", true, Guide::None, Guide::Present, Guide::None, Found::Installed},
        {"an empty installed guide counts as missing", true, Guide::Empty, Guide::Empty,
         Guide::Present, Found::Current},
        {"unknown program folder: no tree is guessed from the current folder", false,
         Guide::Present, Guide::Present, Guide::Present, Found::Current},
        {"no guide anywhere", true, Guide::Empty, Guide::None, Guide::None, Found::Nowhere},
    };

    const fs::path base =
        fs::temp_directory_path() / ("dentaro_help_order_" + std::to_string(::getpid()));
    const fs::path oldCwd = fs::current_path();
    // The destructor sets the current folder back and removes the tree even when an ASSERT ends
    // the test early. The error_code overloads keep it from throwing.
    struct Cleanup {
        fs::path base, cwd;
        ~Cleanup() {
            std::error_code error;
            fs::current_path(cwd, error);
            fs::remove_all(base, error);
        }
    } cleanup{base, oldCwd};

    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty tree.
        fs::remove_all(base);
        // The current folder lies inside the prefix, so that a guide path wrongly formed from
        // it ("../share/dentaro") would reach the installed guide.
        const fs::path programDir = base / "usr" / DENTARO_INSTALL_BINDIR;
        const fs::path installedDir = base / "usr" / DENTARO_INSTALL_GUIDEDIR;
        const fs::path currentDir = base / "usr" / "work";
        for (const fs::path& dir : {programDir, installedDir, currentDir}) {
            fs::create_directories(dir);
        }
        // None writes nothing, Empty writes a zero-length file, which counts as missing, and
        // Present writes a small page.
        const auto place = [](const fs::path& dir, Guide guide) {
            if (guide == Guide::Empty) {
                std::ofstream(dir / "help_en.html").close();
            } else if (guide == Guide::Present) {
                std::ofstream(dir / "help_en.html") << "<html></html>";
            }
        };
        place(programDir, c.besideProgram);
        place(installedDir, c.installed);
        place(currentDir, c.current);
        fs::current_path(currentDir);
        // An empty programFolder stands for an unknown program folder. Then only the current
        // folder is searched, so the fifth case expects Current although every place holds a
        // guide.
        platform.programFolder = c.programFolderKnown ? programDir.string() + "/" : "";
        // The platform's records are cleared so that each case counts its own opens and messages
        // from zero.
        platform.opened.clear();
        platform.messages.clear();

        HandleMenuItem(state, kMenuUserGuide);
        if (c.expected == Found::Nowhere) {
            EXPECT_TRUE(platform.opened.empty());
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages[0].text,
                      "The help file 'help_en.html' was not found. Place it next to the program.");
            continue;
        }
        // Picks the folder the case expects, and the exact path the platform must have been asked
        // to open.
        const fs::path folder = c.expected == Found::BesideProgram ? programDir
                                : c.expected == Found::Installed   ? installedDir
                                                                   : currentDir;
        ASSERT_EQ(platform.opened.size(), 1u);
        EXPECT_TRUE(platform.messages.empty());
        // The path shown is plain, without "..", as a user would type it.
        EXPECT_EQ(platform.opened[0], (folder / "help_en.html").string());
    }
}

TEST_F(Shell, HelpButtonOffersGuideAndAbout) {
    // popupChoice makes the scripted popup answer About, so the click must show the two-item help
    // menu and then exactly one about box.
    platform.popupChoice = kMenuAbout;
    UserClick(state, ctl::kHelp);
    ASSERT_EQ(platform.popups.size(), 1u);
    ASSERT_EQ(platform.popups[0].size(), 2u);
    EXPECT_EQ(platform.popups[0][0].text, "User guide\tF1");
    EXPECT_EQ(platform.popups[0][1].text, "About Dentaro");
    ASSERT_EQ(platform.abouts.size(), 1u);
    EXPECT_EQ(platform.abouts[0].name, "Dentaro 1.00");
    EXPECT_EQ(platform.abouts[0].title, "About");
}

TEST_F(Shell, TimerTurnsTheGearsAndWrapsOnce) {
    // Speed 20 starting just below 2π: one tick adds about 0.0175 rad, and the angle is brought
    // back by 2π to about 0.0165, never below 0.
    SetInputChoice(state, ctl::kSpeed, 20);
    state.rotationAngle = 2.0 * std::numbers::pi - 0.001;
    HandleTimerTick(state);
    EXPECT_NEAR(state.rotationAngle, 0.0175 - 0.001 - 0.0, 1e-3);
    EXPECT_GE(state.rotationAngle, 0.0);

    // 450 ticks at the default speed 4 are a quarter turn; 7200 ticks at speed 1 a full turn,
    // wrapped once. (A small single gear keeps the redraws cheap.)
    UserChoose(state, ctl::kTabs, 1);
    const struct {
        int speed;
        int ticks;
        double angle;
    } kCases[] = {{4, 450, std::numbers::pi / 2.0},
                  {1, 7199, 2.0 * std::numbers::pi - 0.05 * std::numbers::pi / 180.0}};
    for (const auto& c : kCases) {
        state.rotationAngle = 0.0;
        SetInputChoice(state, ctl::kSpeed, c.speed);
        for (int i = 0; i < c.ticks; ++i) {
            HandleTimerTick(state);
        }
        EXPECT_NEAR(state.rotationAngle, c.angle, 1e-9) << c.ticks;
    }
    // Two more ticks reach 360.05°, which is wrapped once to 0.05°.
    HandleTimerTick(state);
    HandleTimerTick(state);
    EXPECT_NEAR(state.rotationAngle, 0.05 * std::numbers::pi / 180.0, 1e-9) << "wrapped once";
    // Without a design there is nothing to turn.
    state.viewMode = ViewMode::None;
    state.rotationAngle = 0.0;
    HandleTimerTick(state);
    EXPECT_EQ(state.rotationAngle, 0.0);
}

// Inputs outside their range are refused: the field is marked with the allowed range, the
// last valid design stays, and correcting the input clears the mark.
TEST_F(Shell, InputsOutsideTheirRangeAreRefusedAndMarked) {
    const struct {
        const char* name;
        int tab;
        int id;
        const char* text;
        const char* refusal;
    } kCases[] = {
        {"module of 1e-320", 1, ctl::kSingleModule, "1e-320", "Refused: allowed is 0.01 to 100"},
        {"module of 1e308", 1, ctl::kSingleModule, "1e308", "Refused: allowed is 0.01 to 100"},
        {"helix of 1e-320", 1, ctl::kSingleBeta, "1e-320", "Refused: allowed is 0, or 0.01 to 45"},
        {"two teeth", 1, ctl::kSingleTeeth, "2",
         "Refused: allowed is a whole number from 3 to 1000"},
        {"teeth as a word", 1, ctl::kSingleTeeth, "abc",
         "Refused: allowed is a whole number from 3 to 1000"},
        {"bore of 1e19", 1, ctl::kSingleBore, "1e19", "Refused: allowed is 0 to 10000"},
        {"empty centre distance", 0, ctl::kPairCentreDistance, "",
         "Refused: allowed is 0.01 to 100000"},
        {"pressure angle 90", 0, ctl::kPairPressureAngle, "90", "Refused: allowed is 10 to 35"},
        {"pressure angle 1e-7", 0, ctl::kPairPressureAngle, "1e-7", "Refused: allowed is 10 to 35"},
        {"face width nan", 0, ctl::kPairFaceWidth, "nan", "Refused: allowed is 0.01 to 10000"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case restarts from a fresh state, so that no refusal or edit carries over between
        // cases.
        state = AppState{};
        Start();
        UserChoose(state, ctl::kTabs, c.tab);
        UserSetText(state, ctl::kPairX1, "0.1");  // a pair update, so that a differs from now
        const std::string report = Report();
        const GearData gear = state.gear1;
        UserSetText(state, c.id, c.text);
        EXPECT_EQ(state.ui.Get(c.id).refusal, c.refusal);
        EXPECT_EQ(state.ui.Get(c.id).text, c.text) << "the typed text stays for correcting";
        EXPECT_EQ(Report(), report);
        EXPECT_EQ(state.gear1.z, gear.z);
        EXPECT_DOUBLE_EQ(state.gear1.mn, gear.mn);
        EXPECT_TRUE(state.modified);
        // Another field's update goes on with the last accepted value of the refused one.
        UserSetText(state, c.tab == 1 ? ctl::kSingleFaceWidth : ctl::kPairFaceWidth, "12");
        // The refused value must never reach the report as NaN or infinity.
        EXPECT_EQ(Report().find("nan"), std::string::npos);
        EXPECT_EQ(Report().find("inf"), std::string::npos);
        EXPECT_EQ(state.gear1.z, gear.z);
        // Correcting the input clears the mark.
        UserSetText(state, c.id, FindDesignField(c.id)->text(state.design));
        EXPECT_EQ(state.ui.Get(c.id).refusal, "");
    }
    // A Dutch start gives the refusal text in Dutch.
    state = AppState{};
    Start(Lang::Nl);
    UserSetText(state, ctl::kPairPressureAngle, "9");
    EXPECT_EQ(state.ui.Get(ctl::kPairPressureAngle).refusal, "Geweigerd: toegestaan is 10 tot 35");
}

TEST_F(Shell, EmptyFieldsThatMayBeZeroAreAccepted) {
    // On the single tab, bore, shift, β and allowance may be zero, so any blank field is accepted
    // and read as 0.
    UserChoose(state, ctl::kTabs, 1);
    // Blanks of any kind are an empty field: a project file, which drops them, reads the
    // field back as the same empty one.
    for (const char* blank : {"", " ", "\t", " \t "}) {
        for (int id :
             {ctl::kSingleBore, ctl::kSingleShift, ctl::kSingleBeta, ctl::kSingleAllowance}) {
            UserSetText(state, id, blank);
            EXPECT_EQ(state.ui.Get(id).refusal, "") << id << " '" << blank << "'";
        }
    }
    EXPECT_DOUBLE_EQ(state.gear1.bore, 0.0);
    EXPECT_DOUBLE_EQ(state.gear1.beta, 0.0);
}

TEST_F(Shell, SearchWithARefusedInputSaysWhyAndSearchesNothing) {
    // A ratio of 1000 is refused. Calculate then runs no search and shows a single message that
    // lists the inputs to check.
    UserSetText(state, ctl::kPairRatio, "1000");
    UserClick(state, ctl::kPairCalculate);
    EXPECT_TRUE(state.pairRows.empty());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "Check centre distance, ratio, pressure angle (10..35), β (0..45) and z min.");
}
