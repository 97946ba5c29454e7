// Saving and opening projects through the program: what a saved design looks like when it
// comes back, the dialogs and questions, failed saves that must not cost the old file, files
// that are not projects, values a file holds outside their range, and hostile files.
#include "app/project_io.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "support/scripted_platform.h"
#include "texts/text_table.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class Projects : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("dentaro_projects_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        Start();
    }
    void TearDown() override { fs::remove_all(folder); }
    void Start(Lang lang = Lang::En) {
        state = AppState{};
        platform = ScriptedPlatform{};
        StartUp(state, TextsFor(lang), platform, {});
    }
    const std::string& Report() const { return state.ui.Get(ctl::kReport).text; }
    const std::string& Title() const { return state.windows[kMainWindow].title; }
    std::string Path(const std::string& name) const { return (folder / name).string(); }

    // A design that uses every tab: the Internal tab with its row 16, a hand-typed x1 on
    // both pairs, a helical Single gear, a rack, a keyway, and the STL tolerance with a comma.
    void MakeFullDesign() {
        UserChoose(state, ctl::kPairList, 12);     // m 2, 20/40
        UserSetText(state, ctl::kPairX1, "0,35");  // typed by hand, with a comma
        UserChoose(state, ctl::kTabs, 1);
        UserSetText(state, ctl::kSingleTeeth, "27");
        UserSetText(state, ctl::kSingleBeta, "12.5");
        UserChoose(state, ctl::kTabs, 2);
        UserSetText(state, ctl::kRackTeeth, "31");
        UserChoose(state, ctl::kTabs, 3);
        UserChoose(state, ctl::kInternalList, 16);  // m 2, 20/60
        UserSetText(state, ctl::kInternalX1, "0.1");
        UserChoose(state, ctl::kHubKeyway1, 1);
        UserSetText(state, ctl::kStlTolerance, "0,02");
    }

    fs::path folder;
    ScriptedPlatform platform;
    AppState state;
};

}  // namespace

TEST_F(Projects, ANewProjectBeginsWithTheHeaderAndTheTable) {
    ASSERT_TRUE(SaveProjectTo(state, Path("new.ruv")));
    const std::string bytes = ReadFile(folder / "new.ruv");
    const std::string head =
        "\xEF\xBB\xBF\r\n;  Dentaro-project\r\n[Tandwiel]\r\nversie = 1\r\ntabblad = 0\r\n"
        "[Paar]\r\nhartafstand = 60\r\nverhouding = 2\r\n";
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    EXPECT_NE(bytes.find("\r\n[Keuze]\r\nmodul = 0.200000\r\nz1 = 200\r\nz2 = 400\r\n"
                         "beta = 0.000000\r\nx1 = 0.0000\r\n"),
              std::string::npos);
    EXPECT_EQ(bytes.find("[KeuzeBinnen]"), std::string::npos) << "no internal row applied";
    EXPECT_NE(bytes.find("stl_tolerantie = 0,01\r\n"), std::string::npos);
    EXPECT_EQ(Title(), "Dentaro - new.ruv   (ISO 53 / DIN 867 / DIN 3960)");
}

// Saved from each tab, opened again in either build: the same report, rows and fields, and
// saving again gives the same bytes.
TEST_F(Projects, EveryTabComesBackAsItWasSaved) {
    for (int tab = 0; tab < 4; ++tab) {
        for (Lang openIn : {Lang::En, Lang::Nl}) {
            SCOPED_TRACE("tab " + std::to_string(tab));
            Start();
            MakeFullDesign();
            UserChoose(state, ctl::kTabs, tab);
            const std::string report = Report();
            const auto pairRows = state.ui.Get(ctl::kPairList).rows;
            const auto internalRows = state.ui.Get(ctl::kInternalList).rows;
            ASSERT_TRUE(SaveProjectTo(state, Path("design.ruv")));
            const std::string saved = ReadFile(folder / "design.ruv");

            Start(openIn);
            ASSERT_TRUE(LoadProject(state, Path("design.ruv")));
            EXPECT_TRUE(platform.messages.empty());
            EXPECT_FALSE(state.modified);
            EXPECT_EQ(state.ui.Get(ctl::kTabs).state, tab);
            EXPECT_EQ(state.ui.Get(ctl::kPairX1).text, "0,35");
            EXPECT_EQ(state.ui.Get(ctl::kInternalX1).text, "0.1");
            EXPECT_EQ(state.ui.Get(ctl::kStlTolerance).text, "0,02");
            EXPECT_EQ(state.ui.Get(ctl::kPairList).rows, pairRows);
            EXPECT_EQ(state.ui.Get(ctl::kInternalList).rows, internalRows);
            EXPECT_EQ(state.pairSel, 12);
            EXPECT_EQ(state.internalSel, 16);
            if (openIn == Lang::En) {
                EXPECT_EQ(Report(), report);
            }
            EXPECT_EQ(Title().rfind("Dentaro - design.ruv   (", 0), 0u) << Title();
            ASSERT_TRUE(SaveProjectTo(state, Path("again.ruv")));
            EXPECT_EQ(ReadFile(folder / "again.ruv"), saved);
        }
    }
    // x2 follows the hand-typed x1 of the pair: Σx 0 - 0.35.
    EXPECT_EQ(state.ui.Get(ctl::kPairX2Label).text, "x2 = -0.3500");
}

