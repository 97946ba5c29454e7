// End-to-end: run dentaro_cli as a user would and compare what it prints.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The result of one run: status is the exit code, or -1 when popen failed or the program did not
// exit normally; out and err hold standard output and standard error.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

CliRun RunCli(const std::string& args) {
    // Counts the runs of this process, so each run within one test gets its own error file.
    static int counter = 0;
    // ctest runs every test in a process of its own, side by side: the name carries the pid.
    const std::string errFile = ::testing::TempDir() + "dentaro_cli_err_" +
                                std::to_string(getpid()) + "_" + std::to_string(++counter) + ".txt";
    // args reach the shell unquoted, so quotes inside them, as around paths with blanks, are read
    // by the shell; DENTARO_CLI is a macro holding the program's path.
    const std::string command = std::string(DENTARO_CLI) + " " + args + " 2>" + errFile;
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer;
    size_t n;
    // Standard output is read to its end before pclose, which waits for the program; not reading
    // it could leave the program blocked on a full pipe.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    // A run ended by a signal gets -1, which no test expects, so such a run always fails.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The error file is read only after pclose, when the program has finished writing it.
    std::ifstream err(errFile, std::ios::binary);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    std::remove(errFile.c_str());
    return run;
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are, so expected files compare exactly.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// What a sequence of user actions prints, exactly.
struct PrintCase {
    const char* name;
    const char* args;
    const char* out;
};

// Each case starts the program anew, so nothing carries from one case to the next; the arguments
// of a case are the whole sequence of actions within one run.
void ExpectPrints(const PrintCase* begin, const PrintCase* end) {
    for (const PrintCase* c = begin; c != end; ++c) {
        const CliRun run = RunCli(c->args);
        EXPECT_EQ(run.status, 0) << c->name;
        EXPECT_EQ(run.out, c->out) << c->name;
    }
}

TEST(Cli, PrintsTheTitleOfANewProjectInBothLanguages) {
    // In the third case one changed value adds " *" after the project name.
    const PrintCase kCases[] = {
        {"English", "--print title", "Dentaro - new project   (ISO 53 / DIN 867 / DIN 3960)\n"},
        {"Dutch", "--lang nl --print title",
         "Dentaro - nieuw project   (ISO 53 / DIN 867 / DIN 3960)\n"},
        {"modified", "--set PairFaceWidth=11 --print title",
         "Dentaro - new project *   (ISO 53 / DIN 867 / DIN 3960)\n"},
    };
    ExpectPrints(std::begin(kCases), std::end(kCases));
}

TEST(Cli, ListsEveryControlWithItsDefault) {
    const CliRun run = RunCli("--print controls");
    ASSERT_EQ(run.status, 0);
    // The expected listing is a file in the source tree, compared byte for byte.
    EXPECT_EQ(run.out,
              ReadFile(std::string(DENTARO_SOURCE_DIR) + "/tests/cli/expected/controls.txt"));
}

TEST(Cli, SingleTabDefaultReport) {
    const CliRun run = RunCli("--choose Tabs=1 --print report");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out, ReadFile(std::string(DENTARO_SOURCE_DIR) +
                                "/tests/cli/expected/single_default_report.txt"));
}

TEST(Cli, DefaultSearchRows) {
    const CliRun run = RunCli("--print rows:PairList");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              ReadFile(std::string(DENTARO_SOURCE_DIR) + "/tests/cli/expected/default_rows.txt"));
    // With β search on and β 20, only the number of lines, 68, is checked, not their content.
    std::istringstream helical(RunCli("--choose PairBetaSearch=1 --set PairBeta=20 --click "
                                      "PairCalculate --print rows:PairList")
                                   .out);
    std::string line;
    int lines = 0;
    while (std::getline(helical, line)) {
        ++lines;
    }
    EXPECT_EQ(lines, 68);
}

