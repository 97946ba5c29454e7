// Saving never destroys the previous file, and reading refuses what is not a small file.
#include "base/safe_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "project/project_file.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class SafeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "dentaro_safe_file_XXXXXX").string();
        // mkdtemp fills in the six X of the buffer in place and creates the folder, so pattern
        // names that folder afterwards; a null result means no folder was made.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    // Runs after each test, also after a failed assertion, so no file of one test is seen by the
    // next.
    void TearDown() override { fs::remove_all(folder_); }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    static void Put(const std::string& path, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before the test goes on; binary mode keeps them unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Everything in the folder, so that a forgotten temporary file shows.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        // directory_iterator lists every entry but . and .., so any leftover temporary name shows
        // in the set.
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Set by SetUp; every path a test builds with PathOf lies under it.
    fs::path folder_;
};

TEST_F(SafeFileTest, ReplacesTheOldFileAndKeepsItsPermissions) {
    const std::string path = PathOf("gear.ruv");
    Put(path, "old project");
    // 0640 is chosen so that the check below fails if the saved file gets some default mode
    // instead of the old file's.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "new project", &error)) << error;
    EXPECT_EQ(Get(path), "new project");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type bits of st_mode.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(), std::set<std::string>{"gear.ruv"});
}

TEST_F(SafeFileTest, WritesThroughASymbolicLink) {
    const std::string target = PathOf("real.ruv");
    const std::string link = PathOf("link.ruv");
    Put(target, "old project");
    fs::create_symlink(target, link);

    std::string error;
    ASSERT_TRUE(WriteFileAtomically(link, "new project", &error)) << error;
    // The link must stay a link: the new bytes go to its target, not into a regular file put in
    // place of the link.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Get(target), "new project");
    EXPECT_EQ(Names(), (std::set<std::string>{"link.ruv", "real.ruv"}));
}

TEST_F(SafeFileTest, RefusesAFileTheUserMadeReadOnly) {
    const std::string path = PathOf("gear.ruv");
    Put(path, "old project");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // The folder stays writable, so only the file's own protection can stop the rename. Root
    // may write anything, so the save is made as the unprivileged user "nobody".
    ASSERT_EQ(::chmod(folder_.c_str(), 0777), 0);
    // EXPECT_EXIT runs this in a child process. Exit code 2 means the user could not be changed, 1
    // means the save wrongly succeeded and 0 means it was refused, so only a refusal passes; _Exit
    // leaves without running the exit handlers of the copied test process.
    const auto saveAsUser = [&] {
        if (::geteuid() == 0 && ::setuid(65534) != 0) {
            std::_Exit(2);
        }
        std::string error;
        std::_Exit(WriteFileAtomically(path, "new project", &error) ? 1 : 0);
    };
    EXPECT_EXIT(saveAsUser(), ::testing::ExitedWithCode(0), "");
    // The child's changes to the file system are visible here, so the parent checks that the
    // content is unchanged and no temporary file was left.
    EXPECT_EQ(Get(path), "old project");
    EXPECT_EQ(Names(), std::set<std::string>{"gear.ruv"});
}

TEST_F(SafeFileTest, FailedSaveReportsAndLeavesEverythingAsItWas) {
    // The tests run as root, who may write into any folder: the failures come from a folder
    // in the way, a folder that does not exist, and a file system that takes no new files.
    fs::create_directory(folder_ / "folder.ruv");
    Put(PathOf("folder.ruv/inside.txt"), "kept");
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"a folder where the file should go", PathOf("folder.ruv")},
        {"a folder named with a trailing slash", PathOf("folder.ruv") + "/"},
        {"a path under a missing folder", PathOf("missing/gear.ruv")},
        {"a path under /proc", "/proc/dentaro_gear.ruv"},
    };
    // All cases run against the same folder, so a case that left a temporary file or removed
    // folder.ruv also makes each later case fail.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(c.path, "new project", &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(Names(), std::set<std::string>{"folder.ruv"}) << c.name;
        EXPECT_TRUE(fs::is_directory(folder_ / "folder.ruv")) << c.name;
        EXPECT_EQ(Get(PathOf("folder.ruv/inside.txt")), "kept") << c.name;
    }
    // The /proc case writes outside folder_, where Names cannot see it, so it is checked here.
    EXPECT_FALSE(fs::exists("/proc/dentaro_gear.ruv"));
}

