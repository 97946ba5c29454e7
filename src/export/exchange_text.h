// Numbers and names as the exchange files (DXF, STEP) write them: fixed decimals with a point,
// never an exponent, and names in the character set of ISO 10303-21.
#pragma once

#include <string>
#include <string_view>

// Appends `value` with exactly `decimals` decimals. A magnitude below 1e-12 is written as
// zero, so that exact zeros of the geometry never come out as "-0.000000". Returns false
// (and appends nothing) when the value is not a finite number: such a file must not be written.
bool AppendFixed(std::string& out, double value, int decimals);

// The text between the apostrophes of an ISO 10303-21 string for a UTF-8 text: an apostrophe
// and a backslash are doubled, printable ASCII stays, every other character is written in the
// \X2\...\X0\ (or \X4\...\X0\) hexadecimal form. A byte that is not valid UTF-8 is taken as
// the Latin-1 character of that value.
std::string StepString(std::string_view utf8);