TEST(Cli, MessagesGoToStandardError) {
    const CliRun run = RunCli("--set PairZMin=2 --click PairCalculate --print rows:PairList");
    // The message does not change the exit status: a failed calculation is reported, not treated
    // as a usage error.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    // Messages of the program start with "Dentaro: ", unlike usage errors, which start with
    // "dentaro_cli: ".
    EXPECT_EQ(run.err,
              "Dentaro: Check centre distance, ratio, pressure angle (10..35), β (0..45) and z "
              "min.\n");
    EXPECT_EQ(
        RunCli("--lang nl --set PairTolerance=0 --set PairRatio=2.013 --click PairCalculate").err,
        "Dentaro: Geen combinaties gevonden. Vergroot de tolerantie of de grenzen van Σx.\n");
}

TEST(Cli, ViewFollowsTheMouse) {
    // The Single default gear fitted on 900 x 700: zoom min(860, 640) / 44.
    const PrintCase kCases[] = {
        {"fitted", "--choose Tabs=1 --print view", "14.545455\t0.000000\t0.000000\n"},
        {"drag 100 px right", "--choose Tabs=1 --drag 100,100,200,100 --print view",
         "14.545455\t-6.875000\t0.000000\n"},
        {"one notch at the centre", "--choose Tabs=1 --wheel 450,350,1 --print view",
         "17.454545\t0.000000\t0.000000\n"},
        {"double click fits again",
         "--choose Tabs=1 --wheel 450,350,5 --double-click 1,1 --print view",
         "14.545455\t0.000000\t0.000000\n"},
        {"wider canvas, height decides", "--size 1000x700 --choose Tabs=1 --print view",
         "14.545455\t0.000000\t0.000000\n"},
    };
    // Worked through: the fitted zoom is 640 / 44 = 14.545455 px/mm; a 100 px drag moves the view
    // by 100 / 14.545455 = 6.875 mm, printed as -6.875; one notch gives 14.545455 × 1.2 =
    // 17.454545, and at the canvas centre 450,350 the offsets stay 0; on 1000 x 700 the height
    // still gives the smaller size, so the zoom stays the same.
    ExpectPrints(std::begin(kCases), std::end(kCases));
}

TEST(Cli, RejectsWrongArgumentsWithExitCode2) {
    const char* const kWrong[] = {
        "--bogus",
        "--set",
        "--set 999=1",
        "--set PairCalculate=1",
        "--set 12=1",
        "--choose PairHand=2",
        "--choose PairList=99",
        "--choose 13=99",
        "--click PairFaceWidth",
        "--click 16",
        "--print nothing",
        "--lang fr",
        "--size 0x10",
        "--wheel 1,2",
        "--print items:PairFaceWidth",
        "--print rows:PairFaceWidth",
        "--choose Tabs=4",
        "--set 16",
        "--drag 1,2,3,x",
        // Numbers that do not fit the integers they stand for are refused, not wrapped.
        "--drag -1,0,2147483648,0",
        "--click 4294967308",
        "--wheel 1,2,-2147483649",
        "--print outline:3",
        "--print outline:1@17",
        "--print outline:1@0",
        "--choose Tabs=1 --print outline:2",
        // A name is written as in the table, letter case and all.
        "--click hubbutton",
        "--set =3",
        "--print control:",
        // A menu item the program does not have does nothing, so it is no success either.
        "--menu 5",
        "--menu 104",
        "--menu Abut",
    };
    // Every wrong argument must end with status 2 and a "dentaro_cli: " message. The out-of-range
    // numbers matter because wrapping would make them valid: 4294967308 is 2^32 + 12, which wraps
    // to 12, the number of PairCalculate; 2147483648 and -2147483649 lie one past each end of the
    // 32-bit int range.
    for (const char* args : kWrong) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.err.find("dentaro_cli: "), std::string::npos) << args;
    }
    // --help is no error: it prints its text on standard output and exits with 0.
    const CliRun help = RunCli("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--print WHAT"), std::string::npos);
}

