// Turning the bytes of a text file into UTF-8, whichever code page the editor that last
// saved it used.
#pragma once

#include <string>
#include <string_view>

// True when the bytes are well-formed UTF-8: shortest forms only, no surrogate halves,
// nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// Converts Windows-1252 (the Western European code page) to UTF-8. Every byte has a
// character, so the conversion never fails and never drops a byte: the five bytes that
// code page leaves unassigned become the control characters of the same number.
std::string Windows1252ToUtf8(std::string_view bytes);

// Keeps well-formed UTF-8 and replaces each byte that cannot start or continue a valid
// sequence by U+FFFD, so that what comes out is always well-formed.
std::string RepairUtf8(std::string_view bytes);

// The text of a file as UTF-8, without the byte-order mark. With a byte-order mark the
// file is UTF-8 (damaged sequences repaired); without one it is UTF-8 when it is valid
// UTF-8 and otherwise Windows-1252, as older editors on Western systems wrote it.
std::string DecodeTextFile(std::string_view bytes);
