// The typed values a design is made of: a number with the text it was entered as, a whole
// number, and the choices of the drop-down lists and check boxes.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "base/units.h"
#include "hub/keyway.h"

// A number of the design in mm (or without a unit) together with the text the user typed. The text
// is what a project file keeps, so that "0,01" comes back as "0,01" and an empty field stays empty.
struct Quantity {
    double value = 0.0;
    std::string text;
};

// An angle with the text it was typed as, in degrees. The number kept is the typed one: the
// geometry turns it into radians itself, so that a figure does not move in its last digit by a
// trip from degrees to radians and back.
struct Angle {
    double degrees = 0.0;
    std::string text;
    double Radians() const { return degrees * kDegree; }
};

// A whole number (teeth, counts) with its text.
struct Count {
    int64_t value = 0;
    std::string text;
};

// Which way a helical tooth winds. The drop-down lists right first.
enum class Hand { Right = 0, Left = 1 };

// The sign the gear records use for a hand: +1 right, -1 left.
inline int HandSign(Hand hand) {
    return hand == Hand::Left ? -1 : 1;
}

// What the load field of the strength window holds.
enum class LoadKind { Power = 0, Torque = 1 };

// A choice kept as the index of its drop-down item; any value a file may hold is kept, so
// that a project written by a later version with more items opens unchanged.
template <class E>
int64_t ChoiceOf(E choice) {
    if constexpr (std::is_same_v<E, bool>) {
        return choice ? 1 : 0;
    } else {
        return static_cast<int64_t>(choice);
    }
}

template <class E>
void SetChoice(E& choice, int64_t item) {
    if constexpr (std::is_same_v<E, bool>) {
        choice = item != 0;
    } else {
        choice = static_cast<E>(item);
    }
}