// Controls and menu items by name act exactly as by number, and the numbers still work.
TEST(Cli, NamesAndNumbersActTheSame) {
    const struct {
        const char* byName;
        const char* byNumber;
    } kCases[] = {
        {"--choose Tabs=1 --set SingleTeeth=12 --set SingleBore=8 --print report",
         "--choose 0=1 --set 21=12 --set 28=8 --print report"},
        {"--choose PairBetaSearch=1 --set PairBeta=20 --click PairCalculate --print rows:PairList",
         "--choose 6=1 --set 4=20 --click 12 --print rows:13"},
        {"--print items:SingleHand --print control:PairX2Label",
         "--print items:25 --print control:15"},
        {"--click Strength --print control:StrengthReport", "--click 74 --print control:99"},
        {"--menu About --print title", "--menu 103 --print title"},
    };
    // Both runs must succeed and print something, so two empty outputs cannot pass as equal.
    for (const auto& c : kCases) {
        const CliRun byName = RunCli(c.byName);
        const CliRun byNumber = RunCli(c.byNumber);
        EXPECT_EQ(byName.status, 0) << c.byName << byName.err;
        EXPECT_EQ(byNumber.status, 0) << c.byNumber << byNumber.err;
        EXPECT_NE(byName.out, "") << c.byName;
        EXPECT_EQ(byName.out, byNumber.out) << c.byName;
    }
}

// A mistyped name stops the run before it acts and offers the names the user most likely
// meant; --help lists every name with its number and kind.
TEST(Cli, AnUnknownNameOffersTheNearestNames) {
    const struct {
        const char* args;
        const char* err;
    } kCases[] = {
        {"--set SingleModul=3",
         "dentaro_cli: --set: there is no control named 'SingleModul'; did you mean "
         "SingleModule, SingleBore or SingleTeeth?\n(see dentaro_cli --help)\n"},
        {"--click hubbutton",
         "dentaro_cli: --click: there is no control named 'hubbutton'; did you mean HubButton, "
         "HubNote or HubClose?\n(see dentaro_cli --help)\n"},
        {"--menu abuot",
         "dentaro_cli: --menu: there is no menu item named 'abuot'; did you mean About, Open or "
         "Save?\n(see dentaro_cli --help)\n"},
    };
    // The whole of standard error is compared, so the three suggestions, their order and the hint
    // line are all fixed.
    for (const auto& c : kCases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_EQ(run.err, c.err) << c.args;
    }
    const CliRun help = RunCli("--help");
    EXPECT_EQ(help.status, 0);
    // Each line checks the layout of a help entry: name, number and kind, grouped under a window
    // heading, and menu items with their number in brackets.
    for (const char* line : {"    SingleModule               20 editable",
                             "  strength window\n    StrengthLoadChoice         75 dropdown",
                             "HubLength2                126 text", "UserGuide (102)"}) {
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    }
}

TEST(Cli, RenderWritesTheCanvasAsSvg) {
    const std::string file = ::testing::TempDir() + "dentaro_single.svg";
    const CliRun run = RunCli("--choose Tabs=1 --render " + file);
    ASSERT_EQ(run.status, 0);
    const std::string svg = ReadFile(file);
    // rfind from position 0 can only match at the start, so the file must begin with the XML
    // declaration.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    // 14.55 is the fitted zoom 14.545455 of the view test, rounded to two decimals.
    EXPECT_NE(svg.find("(14.55 px/mm)"), std::string::npos);
    EXPECT_NE(svg.find("rgb(140,175,220)"), std::string::npos);  // the body of gear 1
    std::remove(file.c_str());
}

// A drawing that cannot be written stops the run with status 1 and says why; one that can
// replaces the old file whole.
TEST(Cli, RenderThatFailsStopsTheRun) {
    const std::string folder = ::testing::TempDir() + "dentaro_render_" + std::to_string(getpid());
    // The directory named "in the way.svg" makes rendering to that path fail; the single quotes
    // keep the blanks of the name together in the shell.
    std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "/in the way.svg'").c_str());
    const struct {
        const char* name;
        std::string file;
        std::string reason;
    } kCases[] = {
        {"missing folder", folder + "/no/such/x.svg", "No such file or directory"},
        {"a folder in the way", folder + "/in the way.svg", "Is a directory"},
    };
    for (const auto& c : kCases) {
        // The title printed before the render reaches standard output and the view after it does
        // not, which shows that the run stops at the failed render.
        const CliRun run = RunCli("--print title --render '" + c.file + "' --print view");
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.out, "Dentaro - new project   (ISO 53 / DIN 867 / DIN 3960)\n") << c.name;
        EXPECT_EQ(run.err, "Dentaro: cannot write " + c.file + ": " + c.reason + "\n") << c.name;
    }
    const std::string file = folder + "/drawing.svg";
    {
        std::ofstream old(file, std::ios::binary);
        // The old file is filled with x, so a save that wrote over it without truncating would
        // leave a tail of x after the new drawing.
        old << std::string(200000, 'x');
    }
    ASSERT_EQ(RunCli("--render '" + file + "'").status, 0);
    const std::string svg = ReadFile(file);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    // A run of 101 x is what a leftover of the old bytes would look like.
    EXPECT_EQ(svg.find('x' + std::string(100, 'x')), std::string::npos)
        << "no tail of the old file";
    std::system(("rm -rf '" + folder + "'").c_str());
}