TEST_F(Projects, SaveDialogNamesExtensionsAndTheOverwriteQuestion) {
    // A new project proposes dentaro.ruv; a name without extension gets .ruv.
    platform.saveFile = Path("pump");
    ASSERT_TRUE(SaveProject(state, false));
    EXPECT_TRUE(fs::exists(folder / "pump.ruv"));
    EXPECT_EQ(state.projectPath, Path("pump.ruv"));
    // Save: no dialog once the project has a name.
    platform.saveFile = Path("elsewhere.ruv");
    UserSetText(state, ctl::kPairFaceWidth, "12");
    ASSERT_TRUE(SaveProject(state, false));
    EXPECT_FALSE(fs::exists(folder / "elsewhere.ruv"));
    // Another extension is kept.
    platform.saveFile = Path("pump.txt");
    ASSERT_TRUE(SaveProject(state, true));
    EXPECT_TRUE(fs::exists(folder / "pump.txt"));
    // Save as onto the current file asks nothing; onto another existing file it asks.
    platform.messages.clear();
    platform.saveFile = Path("pump.txt");
    ASSERT_TRUE(SaveProject(state, true));
    EXPECT_TRUE(platform.messages.empty());
    platform.saveFile = Path("pump.ruv");
    platform.yesNoAnswer = Answer::No;
    EXPECT_FALSE(SaveProject(state, true));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "'pump.ruv' already exists. Overwrite?");
    platform.yesNoAnswer = Answer::Yes;
    EXPECT_TRUE(SaveProject(state, true));
    // A cancelled dialog saves nothing.
    platform.saveFile = "";
    EXPECT_FALSE(SaveProject(state, true));
}

// A failed save shows the write error, keeps the old file and leaves the project modified.
TEST_F(Projects, AFailedSaveKeepsTheOldFileAndTheMark) {
    ASSERT_TRUE(SaveProjectTo(state, Path("kept.ruv")));
    const std::string old = ReadFile(folder / "kept.ruv");
    UserSetText(state, ctl::kPairFaceWidth, "13");
    ASSERT_TRUE(state.modified);
    fs::create_directories(folder / "a folder.ruv");
    const struct {
        std::string place;
        const char* reason;  // the system's words, shown beneath the message
    } places[] = {{Path("a folder.ruv"), "Is a directory"},
                  {Path("missing/x.ruv"), "No such file or directory"}};
    for (const auto& [place, reason] : places) {
        platform.messages.clear();
        EXPECT_FALSE(SaveProjectTo(state, place));
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, "File '" + place + "' could not be written.");
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Error);
        EXPECT_NE(platform.messages[0].detail.find(reason), std::string::npos)
            << platform.messages[0].detail;
        EXPECT_TRUE(state.modified);
        EXPECT_NE(Title().find(" *"), std::string::npos);
        EXPECT_EQ(state.projectPath, Path("kept.ruv"));
    }
    EXPECT_EQ(ReadFile(folder / "kept.ruv"), old);
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "kept.ruv" || name == "a folder.ruv") << "left behind: " << name;
    }
}

