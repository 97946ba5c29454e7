// Bisection with the program's fixed number of halvings, and the wrap of an angle or a length
// to the period around zero: the two small numeric tools the gear geometry uses everywhere.
#pragma once

#include <cmath>

// Sixty halvings narrow any bracket of a gear's dimensions to the last bits of a double; a
// fixed count keeps the result the same on every run and every point density.
inline constexpr int kBisectionSteps = 60;

// The bracket left after bisecting: `holds` is the end at which the condition is true,
// `fails` the end at which it is false; they differ by the first bracket over 2^60.
struct Bracket {
    double holds = 0.0;
    double fails = 0.0;
};

// Narrows the bracket [holds, fails] (either may be the larger) around the place where
// `condition` changes, keeping `holds` where it is true. The condition is only asked at
// midpoints.
template <typename Condition>
Bracket Bisect(double holds, double fails, Condition condition) {
    Bracket b{holds, fails};
    for (int i = 0; i < kBisectionSteps; ++i) {
        const double mid = (b.holds + b.fails) / 2.0;
        if (condition(mid)) {
            b.holds = mid;
        } else {
            b.fails = mid;
        }
    }
    return b;
}

// `value` less the whole periods that bring it nearest to zero: in [-period/2, period/2).
inline double WrapToHalfPeriod(double value, double period) {
    return value - period * std::floor((value + period / 2.0) / period);
}