// The outline of the Single tab's default gear (m 2, z 20, x 0) as a script reads it: closed,
// one point a line with 9 decimals, between the root circle 35 and the tip circle 44.
TEST(Cli, PrintsTheOutlineOfAViewGear) {
    const CliRun run = RunCli("--choose Tabs=1 --print outline:1@4");
    ASSERT_EQ(run.status, 0) << run.err;
    // Starts with one empty segment; each empty line in the output closes the current segment and
    // opens the next.
    std::vector<std::vector<std::pair<double, double>>> segments(1);
    std::istringstream in(run.out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            segments.emplace_back();
            continue;
        }
        const size_t blank = line.find(' ');
        ASSERT_NE(blank, std::string::npos) << line;
        for (const std::string& number : {line.substr(0, blank), line.substr(blank + 1)}) {
            const size_t point = number.find('.');
            ASSERT_NE(point, std::string::npos) << line;
            // Each coordinate must have exactly 9 digits after the decimal point.
            EXPECT_EQ(number.size() - point - 1, 9u) << line;
        }
        segments.back().push_back(
            {std::stod(line.substr(0, blank)), std::stod(line.substr(blank + 1))});
    }
    // The output ends with an empty line, so the last segment opened is empty and is dropped.
    ASSERT_TRUE(segments.back().empty()) << "an empty line ends the last segment";
    segments.pop_back();
    ASSERT_GE(segments.size(), 20u);
    EXPECT_EQ(segments.size() % 20, 0u) << "the same segments for each of the 20 teeth";
    for (size_t k = 0; k < segments.size(); ++k) {
        // With k + 1 wrapping to 0, the last segment must end where the first begins, which closes
        // the outline.
        const auto& next = segments[(k + 1) % segments.size()];
        ASSERT_FALSE(segments[k].empty());
        EXPECT_NEAR(segments[k].back().first, next.front().first, 1e-9);
        EXPECT_NEAR(segments[k].back().second, next.front().second, 1e-9);
        for (const auto& [x, y] : segments[k]) {
            const double r = std::hypot(x, y);
            // 17.5 and 22 are half of the root circle 35 and the tip circle 44, with 1e-6 allowed
            // for rounding.
            EXPECT_GE(r, 17.5 - 1e-6);
            EXPECT_LE(r, 22.0 + 1e-6);
        }
    }
    // Density 1 has fewer points than density 4, and the same closed shape.
    const CliRun coarse = RunCli("--choose Tabs=1 --print outline:1");
    ASSERT_EQ(coarse.status, 0);
    // Only the sizes are compared: fewer points make a shorter text.
    EXPECT_LT(coarse.out.size(), run.out.size());
}

