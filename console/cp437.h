#pragma once

#include <string>

namespace kestrane {

/// UTF-8 for a byte of the PC character set, as a DOS screen draws it.
const char* cp437_utf8(unsigned char ch);

/// What a face may send for a cell: the character itself when printable ASCII, else
/// its PC glyph in UTF-8, or "?" when the output cannot take UTF-8.
std::string glyph(unsigned char ch, bool utf8);

/// The same glyph as one UTF-16 unit, for a console that takes its cells so: every PC
/// glyph is in Unicode's first plane.
char16_t glyph16(unsigned char ch);

}  // namespace kestrane
