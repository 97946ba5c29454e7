// Reading the values of dentaro_cli's options: whole numbers that must fit what they stand
// for, and the usage error that ends a run with status 2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A wrong argument: main() prints the message and exits with 2.
struct UsageError {
    std::string message;
};

[[noreturn]] void Fail(const std::string& message);

// A whole number, refused when it is not one or has more than 18 characters; `what` names
// the option in the message.
int64_t ToInteger(const std::string& text, const std::string& what);

// A whole number that must fit an int (a control id, a menu item, a canvas position).
int ToInt(const std::string& text, const std::string& what);

// Exactly `count` comma-separated ints ("X,Y,N").
std::vector<int> ToInts(const std::string& text, size_t count, const std::string& what);

// "LEFT=VALUE", split at the first '='.
std::pair<std::string, std::string> SplitAssignment(const std::string& text,
                                                    const std::string& what);