// Projects headless, as a user works with them: saved through the save dialog, opened from
// the command line, through --open and through the open dialog, in both builds.
TEST(Cli, SavesAndOpensProjects) {
    const std::string folder =
        ::testing::TempDir() + "dentaro_cli_projects_" + std::to_string(getpid()) + "/";
    std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str());
    const std::string pump = folder + "pump.ruv";
    // The answer file is the name the save dialog receives; given as pump, it comes back in the
    // title as pump.ruv.
    const CliRun saved = RunCli("--choose Tabs=1 --set SingleTeeth=31 --answer-file " + folder +
                                "pump --click Save --print title --print report");
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out.substr(0, saved.out.find('\n')),
              "Dentaro - pump.ruv   (ISO 53 / DIN 867 / DIN 3960)");
    // Everything after the title line is the report, which each way of opening must print again
    // exactly.
    const std::string report = saved.out.substr(saved.out.find('\n') + 1);
    ASSERT_NE(report.find("  z  = 31"), std::string::npos);

    // In the open dialog case the face width change is unsaved, so the answer no is given to the
    // program's question before pump.ruv is opened.
    const struct {
        const char* name;
        std::string args;
    } kOpenings[] = {
        {"command line", pump + " --print report"},
        {"--open", "--open " + pump + " --print report"},
        {"open dialog", "--set PairFaceWidth=11 --answer no --answer-file " + pump +
                            " --click Open --print report"},
        {"Dutch build", "--lang nl " + pump + " --print control:SingleTeeth"},
    };
    for (const auto& c : kOpenings) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, 0) << c.name << run.err;
        // The Dutch run prints only the value of SingleTeeth, 31, so the language of the report
        // text does not matter.
        if (std::string(c.name) == "Dutch build") {
            EXPECT_EQ(run.out, "31\n");
        } else {
            EXPECT_EQ(run.out, report) << c.name;
        }
    }
    // Closing with unsaved changes: cancel stays open, no closes.
    EXPECT_EQ(RunCli("--set PairFaceWidth=11 --answer cancel --close").out, "stays open\n");
    EXPECT_EQ(RunCli("--set PairFaceWidth=11 --answer no --close").out, "closed\n");
    // maybe is not an accepted answer, so the run is a usage error with status 2.
    const CliRun wrong = RunCli("--answer maybe");
    EXPECT_EQ(wrong.status, 2);
    std::system(("rm -rf '" + folder + "'").c_str());
}

