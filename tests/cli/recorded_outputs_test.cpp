// Recorded outputs: about forty designs run through dentaro_cli print and draw exactly what
// was recorded and checked by hand. Any change to a report line, a result row, a control or
// a drawing shows up here, one test per case. Re-recording is a deliberate act after
// checking: DENTARO_RERECORD=1 writes what the program prints now over the recorded files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kRecorded = std::string(DENTARO_SOURCE_DIR) + "/tests/cli/recorded/";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// One line of cases.txt: "name|arguments"; the name is that of the recorded .out file.
struct RecordedCase {
    std::string name;
    std::string args;
};

// Test listings show a case by its arguments.
void PrintTo(const RecordedCase& c, std::ostream* out) {
    *out << c.args;
}

std::vector<RecordedCase> ReadCases() {
    std::vector<RecordedCase> cases;
    std::ifstream in(kRecorded + "cases.txt");
    std::string line;
    while (std::getline(in, line)) {
        const size_t bar = line.find('|');
        if (bar != std::string::npos) {
            cases.push_back({line.substr(0, bar), line.substr(bar + 1)});
        }
    }
    return cases;
}

// The SVG file an --render argument names, or "".
std::string RenderedFile(const std::string& args) {
    const std::string option = "--render ";
    const size_t at = args.find(option);
    if (at == std::string::npos) {
        return "";
    }
    const size_t start = at + option.size();
    return args.substr(start, args.find(' ', start) - start);
}

bool Rerecording() {
    const char* value = std::getenv("DENTARO_RERECORD");
    return value != nullptr && std::string(value) == "1";
}

class RecordedOutputs : public ::testing::TestWithParam<RecordedCase> {};

}  // namespace

TEST(RecordedCases, AreReadAndEachHasItsRecording) {
    const std::vector<RecordedCase> cases = ReadCases();
    ASSERT_FALSE(cases.empty()) << "no cases in " << kRecorded << "cases.txt";
    if (Rerecording()) {
        GTEST_SKIP() << "re-recording";
    }
    for (const RecordedCase& c : cases) {
        EXPECT_TRUE(std::filesystem::exists(kRecorded + c.name + ".out")) << c.name;
    }
}

TEST_P(RecordedOutputs, AreUnchanged) {
    const RecordedCase& c = GetParam();
    // ctest runs the cases side by side: each runs in a folder of its own.
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) /
        ("dentaro_recorded_" + std::to_string(getpid()) + "_" + c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string out = (folder / (c.name + ".out")).string();
    const std::string command = "cd '" + folder.string() + "' && " + DENTARO_CLI + " " + c.args +
                                " >'" + out + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.args;
    const std::string svg = RenderedFile(c.args);
    if (Rerecording()) {
        WriteFile(kRecorded + c.name + ".out", ReadFile(out));
        if (!svg.empty()) {
            WriteFile(kRecorded + svg, ReadFile((folder / svg).string()));
        }
        std::filesystem::remove_all(folder);
        GTEST_SKIP() << "re-recorded " << c.name;
    }
    EXPECT_EQ(ReadFile(out), ReadFile(kRecorded + c.name + ".out")) << c.args;
    if (!svg.empty()) {
        EXPECT_EQ(ReadFile((folder / svg).string()), ReadFile(kRecorded + svg)) << svg;
    }
    std::filesystem::remove_all(folder);
}

// No prefix: the tests are named RecordedOutputs.AreUnchanged/<case>, as in cases.txt.
INSTANTIATE_TEST_SUITE_P(, RecordedOutputs, ::testing::ValuesIn(ReadCases()),
                         [](const ::testing::TestParamInfo<RecordedCase>& info) {
                             return info.param.name;
                         });
