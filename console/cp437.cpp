/*
 * Maps a byte of the PC character set to its glyph, as UTF-8 text or as one UTF-16 unit. The table
 * is the only source: glyph() handles the plain cases before looking there, and glyph16() decodes
 * what glyph() returns, so the two forms cannot disagree.
 */
#include "console/cp437.h"

namespace kestrane {

namespace {
// clang-format off
const char* const kGlyphs[256] = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", " ",
};
// clang-format on
}  // namespace

const char* cp437_utf8(unsigned char ch) { return kGlyphs[ch]; }

std::string glyph(unsigned char ch, bool utf8) {
  // 0x7F is left out on purpose of the range: the table has a picture for it, and without UTF-8 it
  // becomes a question mark.
  if (ch >= 0x20 && ch < 0x7F) return std::string(1, static_cast<char>(ch));
  // Comes before the choice below so that byte 0 is a space without UTF-8 too, not a question
  // mark.
  if (ch == 0) return " ";
  return utf8 ? cp437_utf8(ch) : "?";
}

// Decodes one to three UTF-8 bytes, which is enough because the table's glyphs all lie below
// U+10000 and need no surrogate pair. For 0xCD the bytes are E2 95 90: 2 shifted by 12, 0x15
// shifted by 6 and 0x10 make 0x2550.
char16_t glyph16(unsigned char ch) {
  const std::string utf8 = glyph(ch, true);
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]) & 0x3Fu; };
  // Reading the first byte needs no check, as glyph() returns at least one character for any
  // input.
  const unsigned lead = static_cast<unsigned char>(utf8[0]);
  if (utf8.size() == 1) return static_cast<char16_t>(lead);
  if (utf8.size() == 2) return static_cast<char16_t>(((lead & 0x1Fu) << 6) | byte(1));
  return static_cast<char16_t>(((lead & 0x0Fu) << 12) | (byte(1) << 6) | byte(2));
}

}  // namespace kestrane
