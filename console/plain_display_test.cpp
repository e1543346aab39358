/*
 * Checks the text that PlainDisplay makes of drawing on a Screen, and the glyphs that text is
 * built from. The display tests register the display as the screen's listener before drawing,
 * because it learns of cells only through those calls. A lambda sink collects what is flushed, and
 * the result is compared whole, so a stray space or line end fails too.
 */
#include "console/plain_display.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "testing/test_console.h"

namespace kestrane {
namespace {

// In the arrow case the line feed keeps the column, so writing resumes in column 3: two spaces of
// padding and the five written ones make the seven before the arrow.
TEST(PlainDisplayTest, ALogReadsAsTheDialogue) {
  // clang-format off
  struct Case {
    const char* name;
    void (*draw)(Screen&);
    const char* log;
  } cases[] = {
      {"rows and blank rows", [](Screen& s) { s.cputs("one\n\n\rtwo"); }, "one\n\ntwo\n"},
      {"text further right", [](Screen& s) { s.cputs("a"); s.gotoxy(5, 1); s.cputs("b"); }, "a   b\n"},
      {"arrow one row down", [](Screen& s) { s.cputs("ab\n     >>>"); }, "ab\n       >>>\n"},
      {"going back starts a fresh line", [](Screen& s) { s.cputs("abc\rX"); }, "abc\nX\n"},
      {"a cleared screen",
       [](Screen& s) { s.cputs("old"); s.clrscr(); s.cputs("\n\rnew"); }, "old\n\nnew\n"},
      {"scrolling",
       [](Screen& s) { s.window(1, 1, 80, 2); s.cputs("1\n\r2\n\r3"); }, "1\n2\n3\n"},
      {"control bytes are not sent raw", [](Screen& s) { s.cputs("a\x1b" "b"); }, "a\xe2\x86\x90" "b\n"},
  };
  // clang-format on
  for (const auto& c : cases) {
    std::string log;
    Screen s;
    PlainDisplay d([&](std::string_view t) { log += t; });
    s.set_listener(&d);
    c.draw(s);
    // The last line end of each expected log comes from here, as finish() closes a line left open.
    d.finish(s);
    EXPECT_EQ(log, c.log) << c.name;
  }
}

// Of the bytes listed outside printable ASCII, only NUL has a plain form other than "?": it is a
// space either way.
TEST(GlyphTest, PcCharactersAreDrawnAsTheirGlyphs) {
  const struct {
    unsigned char ch;
    const char* utf8;
    const char* plain;
  } cases[] = {{'A', "A", "A"},       {0x00, " ", " "},      {0x01, "\u263A", "?"}, {0x1B, "\u2190", "?"},
               {0x7F, "\u2302", "?"}, {0x80, "\u00C7", "?"}, {0xB0, "\u2591", "?"}, {0xC4, "\u2500", "?"},
               {0xDB, "\u2588", "?"}, {0xE1, "\u00DF", "?"}, {0xFF, "\u00A0", "?"}};
  for (const auto& c : cases) {
    EXPECT_EQ(glyph(c.ch, true), c.utf8) << int(c.ch);
    EXPECT_EQ(glyph(c.ch, false), c.plain) << int(c.ch);
  }
}

TEST(PlainDisplayTest, PresentSendsTheLineEndsBeforeAWait) {
  std::string log;
  Screen s;
  PlainDisplay d([&](std::string_view t) { log += t; });
  s.set_listener(&d);
  s.cputs("question\n\n\r");
  // No cell was written on row 3, yet the cursor waits there, so present() adds two line ends from
  // the cursor's row.
  d.present(s);
  EXPECT_EQ(log, "question\n\n");
  s.echo_char('y');
  d.present(s);
  EXPECT_EQ(log, "question\n\ny");
}

TEST(PlainDisplayTest, LogsNoCellRaw) {
  std::string out;
  PlainDisplay plain([&](std::string_view t) { out.append(t); });
  Screen s;
  s.set_listener(&plain);
  for (int b = 0; b < 256; ++b) {
    // Byte 200, for example, goes to column 9 of row 4.
    s.gotoxy(b % 64 + 1, b / 64 + 1);
    s.echo_char(static_cast<unsigned char>(b));
  }
  plain.finish(s);
  // Each row of 64 byte values as their glyphs, one line a row.
  std::string rows;
  for (int b = 0; b < 256; ++b) rows += glyph(static_cast<unsigned char>(b), true) + (b % 64 == 63 ? "\n" : "");
  EXPECT_EQ(out, rows);
  EXPECT_EQ(testing::raw_control(out, true), "");
}

}  // namespace
}  // namespace kestrane
