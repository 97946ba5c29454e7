// Recorded outputs: about forty designs run through dentaro_cli print and draw exactly what
// was recorded and checked by hand. Any change to a report line, a result row, a control or
// a drawing shows up here; re-recording a file is a deliberate act after checking it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

struct RecordedCase {
    std::string name;
    std::string args;
};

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

}  // namespace

TEST(RecordedOutputs, AreUnchanged) {
    const std::vector<RecordedCase> cases = ReadCases();
    ASSERT_FALSE(cases.empty()) << "no cases in " << kRecorded << "cases.txt";
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("dentaro_recorded_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const RecordedCase& c : cases) {
        SCOPED_TRACE(c.name + ": " + c.args);
        const std::string out = (folder / (c.name + ".out")).string();
        const std::string command = "cd '" + folder.string() + "' && " + DENTARO_CLI + " " +
                                    c.args + " >'" + out + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(ReadFile(out), ReadFile(kRecorded + c.name + ".out"));
        const std::string svg = RenderedFile(c.args);
        if (!svg.empty()) {
            EXPECT_EQ(ReadFile((folder / svg).string()), ReadFile(kRecorded + svg)) << svg;
        }
    }
}
