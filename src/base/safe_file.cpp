// Atomic replacement of a file and bounded reading, on the POSIX file interface because the
// standard library offers neither a flush to disk nor a rename that may replace a file.
#include "base/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

namespace {

void SetError(std::string* error, const std::string& what, int errorNumber) {
    if (error != nullptr) {
        *error = what + ": " + std::strerror(errorNumber);
    }
}

// The file a save really replaces: a symbolic link is followed, so that the link stays a
// link and the file it names receives the project. A dangling link is replaced itself.
std::filesystem::path SaveTarget(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        std::filesystem::path resolved = std::filesystem::canonical(path, ec);
        if (!ec) {
            return resolved;
        }
    }
    return std::filesystem::path(path);
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Creates a file that did not exist before, beside the target, hidden from the file dialog
// by its leading point. Returns the descriptor, or -1 with errno set.
int CreateTemporaryFile(const std::filesystem::path& target, std::string* tempPath) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    // A long file name is shortened so that the temporary name stays within the 255 bytes
    // a folder entry may have.
    std::string stem = target.filename().string().substr(0, 200);
    const auto seed = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = "." + stem + "." + std::to_string(::getpid()) + "." +
                                 std::to_string((seed + attempt) % 1000000007ULL) + ".tmp";
        const std::string candidate = (folder / name).string();
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *tempPath = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

// Makes the rename itself survive a power cut. Some file systems cannot flush a folder; the
// new file is in place by now either way, so a failure here is not a failed save.
void FlushFolder(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    const std::filesystem::path target = SaveTarget(path);
    if (target.filename().empty()) {
        SetError(error, path, path.empty() ? ENOENT : EISDIR);
        return false;
    }
    // A rename would replace a file the user made read-only, which writing into it would not.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) {
        SetError(error, path, errno);
        return false;
    }

    std::string tempPath;
    const int fd = CreateTemporaryFile(target, &tempPath);
    if (fd < 0) {
        SetError(error, path, errno);
        return false;
    }

    // The replacement keeps the permissions the user gave the old file.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd, old.st_mode & 07777);
    }

    int failure = 0;
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        failure = errno;
    }
    if (::close(fd) != 0 && failure == 0) {
        failure = errno;
    }
    if (failure == 0 && ::rename(tempPath.c_str(), target.c_str()) != 0) {
        failure = errno;
    }
    if (failure != 0) {
        ::unlink(tempPath.c_str());
        SetError(error, path, failure);
        return false;
    }
    FlushFolder(target);
    return true;
}

FileReadStatus ReadFileLimited(const std::string& path, size_t maxBytes, std::string* bytes,
                               std::string* error) {
    bytes->clear();
    // Without O_NONBLOCK, opening a named pipe would wait for a writer forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        SetError(error, path, errno);
        return FileReadStatus::CannotOpen;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        SetError(error, path, errno);
        ::close(fd);
        return FileReadStatus::CannotOpen;
    }
    if (!S_ISREG(info.st_mode)) {
        SetError(error, path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        ::close(fd);
        return FileReadStatus::CannotOpen;
    }
    if (info.st_size > 0 && static_cast<unsigned long long>(info.st_size) > maxBytes) {
        SetError(error, path, EFBIG);
        ::close(fd);
        return FileReadStatus::TooLarge;
    }

    // Read one byte beyond the limit: a file that grows or reports no size is caught too.
    std::string content;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            SetError(error, path, errno);
            ::close(fd);
            return FileReadStatus::CannotOpen;
        }
        if (n == 0) {
            break;
        }
        if (content.size() + static_cast<size_t>(n) > maxBytes) {
            SetError(error, path, EFBIG);
            ::close(fd);
            return FileReadStatus::TooLarge;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    *bytes = std::move(content);
    return FileReadStatus::Read;
}
