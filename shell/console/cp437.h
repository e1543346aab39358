#pragma once

#include <string>

namespace kestrane {

/// UTF-8 for a byte of the PC character set, as a DOS screen draws it.
const char* cp437_utf8(unsigned char ch);

/// What a face may send for a cell: the character itself when printable ASCII, else
/// its PC glyph in UTF-8, or "?" when the output cannot take UTF-8.
std::string glyph(unsigned char ch, bool utf8);

}  // namespace kestrane