TEST_F(Projects, FilesThatAreNotProjectsChangeNothing) {
    UserSetText(state, ctl::kPairFaceWidth, "17");
    const std::string report = Report();
    const struct {
        const char* name;
        std::string bytes;
    } kCases[] = {
        {"version0.ruv", "[Tandwiel]\r\nversie = 0\r\n[Paar]\r\nbreedte = 99\r\n"},
        {"noversion.ruv", "[Paar]\r\nbreedte = 99\r\n"},
        {"words.ruv", "[Tandwiel]\r\nversie = one\r\n"},
        {"empty.ruv", ""},
        {"junk.ruv", std::string("\x00\xff\xfe\x01[[[==\n\n\x80", 12)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteFile(folder / c.name, c.bytes);
        platform.messages.clear();
        EXPECT_FALSE(LoadProject(state, Path(c.name)));
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text,
                  std::string("'") + c.name + "' is not a Dentaro project.");
        EXPECT_EQ(state.ui.Get(ctl::kPairFaceWidth).text, "17");
        EXPECT_EQ(Report(), report);
        EXPECT_TRUE(state.modified);
    }
    platform.messages.clear();
    EXPECT_FALSE(LoadProject(state, Path("nothing-here.ruv")));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "File '" + Path("nothing-here.ruv") + "' could not be opened.");
    EXPECT_NE(platform.messages[0].detail.find("No such file or directory"), std::string::npos)
        << platform.messages[0].detail;
}

// A value outside its field's range is refused as if it had been typed, and the load says
// which fields it could not use; a hand-edited file with other letter case still loads.
TEST_F(Projects, OutOfRangeValuesAreRefusedAndNamed) {
    WriteFile(folder / "edited.ruv",
              "[tandwiel]\r\nVERSIE = 1\r\ntabblad = 1\r\n[Enkel]\r\nmodul = 1e308\r\n"
              "Tanden = 2\r\nbreedte = 14\r\n");
    ASSERT_TRUE(LoadProject(state, Path("edited.ruv")));
    EXPECT_EQ(state.ui.Get(ctl::kSingleModule).refusal, "Refused: allowed is 0.01 to 100");
    EXPECT_EQ(state.ui.Get(ctl::kSingleTeeth).text, "2");
    EXPECT_FALSE(state.ui.Get(ctl::kSingleTeeth).refusal.empty());
    EXPECT_DOUBLE_EQ(state.gear1.mn, 2.0) << "the default module stays in use";
    EXPECT_EQ(state.gear1.z, 20);
    EXPECT_DOUBLE_EQ(state.gear1.b, 14.0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "'edited.ruv' was opened, but these values lie outside their range and were not "
              "used:\r\nModule m [mm]\r\nNumber of teeth z");
    EXPECT_EQ(Report().find("nan"), std::string::npos);
}

// A project whose pair search finds nothing shows nothing: not the report of the design
// that was open before.
TEST_F(Projects, APairThatNoLongerExistsLeavesNoStaleReport) {
    WriteFile(folder / "gone.ruv",
              "[Tandwiel]\r\nversie = 1\r\ntabblad = 0\r\n[Paar]\r\nverhouding = 2.013\r\n"
              "tolerantie = 0\r\n");
    ASSERT_FALSE(Report().empty());
    ASSERT_TRUE(LoadProject(state, Path("gone.ruv")));
    EXPECT_TRUE(state.pairRows.empty());
    EXPECT_EQ(state.viewMode, ViewMode::None);
    EXPECT_EQ(Report(), "");
}

// A search that finds nothing takes the pair it replaced off the screen, as a project whose
// pair is not found does: a save then keeps no design that the file cannot give back.
TEST_F(Projects, ASearchThatFindsNothingLeavesNoStaleReport) {
    ASSERT_FALSE(Report().empty());
    UserSetText(state, ctl::kPairZMin, "400");  // no pair of 400 teeth or more fits a = 60
    UserClick(state, ctl::kPairCalculate);
    EXPECT_TRUE(state.pairRows.empty());
    EXPECT_EQ(state.viewMode, ViewMode::None);
    EXPECT_EQ(Report(), "");
}

// An x1 field left empty means a pinion without shift: it comes back empty, not replaced by
// the shift the row would propose.
TEST_F(Projects, AnEmptyProfileShiftComesBackEmpty) {
    UserChoose(state, ctl::kPairList, 2);  // Σx = 0.505: the row proposes x1 = 0.2525
    ASSERT_NE(state.ui.Get(ctl::kPairX1).text, "0.0000");
    UserSetText(state, ctl::kPairX1, "");
    ASSERT_DOUBLE_EQ(state.gear1.x, 0.0);
    const std::string report = Report();
    ASSERT_TRUE(SaveProjectTo(state, Path("empty_x1.ruv")));

    Start();
    ASSERT_TRUE(LoadProject(state, Path("empty_x1.ruv")));
    EXPECT_EQ(state.pairSel, 2);
    EXPECT_EQ(state.ui.Get(ctl::kPairX1).text, "");
    EXPECT_DOUBLE_EQ(state.gear1.x, 0.0);
    EXPECT_EQ(Report(), report);
}