TEST_F(SafeFileTest, WriteFailingHalfwayLeavesTheOldFile) {
    const std::string path = PathOf("gear.ruv");
    Put(path, "old project");

    // A file size limit makes the write fail after the first bytes, like a full disk.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of the signal
    // ending the test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // 4096 bytes against a 100000-byte save: the write of the new content fails partway.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = WriteFileAtomically(path, std::string(100000, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The handler is put back only after the limit is restored, so at no moment does the small
    // limit meet the default SIGXFSZ action.
    std::signal(SIGXFSZ, previousHandler);

    // The checks come only after limit and handler are restored, so the rest of the process is not
    // held to 4096-byte files.
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Get(path), "old project");
    EXPECT_EQ(Names(), std::set<std::string>{"gear.ruv"});
}

TEST_F(SafeFileTest, SavedProjectOpensAgain) {
    ProjectContent content;
    content.tab = 1;
    // The entries hold a text value with a comma and an integer, so both kinds must survive the
    // round trip.
    content.entries = {{"Enkel", "modul", std::string("2,5")}, {"Enkel", "spoed", int64_t{1}}};
    content.pairRow = StoredRow{2.0, 17, 34, 8.0, "0.35"};
    const std::string path = PathOf("gear.ruv");

    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, WriteProject(content), &error)) << error;
    std::string bytes;
    ASSERT_EQ(ReadFileLimited(path, kMaxProjectFileBytes, &bytes, &error), FileReadStatus::Read);
    // Writing the same content again gives the same bytes, so the read returned exactly what was
    // saved.
    EXPECT_EQ(bytes, WriteProject(content));
    const ProjectReadResult read = ReadProject(bytes);
    EXPECT_TRUE(read.isProject);
    EXPECT_EQ(read.tab, 1);
    EXPECT_EQ(ReadProjectText(read.document, "Enkel", "modul", ""), "2,5");
    EXPECT_EQ(ReadProjectInteger(read.document, "Enkel", "spoed", 0), 1);
    EXPECT_EQ(read.pairRow.x1, "0.35");
}

TEST_F(SafeFileTest, ReadingRefusesWhatIsNotASmallFile) {
    Put(PathOf("small.ruv"), "0123456789");
    fs::create_directory(folder_ / "folder.ruv");
    // A file beyond the limit that costs no disk space: only its size is set.
    Put(PathOf("huge.ruv"), "");
    // truncate extends the empty file to kMaxProjectFileBytes + 1 bytes without writing them, one
    // byte past the limit.
    ASSERT_EQ(::truncate(PathOf("huge.ruv").c_str(), kMaxProjectFileBytes + 1), 0);
    // A named pipe with no writer: the case below expects CannotOpen, so the read must come back
    // instead of waiting for a writer.
    ASSERT_EQ(::mkfifo(PathOf("pipe.ruv").c_str(), 0600), 0);

    const struct {
        const char* name;
        std::string path;
        size_t limit;
        FileReadStatus status;
    } cases[] = {
        {"small file", PathOf("small.ruv"), kMaxProjectFileBytes, FileReadStatus::Read},
        {"exactly at the limit", PathOf("small.ruv"), 10, FileReadStatus::Read},
        {"one byte beyond the limit", PathOf("small.ruv"), 9, FileReadStatus::TooLarge},
        {"huge file", PathOf("huge.ruv"), kMaxProjectFileBytes, FileReadStatus::TooLarge},
        {"file that reports no size", "/proc/self/status", 10, FileReadStatus::TooLarge},
        {"missing file", PathOf("missing.ruv"), kMaxProjectFileBytes, FileReadStatus::CannotOpen},
        {"folder", PathOf("folder.ruv"), kMaxProjectFileBytes, FileReadStatus::CannotOpen},
        {"named pipe without writer", PathOf("pipe.ruv"), kMaxProjectFileBytes,
         FileReadStatus::CannotOpen},
    };
    for (const auto& c : cases) {
        // Starting from "stale" checks that every refusal empties the output and that a read
        // replaces it.
        std::string bytes = "stale";
        std::string error;
        const FileReadStatus status = ReadFileLimited(c.path, c.limit, &bytes, &error);
        EXPECT_EQ(status, c.status) << c.name;
        if (status == FileReadStatus::Read) {
            EXPECT_EQ(bytes, "0123456789") << c.name;
        } else {
            EXPECT_TRUE(bytes.empty()) << c.name;
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }

    std::string bytes;
    std::string error;
    // The proc file reports no size but has content: with a 10-byte limit it is TooLarge above,
    // with 1 << 20 bytes it reads whole, so the limit is applied to the bytes actually read.
    EXPECT_EQ(ReadFileLimited("/proc/self/status", 1 << 20, &bytes, &error), FileReadStatus::Read);
    EXPECT_NE(bytes.find("Pid:"), std::string::npos);
}

}  // namespace