// Exports as a batch runs them: --export and --answer-file with a click write the same file,
// a failed or refused export stops the run with status 1 and its message on standard error,
// a wrong --export is a usage error.
TEST(Cli, ExportsForBatchUse) {
    const std::string folder =
        ::testing::TempDir() + "dentaro_cli_export_" + std::to_string(getpid());
    std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "/in the way.dxf'").c_str());
    const std::string step = folder + "/pump.stp";
    const std::string clicked = folder + "/clicked.stp";

    // The --export shorthand writes the file, and the run goes on to print the title, with nothing
    // on standard error.
    const CliRun shorthand = RunCli("--export step '" + step + "' --print title");
    EXPECT_EQ(shorthand.status, 0);
    EXPECT_EQ(shorthand.err, "");
    EXPECT_EQ(shorthand.out, "Dentaro - new project   (ISO 53 / DIN 867 / DIN 3960)\n");
    EXPECT_EQ(RunCli("--answer-file '" + clicked + "' --click ExportStep").status, 0);
    // The same file but for its name and the clock in the header.
    const std::string a = ReadFile(step);
    std::string b = ReadFile(clicked);
    // More than a million bytes makes sure the comparison below covers a real solid, not just a
    // header.
    ASSERT_GT(a.size(), 1000000u);
    // 9 is the length of 'clicked' with its quotes; each occurrence is swapped for 'pump', and the
    // search starts over each time, since the new text cannot match again.
    for (size_t at = b.find("'clicked'"); at != std::string::npos; at = b.find("'clicked'")) {
        b.replace(at, 9, "'pump'");
    }
    // Comparing from DATA; on leaves out the header, where the time of writing differs.
    EXPECT_EQ(a.substr(a.find("DATA;")), b.substr(b.find("DATA;")));
    EXPECT_EQ(RunCli("--choose Tabs=2 --export dxf '" + folder + "/rack'").status, 0);
    // The 12 bytes are "0", CR LF, "SECTION", CR LF: the DXF starts with its first section and
    // uses CR LF line ends.
    EXPECT_EQ(ReadFile(folder + "/rack.dxf").substr(0, 12), "0\r\nSECTION\r\n");
    // Without an answer file the dialog is cancelled, and the run ends with 0.
    EXPECT_EQ(RunCli("--click ExportDxf").status, 0) << "a cancelled dialog is no failure";

    const struct {
        const char* name;
        std::string args;
        int status;
        std::string err;
    } kFailures[] = {
        {"a folder in the way", "--export dxf '" + folder + "/in the way.dxf' --print title", 1,
         "Dentaro: File '" + folder + "/in the way.dxf' could not be written.\n" + folder +
             "/in the way.dxf: Is a directory\n"},
        {"Dutch, clicked",
         "--lang nl --answer-file '" + folder + "/no/such/folder.stp' --click ExportStep", 1,
         "Dentaro: Kan '" + folder + "/no/such/folder.stp' niet schrijven.\n" + folder +
             "/no/such/folder.stp: No such file or directory\n"},
        {"no closed solid",
         "--choose Tabs=1 --set SingleTeeth=12 --set SingleBore=20 --export step '" + folder +
             "/bored.stp'",
         1,
         "Dentaro: No closed solid can be made of the gear with 12 teeth: its bore, keyway or "
         "hub reaches into the teeth, or the rim of the ring is too thin. Nothing was written.\n"
         "The bore or a corner of its keyway reaches 10.000 mm from the axis; the tooth outline "
         "begins at 9.500 mm.\n"},
        {"STL into a missing folder", "--export stl '" + folder + "/no/such/x.stl'", 1,
         "Dentaro: File '" + folder + "/no/such/x.stl' could not be written.\n" + folder +
             "/no/such/x.stl: No such file or directory\n"},
        {"STL of a bore too large for the teeth",
         "--choose Tabs=1 --set SingleTeeth=12 --set SingleBore=20 --export stl '" + folder +
             "/bored.stl'",
         1,
         "Dentaro: No closed solid can be made of the gear with 12 teeth: its bore, keyway or "
         "hub reaches into the teeth, or the rim of the ring is too thin. Nothing was written.\n"
         "The bore or a corner of its keyway reaches 10.000 mm from the axis; the tooth outline "
         "begins at 9.500 mm.\n"},
        {"unknown format", "--export pdf x", 2,
         "dentaro_cli: --export: FORMAT is dxf, step or stl, got: pdf\n(see dentaro_cli --help)\n"},
        {"no file", "--export step", 2,
         "dentaro_cli: --export needs a format and a file\n(see dentaro_cli --help)\n"},
    };
    // Each failure leaves standard output empty: usage errors stop before any action, and a failed
    // export stops before any later --print.
    for (const auto& c : kFailures) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.out, "") << c.name << ": the run stops at the failed export";
    }
    // The refused STEP export wrote nothing, not even an empty file; its message gives the reason:
    // a 20 mm bore reaches 10.000 mm from the axis, past the 9.500 mm where the 12-tooth outline
    // begins.
    EXPECT_FALSE(std::ifstream(folder + "/bored.stp").good());
    std::system(("rm -rf '" + folder + "'").c_str());
}

// STL and STEP give one answer on a bore near the root of the default Single gear (root
// circle 35 mm across), and give it before the file dialog: the dialog of a bore that closes
// is cancelled (no answer file), one that does not is refused with its reason.
TEST(Cli, StlAndStepRefuseTheSameBoresBeforeTheDialog) {
    // A bore of 35.0 reaches 17.500 mm, exactly where the outline begins, so it is refused; 34.5
    // and 34.2 stay inside and end with the dialog cancelled, status 0 and nothing on standard
    // error.
    const std::string refused =
        "Dentaro: No closed solid can be made of the gear with 20 teeth: its bore, keyway or hub "
        "reaches into the teeth, or the rim of the ring is too thin. Nothing was written.\n"
        "The bore or a corner of its keyway reaches 17.500 mm from the axis; the tooth outline "
        "begins at 17.500 mm.\n";
    const struct {
        const char* bore;
        int status;
        std::string err;
    } kCases[] = {{"34.2", 0, ""}, {"34.5", 0, ""}, {"35.0", 1, refused}};
    for (const auto& c : kCases) {
        for (const char* button : {"ExportStep", "ExportStl"}) {
            const CliRun run = RunCli(std::string("--choose Tabs=1 --set SingleBore=") + c.bore +
                                      " --click " + button);
            // Both buttons must give the same status and message for each bore.
            EXPECT_EQ(run.status, c.status) << c.bore << ", button " << button;
            EXPECT_EQ(run.err, c.err) << c.bore << ", button " << button;
        }
    }
}