TEST_F(Projects, UnsavedChangesAreOfferedBeforeTheyAreLost) {
    UserSetText(state, ctl::kPairFaceWidth, "11");
    // Cancel keeps the program open; Yes with a cancelled save dialog too.
    platform.yesNoCancelAnswer = Answer::Cancel;
    HandleCloseRequest(state, kMainWindow);
    EXPECT_FALSE(state.quitRequested);
    platform.yesNoCancelAnswer = Answer::Yes;
    platform.saveFile = "";
    HandleCloseRequest(state, kMainWindow);
    EXPECT_FALSE(state.quitRequested);
    EXPECT_EQ(platform.messages.back().text, "The project has been changed. Save changes?");
    // Yes with a name saves and closes.
    platform.saveFile = Path("closing.ruv");
    HandleCloseRequest(state, kMainWindow);
    EXPECT_TRUE(state.quitRequested);
    EXPECT_TRUE(fs::exists(folder / "closing.ruv"));

    // Open asks first as well; No goes on without saving, and the dialog starts at the project.
    Start();
    WriteFile(folder / "other.ruv", ReadFile(folder / "closing.ruv"));
    UserSetText(state, ctl::kPairFaceWidth, "12");
    platform.yesNoCancelAnswer = Answer::No;
    platform.openFile = Path("other.ruv");
    UserClick(state, ctl::kOpen);
    EXPECT_EQ(state.projectPath, Path("other.ruv"));
    EXPECT_EQ(state.ui.Get(ctl::kPairFaceWidth).text, "11");
    EXPECT_FALSE(state.modified);
    HandleMenuItem(state, kMenuOpen);
    EXPECT_EQ(platform.openStart, Path("other.ruv"));
    // An unmodified project closes without a question.
    platform.messages.clear();
    HandleCloseRequest(state, kMainWindow);
    EXPECT_TRUE(state.quitRequested);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Projects, AProjectNamedOnTheCommandLineIsLoadedAtStart) {
    UserChoose(state, ctl::kTabs, 1);
    UserSetText(state, ctl::kSingleTeeth, "33");
    ASSERT_TRUE(SaveProjectTo(state, Path("start.ruv")));
    const std::string report = Report();
    state = AppState{};
    StartUp(state, EnglishTexts(), platform, {Path("start.ruv")});
    EXPECT_EQ(Report(), report);
    EXPECT_EQ(state.projectPath, Path("start.ruv"));
    EXPECT_FALSE(state.modified);
    // A name that is no file is passed over silently.
    state = AppState{};
    platform.messages.clear();
    StartUp(state, EnglishTexts(), platform, {Path("no-such.ruv")});
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(state.projectPath.empty());
}

// Mutated project files never crash the program and never put an impossible figure in the
// report: lines dropped, doubled, cut, values replaced by hostile texts.
TEST_F(Projects, MutatedFilesLoadWithoutHarm) {
    MakeFullDesign();
    ASSERT_TRUE(SaveProjectTo(state, Path("base.ruv")));
    const std::string base = ReadFile(folder / "base.ruv");
    std::vector<std::string> lines;
    std::istringstream in(base);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    const char* const kValues[] = {"",  "nan", "-inf", "1e308",  "-1", "99999999999999999999",
                                   "0", "3",   "abc",  "1e-320", "-0", "7"};
    std::mt19937_64 random(2026);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> mutated = lines;
        std::uniform_int_distribution<size_t> pick(0, mutated.size() - 1);
        for (int k = 0; k < 6; ++k) {
            std::string& line = mutated[pick(random)];
            const size_t eq = line.find(" = ");
            switch (random() % 4) {
                case 0:
                    if (eq != std::string::npos) {
                        line =
                            line.substr(0, eq + 3) + kValues[random() % std::size(kValues)] + "\r";
                    }
                    break;
                case 1:
                    line.clear();
                    break;
                case 2:
                    line = line.substr(0, line.size() / 2);
                    break;
                default:
                    mutated.insert(mutated.begin() + static_cast<long>(pick(random)), line);
                    break;
            }
        }
        std::string bytes;
        for (const std::string& line : mutated) {
            bytes += line + "\n";
        }
        WriteFile(folder / "mutated.ruv", bytes);
        Start();
        LoadProject(state, Path("mutated.ruv"));
        for (const std::string& text : {Report(), Title()}) {
            EXPECT_EQ(text.find("nan"), std::string::npos) << "round " << round << "\n" << text;
            EXPECT_EQ(text.find("inf"), std::string::npos) << "round " << round << "\n" << text;
        }
    }
}

