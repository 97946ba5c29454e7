// Putting a buffer into a file without ever destroying the file it replaces, and reading a
// file whole with an upper limit on its size.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Writes the bytes to a new file in the same folder, forces them to disk and only then
// renames the new file over `path`, so that at every moment `path` holds either the old
// content or the complete new content. A symbolic link is written through to the file it
// names; an existing file keeps its permissions, and one without write permission is refused
// as writing into it would be. On failure returns false with the reason in `error` (when
// given), leaves `path` as it was and removes the new file.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

enum class FileReadStatus {
    Read,        // `bytes` holds the whole file
    CannotOpen,  // missing, not a regular file, no permission or a read error
    TooLarge,    // more than the limit; nothing was kept
};

// Reads a regular file of at most `maxBytes` bytes into `bytes`. The limit holds also for
// files that report no size, such as those under /proc.
FileReadStatus ReadFileLimited(const std::string& path, size_t maxBytes, std::string* bytes,
                               std::string* error);
