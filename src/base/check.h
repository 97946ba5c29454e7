// DENTARO_CHECK: an invariant that holds in every build type. A broken invariant stops the
// program loudly with the file, line and the condition: better than a silently wrong gear.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace dentaro_detail {
[[noreturn]] inline void CheckFailed(const char* condition, const char* message, const char* file,
                                     int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}
}  // namespace dentaro_detail

// DENTARO_CHECK(condition, "what it means") – the message says what the invariant is.
#define DENTARO_CHECK(condition, message)                                           \
    do {                                                                            \
        if (!(condition)) {                                                         \
            ::dentaro_detail::CheckFailed(#condition, message, __FILE__, __LINE__); \
        }                                                                           \
    } while (false)