// The strength window's inputs are kept with the project and come back as typed, in either
// build, with the load label that belongs to the stored choice; the report is the same.
TEST_F(Projects, StrengthInputsComeBack) {
    UserClick(state, ctl::kStrength);
    UserChoose(state, ctl::kStrengthLoadChoice, 1);
    UserSetText(state, ctl::kStrengthSpeed, "980");
    UserSetText(state, ctl::kStrengthApplicationFactor, "1,5 own estimate");
    UserSetText(state, ctl::kStrengthLife, "35000");
    UserChoose(state, ctl::kStrengthAccuracy, 4);
    UserChoose(state, ctl::kStrengthFinish, 1);
    UserChoose(state, ctl::kStrengthLubrication, 1);
    UserSetText(state, ctl::kStrengthMinSH, "1,1");
    UserSetText(state, ctl::kStrengthMinSF, "1.6");
    UserChoose(state, ctl::kStrengthShaftMaterial, 3);
    UserChoose(state, ctl::kStrengthKeyCount, 1);
    UserSetText(state, ctl::kStrengthKeyLength, "25");
    UserChoose(state, ctl::kStrengthMaterial1, 7);
    UserSetText(state, ctl::kStrengthSigmaFlim2, "333");
    const std::string report = state.ui.Get(ctl::kStrengthReport).text;
    ASSERT_EQ(state.ui.Get(ctl::kStrengthMaterial2).state, 12);
    ASSERT_TRUE(SaveProjectTo(state, Path("strength.ruv")));
    EXPECT_NE(ReadFile(folder / "strength.ruv").find("[Sterkte]\r\nbelasting = 1\r\n"),
              std::string::npos);

    for (Lang lang : {Lang::En, Lang::Nl}) {
        Start(lang);
        ASSERT_TRUE(LoadProject(state, Path("strength.ruv")));
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_FALSE(state.modified);
        const struct {
            int id;
            const char* text;
        } kTexts[] = {{ctl::kStrengthLoadValue, "31.83"},
                      {ctl::kStrengthSpeed, "980"},
                      {ctl::kStrengthApplicationFactor, "1,5 own estimate"},
                      {ctl::kStrengthLife, "35000"},
                      {ctl::kStrengthMinSH, "1,1"},
                      {ctl::kStrengthMinSF, "1.6"},
                      {ctl::kStrengthTauPermissible, "55"},
                      {ctl::kStrengthShaftYield, "750"},
                      {ctl::kStrengthKeyLength, "25"},
                      {ctl::kStrengthSigmaHlim1, "1500"},
                      {ctl::kStrengthSigmaFlim1, "450"},
                      {ctl::kStrengthSigmaFlim2, "333"},
                      {ctl::kStrengthNu2, "0.30"}};
        for (const auto& t : kTexts) {
            EXPECT_EQ(state.ui.Get(t.id).text, t.text) << t.id;
        }
        const struct {
            int id;
            int64_t state;
        } kStates[] = {{ctl::kStrengthLoadChoice, 1},    {ctl::kStrengthAccuracy, 4},
                       {ctl::kStrengthFinish, 1},        {ctl::kStrengthLubrication, 1},
                       {ctl::kStrengthShaftMaterial, 3}, {ctl::kStrengthKeyCount, 1},
                       {ctl::kStrengthMaterial1, 7},     {ctl::kStrengthMaterial2, 12}};
        for (const auto& s : kStates) {
            EXPECT_EQ(state.ui.Get(s.id).state, s.state) << s.id;
        }
        EXPECT_EQ(state.ui.Get(ctl::kStrengthLoadLabel).text,
                  lang == Lang::En ? "Torque T1 [Nm]" : "Koppel T1 [Nm]");
        if (lang == Lang::En) {
            UserClick(state, ctl::kStrength);
            EXPECT_EQ(state.ui.Get(ctl::kStrengthReport).text, report);
        }
    }
}

