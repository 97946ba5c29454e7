// The constants of angles: one π and one degree for the whole program.
#pragma once

#include <numbers>

inline constexpr double kPi = std::numbers::pi;
// One degree in radians: inputs and reports are in degrees, the records hold radians.
inline constexpr double kDegree = kPi / 180.0;

inline constexpr double Degrees(double radians) {
    return radians * 180.0 / kPi;
}