// Stored choices that no list holds, and values out of range, leave the strength window
// working: nothing absurd is rated or shown.
TEST_F(Projects, OddStrengthValuesLoadWithoutHarm) {
    ASSERT_TRUE(SaveProjectTo(state, Path("plain.ruv")));
    std::string bytes = ReadFile(folder / "plain.ruv");
    const struct {
        const char* entry;
        const char* odd;
    } kOdd[] = {{"belasting = 0", "belasting = 7"},
                {"klasse = 2", "klasse = -9"},
                {"smering = 0", "smering = 99"},
                {"materiaal1 = 3", "materiaal1 = 40"},
                {"materiaal2 = 3", "materiaal2 = -1"},
                {"asmateriaal = 2", "asmateriaal = 17"},
                {"spieen = 0", "spieen = 5"},
                {"levensduur = 20000", "levensduur = 1e300"},
                {"E1 = 206000", "E1 = 0"}};
    for (const auto& o : kOdd) {
        const size_t at = bytes.find(o.entry);
        ASSERT_NE(at, std::string::npos) << o.entry;
        bytes.replace(at, std::string(o.entry).size(), o.odd);
    }
    WriteFile(folder / "odd.ruv", bytes);
    Start();
    ASSERT_TRUE(LoadProject(state, Path("odd.ruv")));
    UserClick(state, ctl::kStrength);
    EXPECT_EQ(state.strength.valid, 1);
    const std::string& report = state.ui.Get(ctl::kStrengthReport).text;
    for (const char* word : {"nan", "inf"}) {
        EXPECT_EQ(report.find(word), std::string::npos) << report;
    }
    // The life of 10^300 hours was refused: the rating goes on with 20000 h.
    EXPECT_NE(report.find(" 1800000000 "), std::string::npos) << report;
    UserClick(state, ctl::kStrengthCopyReport);
    EXPECT_NE(platform.clipboard.find("RESULT: "), std::string::npos);
}

// A file opens as the same design whatever was open before: a stored value outside its
// range leaves the start-up value in use, not that of the design it replaces.
TEST_F(Projects, ARefusedValueFallsBackToTheStartValueNotThePreviousDesign) {
    WriteFile(folder / "refused.ruv",
              "[Tandwiel]\r\nversie = 1\r\ntabblad = 1\r\n[Enkel]\r\nbreedte = abc\r\n");
    UserChoose(state, ctl::kTabs, 1);
    UserSetText(state, ctl::kSingleFaceWidth, "33");
    ASSERT_DOUBLE_EQ(state.gear1.b, 33.0);
    ASSERT_TRUE(LoadProject(state, Path("refused.ruv")));
    EXPECT_FALSE(state.ui.Get(ctl::kSingleFaceWidth).refusal.empty());
    const std::string report = Report();
    Start();
    ASSERT_TRUE(LoadProject(state, Path("refused.ruv")));
    EXPECT_EQ(Report(), report);
    EXPECT_DOUBLE_EQ(state.gear1.b, 10.0);
}

// The file keeps the design: a field that shows a refused text is saved with the value in use,
// and a DIN key size the hub window shows for a gear is the program's answer, not an input, so
// saving, opening and saving again gives the same bytes.
TEST_F(Projects, ASaveWritesTheDesignNotTheFieldTexts) {
    UserChoose(state, ctl::kTabs, 1);
    UserSetText(state, ctl::kSingleFaceWidth, "12");
    UserSetText(state, ctl::kSingleFaceWidth, "-3");
    ASSERT_FALSE(state.ui.Get(ctl::kSingleFaceWidth).refusal.empty());
    UserClick(state, ctl::kHubButton);
    UserChoose(state, ctl::kHubKeyway2, 1);
    ASSERT_TRUE(SaveProjectTo(state, Path("first.ruv")));
    const std::string first = ReadFile(folder / "first.ruv");
    EXPECT_NE(first.find("breedte = 12\r\n"), std::string::npos);
    EXPECT_EQ(first.find("-3"), std::string::npos);
    EXPECT_NE(first.find("spie_b2 = \r\n"), std::string::npos);
    EXPECT_NE(first.find("spie_t2 = \r\n"), std::string::npos);

    Start();
    ASSERT_TRUE(LoadProject(state, Path("first.ruv")));
    EXPECT_TRUE(platform.messages.empty()) << "nothing the file holds is refused";
    ASSERT_TRUE(SaveProjectTo(state, Path("second.ruv")));
    EXPECT_EQ(ReadFile(folder / "second.ruv"), first);
}
